#pragma once
// Log lines written on a worker thread (the completion and the certificate check of an HTTPS request), handed
// to the main thread, which writes them through the logging facade in its next frame step. The facade itself
// reads main-thread state (the player's id) and is called from the main thread only.

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

class DeferredLog {
public:
    // Any thread: keeps one warning line (already formatted).
    static void Warn(std::string line);
    // Main thread: writes the kept lines, oldest first.
    static void Flush();
    // Drops the kept lines (tests).
    static void Clear();

private:
    static inline std::mutex mutex_;
    static inline std::vector<std::string> lines_;
    // Set with a kept line: a frame with none to write takes no lock.
    static inline std::atomic<bool> kept_{false};
};

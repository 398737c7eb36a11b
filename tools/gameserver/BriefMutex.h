#pragma once
// A mutex for sections held a few microseconds by threads that each run on a core of their own (the server's io
// threads): one that finds it taken tries again for a short while before it sleeps, since a sleep and the wake-up
// that ends it cost more than the section itself. A BasicLockable, used with std::lock_guard as std::mutex is.

#include <mutex>

namespace gameserver {

class BriefMutex {
public:
    void lock() {
        for (int tries = 0; tries < SpinTries; ++tries) {
            if (mutex_.try_lock()) return;
            Relax();
        }
        mutex_.lock();
    }
    bool try_lock() { return mutex_.try_lock(); }
    void unlock() { mutex_.unlock(); }

private:
    // About as long as the longest section it is meant for (a login's answer made under it); a holder that takes
    // longer (a command's play) is then slept on as with a plain mutex.
    static constexpr int SpinTries = 200;

    static void Relax() {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#elif defined(__aarch64__)
        asm volatile("yield");
#endif
    }

    std::mutex mutex_;
};

}  // namespace gameserver

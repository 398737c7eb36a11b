/*
 * Queues warning lines under a mutex until the main thread takes them all in one swap.
 */
#include "net/DeferredLog.h"

#include "app/log/Debugger.h"

void DeferredLog::Warn(std::string line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
    kept_.store(true, std::memory_order_release);
}

void DeferredLog::Flush() {
    if (!kept_.load(std::memory_order_acquire)) return;
    std::vector<std::string> lines;
    {
        std::lock_guard lock(mutex_);
        lines.swap(lines_);
        kept_.store(false, std::memory_order_relaxed);
    }
    // Written after the lock is released, so a worker can queue meanwhile; its line waits for the
    // next Flush.
    for (const auto& line : lines) AppUtilities::Debugger::Warn(line);
}

void DeferredLog::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
    kept_.store(false, std::memory_order_relaxed);
}

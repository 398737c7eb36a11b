#pragma once
// A mutex for sections held some microseconds by threads that each run on a core of their own (the server's io
// threads, the store's writer): one that finds it taken spins for a while before it sleeps, since a sleep and the
// wake-up that ends it cost more than such a section and leave the lock idle meanwhile. A BasicLockable, used with
// std::lock_guard as std::mutex is (and with std::condition_variable_any).

#include <atomic>
#include <chrono>
#include <mutex>

namespace gameserver {

class BriefMutex {
public:
    void lock() {
        if (TryNow()) return;
        const auto until = std::chrono::steady_clock::now() + SpinFor;
        do {
            for (int look = 0; look < LooksBetweenClockReads; ++look) {
                Relax();
                if (TryNow()) return;
            }
        } while (std::chrono::steady_clock::now() < until);
        mutex_.lock();
        held_.store(true, std::memory_order_relaxed);
    }
    bool try_lock() { return TryNow(); }
    void unlock() {
        held_.store(false, std::memory_order_relaxed);
        mutex_.unlock();
    }

private:
    // How long a waiter spins: longer than the sections it is meant for (a login's session and answer, a spin's
    // play), so that it seldom sleeps, and short beside a sleep's cost to the threads it keeps waiting.
    static constexpr auto SpinFor = std::chrono::microseconds(50);
    static constexpr int LooksBetweenClockReads = 32;

    bool TryNow() {
        if (held_.load(std::memory_order_relaxed) || !mutex_.try_lock()) return false;
        held_.store(true, std::memory_order_relaxed);
        return true;
    }

    static void Relax() {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#elif defined(__aarch64__)
        asm volatile("yield");
#endif
    }

    std::mutex mutex_;
    // Whether it is held, as a hint: waiters read it rather than try the mutex itself at every turn.
    std::atomic<bool> held_{false};
};

}  // namespace gameserver

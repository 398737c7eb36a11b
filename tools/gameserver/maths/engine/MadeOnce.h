#pragma once
// A value that rules make on first use from what the first call hands them (the definition they play), for the
// threads that share the rules: made once, then read behind one acquire load. std::call_once alone costs far more
// than the steps of a spin that asks for the value on every spin, and its threads wait on each other there.

#include <atomic>
#include <mutex>

namespace slotmaths {

template <class Value>
class MadeOnce {
public:
    // The value, made by `make()` on the first call of all.
    template <class Make>
    const Value& Get(Make make) const {
        if (!made_.load(std::memory_order_acquire)) {
            std::call_once(once_, [&] {
                value_ = make();
                made_.store(true, std::memory_order_release);
            });
        }
        return value_;
    }

private:
    mutable std::once_flag once_;
    mutable std::atomic<bool> made_{false};
    mutable Value value_{};
};

}  // namespace slotmaths

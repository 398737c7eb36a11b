#pragma once
// Resumable routines: C++20 coroutines owned by a component and stepped by the frame loop.
//
//   engine::Routine Blink() {
//       co_await engine::WaitForSeconds(0.5f);        // game seconds (scaled by Time::timeScale)
//       co_await engine::WaitForSecondsRealtime(1);   // real seconds (unscaled)
//       co_await engine::NextFrame();                 // the next frame, after Update
//       co_await engine::WaitForEndOfFrame();         // the end of this frame
//       co_await engine::WaitUntil([this] { return ready_; });
//       co_await StartCoroutine(Other());             // until another routine ends
//       co_await *load;                               // until an operation is done (AsyncOperation.h)
//   }
//   StartCoroutine(Blink());
//
// A routine starts at once and runs until its first wait. Make routines member functions of their component (or
// free functions taking their data by value): a capturing lambda used as a routine dies before the routine does.
//
// g++ 12 destroys temporaries of a co_await expression twice. A WaitUntil condition may therefore capture only
// trivially destructible things (this, raw pointers, references, numbers): a captured std::shared_ptr or
// std::string would be released twice. Name the awaitable first when it must own something:
//   engine::WaitUntil until([owner] { return owner->done; });
//   co_await until;

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/time/Coroutine.h"
#include "platform/engine/time/RoutinePool.h"

namespace engine {

class RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;

        // Frames come from the routine pool: a routine is made and ended far too often to pay the heap each time.
        static void* operator new(std::size_t bytes) { return routine_pool::Allocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept { routine_pool::Free(frame, bytes); }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine over (to the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

    // `co_await Child()` inside a routine starts the child for the same owner and waits until it ends.
    struct Awaiter;
    Awaiter operator co_await() &&;

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct Routine::Awaiter {
    Routine routine;
    Coroutine started;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle awaiting);
    void await_resume() const noexcept {}
};

inline Routine::Awaiter Routine::operator co_await() && { return Awaiter{std::move(*this), {}}; }

// Resumes on the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after LateUpdate (or of the next frame when already there).
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}
};

// Resumes once this many game seconds (scaled by the time scale) have passed; never while the time scale is 0.
// Checked once a frame after Update, so it resumes no sooner than the next frame.
struct WaitForSeconds {
    explicit WaitForSeconds(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}
};

// Resumes once this many real (unscaled) seconds have passed, whatever the time scale.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}
};

// Goes on at once when the condition holds; otherwise checks it once a frame after Update.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> condition) : condition(std::move(condition)) {}
    std::function<bool()> condition;
    bool await_ready() const { return !condition || condition(); }
    void await_suspend(Routine::Handle awaiting);
    void await_resume() const noexcept {}
};

}  // namespace engine

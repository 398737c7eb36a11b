#pragma once
// The handle of a running routine, returned by Component::StartCoroutine. Pass it to StopCoroutine, or await it
// from another routine (`co_await handle;`) to wait until it ends (finished or stopped).

#include <coroutine>
#include <memory>

namespace engine {

class RoutineState;
class Routine;

class Coroutine {
public:
    Coroutine() = default;

    // True while the routine has neither finished nor been stopped.
    bool IsRunning() const;
    friend bool operator==(const Coroutine& a, std::nullptr_t) { return !a.IsRunning(); }
    friend bool operator==(const Coroutine& a, const Coroutine& b) {
        return !a.state_.owner_before(b.state_) && !b.state_.owner_before(a.state_);
    }

    bool await_ready() const noexcept { return !IsRunning(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> awaiting) const {
        AwaitFrom(awaiting.promise().state);
    }
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    friend class Routine;
    explicit Coroutine(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    void AwaitFrom(RoutineState* awaiting) const;

    std::weak_ptr<RoutineState> state_;
};

}  // namespace engine

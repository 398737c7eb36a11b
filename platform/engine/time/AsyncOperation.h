#pragma once
// Progress of something the engine finishes on a later frame (a scene load or unload).
//
// A routine waits for one with `co_await *operation;`: it goes on at once when the operation is done, otherwise in
// the routine stage (after Update) of the frame in which it is done, or has been released by all its owners. Keep
// the operation in a named variable (the g++ 12 note in Routine.h):
//   auto load = engine::SceneManager::LoadSceneAsync("Home");
//   if (load) co_await *load;

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/time/Routine.h"

namespace engine {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    // Runs when the operation completes (at once when it already has).
    void OnCompleted(std::function<void()> callback);

    // Engine side.
    void Complete();

    // What `co_await *operation` waits with: it only points at the operation, so the compiler may copy it freely.
    struct Awaiter {
        const AsyncOperation* operation;
        bool await_ready() const noexcept { return operation->done_; }
        void await_suspend(Routine::Handle awaiting) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{this}; }

private:
    bool done_ = false;
    std::vector<std::function<void()>> callbacks_;
};

}  // namespace engine

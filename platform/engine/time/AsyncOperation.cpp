/*
 * Runs callbacks once on completion, and lets a suspended routine poll for it through the
 * RoutineScheduler.
 */
#include "platform/engine/time/AsyncOperation.h"

#include <utility>

#include "platform/engine/time/RoutineScheduler.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (!callback) return;
    if (done_) {
        callback();
        return;
    }
    callbacks_.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
    if (done_) return;
    // Set before the callbacks run, so a nested OnCompleted runs at once and a nested Complete
    // returns.
    done_ = true;
    // The loop touches only this local list, so a callback may release the operation's last owner.
    std::vector<std::function<void()>> callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& callback : callbacks) callback();
}

void AsyncOperation::Awaiter::await_suspend(Routine::Handle awaiting) const {
    std::function<bool()> done;
    if (std::weak_ptr<const AsyncOperation> weak = operation->weak_from_this(); !weak.expired()) {
        // The wait owns nothing: an expired operation counts as done.
        done = [weak] {
            const std::shared_ptr<const AsyncOperation> held = weak.lock();
            return held == nullptr || held->isDone();
        };
    } else {
        const AsyncOperation* own = operation;  // not shared: it lives in the awaiting routine's own frame
        done = [own] { return own->isDone(); };
    }
    RoutineScheduler::WaitCondition(awaiting.promise().state, std::move(done));
}

}  // namespace engine

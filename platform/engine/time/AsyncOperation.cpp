#include "platform/engine/time/AsyncOperation.h"

#include <utility>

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
    done_ = true;
    std::vector<std::function<void()>> callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& callback : callbacks) callback();
}

}  // namespace engine

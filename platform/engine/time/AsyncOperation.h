#pragma once
// Progress of something the engine finishes on a later frame (a scene load or unload).

#include <functional>
#include <vector>

namespace engine {

class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    // Runs when the operation completes (at once when it already has).
    void OnCompleted(std::function<void()> callback);

    // Engine side.
    void Complete();

private:
    bool done_ = false;
    std::vector<std::function<void()>> callbacks_;
};

}  // namespace engine

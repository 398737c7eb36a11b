#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/time/Time.h"

namespace tween {
namespace {

struct State {
    std::vector<std::shared_ptr<Tween>> live;
    // Step's copy of `live` (held so tweens may start or kill tweens as they go), kept between frames so that
    // copying allocates nothing.
    std::vector<std::shared_ptr<Tween>> stepCopy;
    bool stepAdded = false;
};

State& Tweens() {
    static State state;
    return state;
}

void Prune() {
    auto& live = Tweens().live;
    std::erase_if(live, [](const std::shared_ptr<Tween>& t) { return !t->IsActive() || t->IsNested(); });
}

}  // namespace

void TweenManager::Add(std::shared_ptr<Tween> tween) {
    State& state = Tweens();
    if (!state.stepAdded) {
        state.stepAdded = true;
        engine::Engine::AddStep(engine::FramePhase::PostUpdate,
                                [] { Step(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime()); });
    }
    state.live.push_back(std::move(tween));
}

void TweenManager::Step(float deltaTime, float unscaledDeltaTime) {
    State& state = Tweens();
    // A step inside a step (from a tween's callback) finds the kept copy taken and makes its own.
    std::vector<std::shared_ptr<Tween>> snapshot = std::move(state.stepCopy);
    snapshot.assign(state.live.begin(), state.live.end());
    for (const auto& tween : snapshot) {
        if (!tween->IsNested()) tween->Advance(deltaTime, unscaledDeltaTime);
    }
    Prune();
    snapshot.clear();
    state.stepCopy = std::move(snapshot);
}

int TweenManager::Kill(const void* target, bool complete) {
    const std::vector<std::shared_ptr<Tween>> snapshot = Tweens().live;
    int count = 0;
    for (const auto& tween : snapshot) {
        if (tween->IsActive() && !tween->IsNested() && tween->target() == target) {
            tween->Kill(complete);
            ++count;
        }
    }
    Prune();
    return count;
}

int TweenManager::KillAll(bool complete) {
    const std::vector<std::shared_ptr<Tween>> snapshot = Tweens().live;
    int count = 0;
    for (const auto& tween : snapshot) {
        if (!tween->IsActive() || tween->IsNested()) continue;
        tween->Kill(complete);
        ++count;
    }
    Prune();
    return count;
}

int TweenManager::ActiveCount() {
    const auto& live = Tweens().live;
    return static_cast<int>(
        std::count_if(live.begin(), live.end(), [](const auto& t) { return t->IsActive() && !t->IsNested(); }));
}

int TweenManager::ActiveCount(const void* target) {
    const auto& live = Tweens().live;
    return static_cast<int>(std::count_if(live.begin(), live.end(), [target](const auto& t) {
        return t->IsActive() && !t->IsNested() && t->target() == target;
    }));
}

}  // namespace tween

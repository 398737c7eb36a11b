#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/time/Time.h"

namespace tween {
namespace {

struct State {
    std::vector<std::shared_ptr<Tween>> live;
    // Steps and kills running (one inside another from a tween's callback): while any runs, `live` only grows, so
    // they walk it in place, and the finished tweens leave it once the outermost is done.
    int busy = 0;
    bool stepAdded = false;
};

State& Tweens() {
    static State state;
    return state;
}

void Prune(State& state) {
    std::erase_if(state.live, [](const std::shared_ptr<Tween>& t) { return !t->IsActive() || t->IsNested(); });
}

// Marks a step or kill running for its scope; the outermost prunes as it ends.
class Busy {
public:
    explicit Busy(State& state) : state_(state) { ++state_.busy; }
    ~Busy() {
        if (--state_.busy == 0) Prune(state_);
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    State& state_;
};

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

// The tweens live when a step or kill begins are those it visits: one added meanwhile (at the end of `live`, which
// may move the pointers but not the tweens) waits for the next; `live` keeps every visited tween alive.
void TweenManager::Step(float deltaTime, float unscaledDeltaTime) {
    State& state = Tweens();
    if (state.live.empty()) return;  // a frame without tweens
    const Busy busy(state);
    const std::size_t count = state.live.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *state.live[i];
        if (tween.IsActive() && !tween.IsNested()) tween.Advance(deltaTime, unscaledDeltaTime);
    }
}

int TweenManager::Kill(const void* target, bool complete) {
    State& state = Tweens();
    const Busy busy(state);
    int count = 0;
    const std::size_t size = state.live.size();
    for (std::size_t i = 0; i < size; ++i) {
        Tween& tween = *state.live[i];
        if (tween.IsActive() && !tween.IsNested() && tween.target() == target) {
            tween.Kill(complete);
            ++count;
        }
    }
    return count;
}

int TweenManager::KillAll(bool complete) {
    State& state = Tweens();
    const Busy busy(state);
    int count = 0;
    const std::size_t size = state.live.size();
    for (std::size_t i = 0; i < size; ++i) {
        Tween& tween = *state.live[i];
        if (!tween.IsActive() || tween.IsNested()) continue;
        tween.Kill(complete);
        ++count;
    }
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

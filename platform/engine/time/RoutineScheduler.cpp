#include "platform/engine/time/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/core/Log.h"
#include "platform/engine/time/RoutinePool.h"
#include "platform/engine/time/RoutineState.h"
#include "platform/engine/time/Time.h"

namespace engine {
namespace {

using StatePtr = std::shared_ptr<RoutineState>;

struct Scheduler {
    std::vector<StatePtr> states;  // in start order
    // Per owner key, how many of its routines have not finished: StopAll of an owner with none (the usual case, as
    // every deactivated component asks) costs a look-up, not a walk over every routine. An owner's entry stays at 0
    // when its last routine ends (an owner that starts one starts more) and goes at its StopAll, which every owner
    // gets when it goes away.
    std::unordered_map<const void*, int> unfinished;
    // A routine finished since `states` was last compacted.
    bool anyFinished = false;
    int stageDepth = 0;
    bool endOfFrameDone = true;  // true from this frame's end-of-frame stage (or between frames) to the next frame
    bool inEndOfFrame = false;
    // How many unfinished routines wait for the end of a frame: a frame with none skips that stage's walk.
    int endOfFrameWaits = 0;
};

// Made on first use and never destroyed, so that owners going away during shutdown still find it; a plain pointer
// keeps the many calls of S() a single load and test.
Scheduler* gScheduler = nullptr;

inline Scheduler& S() {
    if (gScheduler == nullptr) [[unlikely]] gScheduler = new Scheduler;
    return *gScheduler;
}

// Sums of float frame lengths land a hair off round values; a wait due within this margin is over.
constexpr double kEpsilon = 1e-6;

void Resume(const StatePtr& state);

// Every change of a routine's wait goes through here, so that the count of end-of-frame waits stays true.
void SetWait(RoutineState& state, RoutineWait wait) {
    if (state.wait == wait) return;
    if (!state.finished) {
        if (state.wait == RoutineWait::EndOfFrame) S().endOfFrameWaits -= 1;
        if (wait == RoutineWait::EndOfFrame) S().endOfFrameWaits += 1;
    }
    state.wait = wait;
}

void Finish(const StatePtr& state, bool completed) {
    if (state->finished) return;
    state->finished = true;
    Scheduler& s = S();
    s.anyFinished = true;
    if (state->wait == RoutineWait::EndOfFrame) s.endOfFrameWaits -= 1;
    if (state->ownerCount != nullptr && *state->ownerCount > 0) *state->ownerCount -= 1;
    state->ownerCount = nullptr;
    state->condition = nullptr;
    if (state->handle) {
        Routine::Handle handle = std::exchange(state->handle, {});
        handle.destroy();
    }
    std::vector<std::weak_ptr<RoutineState>> waiters = std::move(state->waiters);
    for (const auto& weak : waiters) {
        StatePtr waiter = weak.lock();
        if (!waiter || waiter->finished || waiter->wait != RoutineWait::Other) continue;
        if (waiter->other.lock() != state) continue;
        if (completed && !waiter->running) {
            Resume(waiter);
        } else {
            // A stopped routine releases its waiters on the next routine stage.
            SetWait(*waiter, RoutineWait::NextFrame);
            waiter->frame = -1;
        }
    }
}

void Resume(const StatePtr& state) {
    if (state->finished || state->running) return;
    if (state->ownerToken == nullptr || !state->ownerToken->alive) {
        Finish(state, false);
        return;
    }
    SetWait(*state, RoutineWait::Running);
    state->condition = nullptr;
    state->running = true;
    state->handle.resume();
    state->running = false;
    if (state->handle.done() || state->stopRequested) Finish(state, state->handle.done() && !state->stopRequested);
}

void StopState(const StatePtr& state) {
    if (state->finished) return;
    if (state->running) {
        state->stopRequested = true;  // ends when it next waits
        return;
    }
    Finish(state, false);
}

void Compact() {
    Scheduler& s = S();
    if (s.stageDepth > 0 || !s.anyFinished) return;
    s.anyFinished = false;
    std::erase_if(s.states, [](const StatePtr& st) { return st->finished; });
}

bool ReadyAfterUpdate(RoutineState& st, long long frame) {
    switch (st.wait) {
    case RoutineWait::NextFrame: return frame > st.frame;
    case RoutineWait::GameSeconds: return frame > st.frame && Time::timeAsDouble() + kEpsilon >= st.target;
    case RoutineWait::RealSeconds:
        return frame > st.frame && Time::realtimeSinceStartupAsDouble() + kEpsilon >= st.target;
    case RoutineWait::Until: return !st.condition || st.condition();
    case RoutineWait::Other: {
        const StatePtr other = st.other.lock();
        return !other || other->finished;
    }
    case RoutineWait::EndOfFrame:
    case RoutineWait::Running: return false;
    }
    return false;
}

template <class Ready>
void RunStage(Ready ready) {
    Scheduler& s = S();
    s.stageDepth += 1;
    const std::size_t count = s.states.size();
    for (std::size_t i = 0; i < count && i < s.states.size(); ++i) {
        // The vector may grow during a resume; the state is held only for the routines that run.
        RoutineState& st = *s.states[i];
        if (st.finished || st.running || !ready(st)) continue;
        StatePtr state = s.states[i];
        Resume(state);
    }
    s.stageDepth -= 1;
    Compact();
}

StatePtr Locked(RoutineState* state) { return state != nullptr ? state->shared_from_this() : nullptr; }

}  // namespace

Coroutine RoutineScheduler::Start(RoutineOwner owner, Routine routine) {
    if (!routine.valid()) return {};
    if (owner.token == nullptr || !owner.token->alive) {
        Debug::LogError("StartCoroutine: the owner is missing or destroyed; the routine is not started");
        return {};
    }
    auto state = std::allocate_shared<RoutineState>(routine_pool::Allocator<RoutineState>());
    state->handle = routine.Release();
    state->handle.promise().state = state.get();
    state->owner = owner.key;
    state->ownerToken = std::move(owner.token);
    Scheduler& s = S();
    s.states.push_back(state);
    int& count = s.unfinished[state->owner];
    count += 1;
    state->ownerCount = &count;
    Coroutine result{std::weak_ptr<RoutineState>(state)};
    Resume(state);
    return result;
}

void RoutineScheduler::Stop(const Coroutine& coroutine) {
    if (StatePtr state = coroutine.state_.lock()) StopState(state);
    Compact();
}

void RoutineScheduler::StopAll(const void* owner) {
    Scheduler& s = S();
    const auto it = s.unfinished.find(owner);
    if (it == s.unfinished.end()) return;
    if (it->second <= 0) {
        s.unfinished.erase(it);
        return;
    }
    // Ending a routine runs its locals' destructors, which may start or stop others: the walk goes by index over the
    // routines there were, and the list is not compacted until it is over.
    s.stageDepth += 1;
    const std::size_t count = s.states.size();
    for (std::size_t i = 0; i < count && i < s.states.size(); ++i) {
        if (s.states[i]->owner != owner || s.states[i]->finished) continue;
        const StatePtr state = s.states[i];
        StopState(state);
    }
    s.stageDepth -= 1;
    if (const auto left = s.unfinished.find(owner); left != s.unfinished.end() && left->second <= 0) {
        s.unfinished.erase(left);
    }
    Compact();
}

void RoutineScheduler::BeginFrame() { S().endOfFrameDone = false; }

void RoutineScheduler::RunFrameStage() {
    const long long frame = Time::frameCount();
    RunStage([frame](RoutineState& st) { return ReadyAfterUpdate(st, frame); });
}

void RoutineScheduler::RunEndOfFrameStage() {
    S().inEndOfFrame = true;
    const long long frame = Time::frameCount();
    if (S().endOfFrameWaits > 0) {
        RunStage([frame](RoutineState& st) { return st.wait == RoutineWait::EndOfFrame && frame >= st.frame; });
    } else {
        Compact();
    }
    S().inEndOfFrame = false;
    S().endOfFrameDone = true;
}

void RoutineScheduler::Clear() {
    Scheduler& s = S();
    std::vector<StatePtr> states = std::move(s.states);
    s.states.clear();
    s.unfinished.clear();
    s.anyFinished = false;
    s.endOfFrameDone = true;
    s.endOfFrameWaits = 0;
    for (const StatePtr& state : states) {
        state->finished = true;
        state->waiters.clear();
        if (state->handle && !state->running) {
            Routine::Handle handle = std::exchange(state->handle, {});
            handle.destroy();
        }
    }
}

int RoutineScheduler::RunningCount() {
    return static_cast<int>(
        std::count_if(S().states.begin(), S().states.end(), [](const StatePtr& st) { return !st->finished; }));
}

void RoutineScheduler::WaitNextFrame(RoutineState* state) {
    SetWait(*state, RoutineWait::NextFrame);
    state->frame = Time::frameCount();
}

void RoutineScheduler::WaitEndOfFrame(RoutineState* state) {
    SetWait(*state, RoutineWait::EndOfFrame);
    const bool thisFrame = !S().endOfFrameDone && !S().inEndOfFrame;
    state->frame = Time::frameCount() + (thisFrame ? 0 : 1);
}

void RoutineScheduler::WaitGameSeconds(RoutineState* state, float seconds) {
    SetWait(*state, RoutineWait::GameSeconds);
    state->frame = Time::frameCount();
    state->target = Time::timeAsDouble() + static_cast<double>(seconds);
}

void RoutineScheduler::WaitRealSeconds(RoutineState* state, float seconds) {
    SetWait(*state, RoutineWait::RealSeconds);
    state->frame = Time::frameCount();
    state->target = Time::realtimeSinceStartupAsDouble() + static_cast<double>(seconds);
}

void RoutineScheduler::WaitCondition(RoutineState* state, std::function<bool()> condition) {
    SetWait(*state, RoutineWait::Until);
    state->condition = std::move(condition);
}

// ---- Routine.h and Coroutine.h

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {}
    Debug::LogError("A routine stopped on an exception: " + what);
}

bool Routine::Awaiter::await_suspend(Handle awaiting) {
    RoutineState* parent = awaiting.promise().state;
    RoutineOwner owner;
    if (parent != nullptr) owner = {parent->owner, parent->ownerToken};
    started = RoutineScheduler::Start(std::move(owner), std::move(routine));
    if (!started.IsRunning()) return false;
    started.AwaitFrom(parent);
    return true;
}

void NextFrame::await_suspend(Routine::Handle awaiting) const {
    RoutineScheduler::WaitNextFrame(awaiting.promise().state);
}
void WaitForEndOfFrame::await_suspend(Routine::Handle awaiting) const {
    RoutineScheduler::WaitEndOfFrame(awaiting.promise().state);
}
void WaitForSeconds::await_suspend(Routine::Handle awaiting) const {
    RoutineScheduler::WaitGameSeconds(awaiting.promise().state, seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle awaiting) const {
    RoutineScheduler::WaitRealSeconds(awaiting.promise().state, seconds);
}
void WaitUntil::await_suspend(Routine::Handle awaiting) {
    RoutineScheduler::WaitCondition(awaiting.promise().state, std::move(condition));
}

bool Coroutine::IsRunning() const {
    const StatePtr state = state_.lock();
    return state != nullptr && !state->finished;
}

void Coroutine::AwaitFrom(RoutineState* awaiting) const {
    StatePtr target = state_.lock();
    StatePtr self = Locked(awaiting);
    if (self == nullptr) return;
    SetWait(*self, RoutineWait::Other);
    self->other = target;
    if (target != nullptr && !target->finished) target->waiters.push_back(self);
}

}  // namespace engine

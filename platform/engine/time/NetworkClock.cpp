#include "platform/engine/time/NetworkClock.h"

#include <chrono>

#include "platform/engine/time/Time.h"

namespace engine {

namespace {

struct State {
    NetworkClock::Source source = nullptr;
    bool seenFrame = false;
    double frameStart = 0;
    float delta = 0;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void NetworkClock::SetSource(Source source) {
    S().source = source;
    // The next frame measures from itself: a delta never mixes two sources.
    S().seenFrame = false;
    S().delta = 0;
}

double NetworkClock::WallSeconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

double NetworkClock::Now() { return S().source != nullptr ? S().source() : Time::realtimeSinceStartupAsDouble(); }

float NetworkClock::DeltaTime() { return S().source != nullptr ? S().delta : Time::unscaledDeltaTime(); }

void NetworkClock::BeginFrame() {
    State& s = S();
    if (s.source == nullptr) return;
    const double now = s.source();
    if (!s.seenFrame) {
        s.delta = 0;
        s.frameStart = now;
        s.seenFrame = true;
        return;
    }
    // Frames shorter than a step hand out nothing and leave their time to the frame that completes the step.
    const double elapsed = now - s.frameStart;
    if (elapsed < MinStepSeconds) {
        s.delta = 0;
        return;
    }
    s.delta = static_cast<float>(elapsed);
    s.frameStart = now;
}

void NetworkClock::Reset() { S() = State{}; }

}  // namespace engine

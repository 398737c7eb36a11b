/*
 * Keeps game time, real time and fixed-step time in one shared Clock, which the getters read.
 * BeginFrame advances the first two by one frame; NextFixedStep is then called until it returns
 * false, and each true result moves fixed time one step closer to game time. While a step is open,
 * deltaTime and time answer with the fixed-step values.
 */
#include "platform/engine/time/Time.h"

#include <algorithm>

namespace engine {
namespace {

struct Clock {
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    long long frameCount = 0;
    bool inFixedStep = false;
};

Clock& State() {
    static Clock clock;
    return clock;
}

// Sums of float frame lengths land a hair off round values; a fixed step due within this margin runs.
constexpr double kEpsilon = 1e-6;

}  // namespace

float Time::deltaTime() {
    const Clock& c = State();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(State().inFixedStep ? State().fixedTime : State().time); }
// Unlike time(), this stays on the frame's game time inside a fixed step; the routine scheduler
// measures its game-second waits with it.
double Time::timeAsDouble() { return State().time; }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(State().unscaledTime); }
double Time::realtimeSinceStartupAsDouble() { return State().unscaledTime; }
long long Time::frameCount() { return State().frameCount; }
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = std::max(0.0f, scale); }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    // A step of 0 would leave fixedTime where it is and NextFixedStep would go on returning true,
    // so zero and negative lengths keep the old step.
    if (seconds > 0.0f) State().fixedDeltaTime = seconds;
}
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
bool Time::inFixedTimeStep() { return State().inFixedStep; }

void Time::BeginFrame(float frameSeconds) {
    Clock& c = State();
    const float length = std::max(0.0f, frameSeconds);
    c.frameCount += 1;
    c.unscaledDeltaTime = length;
    c.deltaTime = length * c.timeScale;
    c.unscaledTime += length;
    c.time += c.deltaTime;
}

bool Time::NextFixedStep() {
    Clock& c = State();
    // From zero, a frame of 0.05 s with steps of 0.02 s gives two steps (0.02 and 0.04); the 0.01
    // s left over stays as the gap between the two clocks and counts towards the next frame.
    if (c.fixedTime + c.fixedDeltaTime > c.time + kEpsilon) {
        c.inFixedStep = false;
        return false;
    }
    c.fixedTime += c.fixedDeltaTime;
    c.inFixedStep = true;
    return true;
}

void Time::EndFixedSteps() { State().inFixedStep = false; }

void Time::Reset() { State() = Clock{}; }

}  // namespace engine

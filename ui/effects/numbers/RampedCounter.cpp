/*
 * Runs a ramped count as a small state machine: NumStep_Set or NumStep_SetEnd fixes the range and
 * the completion flags, and Update then steps the shown value until it meets Num_End. Derived
 * counters supply the drawing, the first wait and the callback through virtual hooks.
 */
#include "ui/effects/numbers/RampedCounter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/time/Time.h"
#include "ui/effects/numbers/CountSteps.h"

void RampedCounter::Complete(bool raise) {
    // Both flags settle before the callback runs, so a callback that starts another count keeps
    // that count's state.
    isCheckComplete = false;
    isCompleted_ = true;
    if (raise) RaiseComplete();
}

void RampedCounter::NumStep_Set(std::int64_t numStart, std::int64_t numEnd, float duration) {
    BeforeSet();
    if (duration > 0.0f) Duration = duration;
    Num_Start = numStart;
    Num_End = numEnd;
    if (numStart == numEnd) {
        Complete(true);
        if (RedrawsWhenAlreadyThere()) Redraw();
        return;
    }
    // The frame time is sampled once, here: 0 to 1010 over 1 s at a 0.025 s frame gives 25.25, cut
    // to 25.
    const float full = static_cast<float>(numEnd - numStart) / Duration * engine::Time::unscaledDeltaTime();
    const auto step = static_cast<std::int64_t>(std::trunc(full));
    KeepSignedStep(step);
    deltaNumAbs = step == 0 ? 1 : (step < 0 ? -step : step);
    numN_ = numStart;
    delay = FirstWait();
    lerpTime = 0.0f;
    isCheckComplete = true;
    isCompleted_ = false;
    Redraw();
}

void RampedCounter::NumStep_SetEnd(std::int64_t number) {
    Num_End = number;
    numN_ = number;
    Complete(false);
    lerpTime = 0.0f;
    delay = 0.0f;
    Redraw();
}

void RampedCounter::Update() {
    if (numN_ == Num_End) {
        if (isCheckComplete) Complete(true);
        return;
    }
    const float fixedStep = engine::Time::fixedDeltaTime();
    if (delay > 0.0f) {
        delay -= fixedStep;
        return;
    }
    delay = Delay;
    // With deltaNumAbs 25 and lerpTime 0.5 the step is 24 x 0.5 + 1 = 13.
    lerpNum = static_cast<std::int64_t>(static_cast<float>(deltaNumAbs - 1) * std::clamp(lerpTime, 0.0f, 1.0f) + 1.0f);
    if (lerpTime < 1.0f) lerpTime = std::min(1.0f, lerpTime + fixedStep);
    numN_ = CountSteps::Toward(numN_, Num_End, lerpNum);
    Redraw();
    if (numN_ == Num_End && isCheckComplete && CompletesOnLastStep()) Complete(true);
}

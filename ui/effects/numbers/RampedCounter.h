#pragma once
// The base of the ramped counters (NumStep, NumSprStep, NumSpriteStep): a count from Num_Start to Num_End whose
// step grows linearly from 1 to a full-speed step, with a completion callback.
//
// NumStep_Set(start, end, duration): a positive duration replaces Duration. Start equal to end completes at once
// (OnComplete raised, the shown value kept). Otherwise the full-speed step is (end - start) / Duration x the real
// frame time, truncated (at least 1 in magnitude); the count shows start and waits the start delay.
// Each frame while the shown value differs from the end: while the wait runs it counts down by the fixed time step
// (real time, not the frame time); then the wait restarts at Delay and the value moves by
// whole((full - 1) x clamp(lerpTime, 0, 1) + 1) toward the end, lerpTime growing by the fixed step up to 1.
// The completion is raised when the end is reached by counting (on the next frame, or on the same step when the
// counter says so). NumStep_SetEnd(number) shows number and completes without raising OnComplete.
// Active objects only (the engine's Update).

#include <cstdint>
#include <string>

#include "platform/engine/objects/Component.h"

class RampedCounter : public engine::Component {
public:
    float Delay = 0.0f;
    float Duration = 1.0f;
    std::int64_t Num_Start = 0;
    std::int64_t Num_End = 0;
    std::string num_Format;
    float delay = 0.0f;
    std::int64_t deltaNumAbs = 0;
    std::int64_t lerpNum = 0;
    float lerpTime = 0.0f;
    int Type = 0;
    // A completion is pending.
    bool isCheckComplete = true;

    std::int64_t Num_N() const { return numN_; }
    void SetNum_N(std::int64_t value) { numN_ = value; }
    bool IsCompleted() const { return isCompleted_; }

    void NumStep_Set(std::int64_t numStart, std::int64_t numEnd, float duration);
    void NumStep_SetEnd(std::int64_t number);

    void Update() override;

protected:
    // The wait before the first step (Delay_Start or StartDelay).
    virtual float FirstWait() const = 0;
    virtual void Redraw() = 0;
    virtual void RaiseComplete() = 0;
    // Whether the completion comes with the step that reaches the end.
    virtual bool CompletesOnLastStep() const { return false; }
    // Whether a count that starts on its end redraws.
    virtual bool RedrawsWhenAlreadyThere() const { return false; }
    // Called at the start of NumStep_Set.
    virtual void BeforeSet() {}
    // The signed full-speed step, for counters that keep it.
    virtual void KeepSignedStep(std::int64_t /*step*/) {}

private:
    void Complete(bool raise);

    std::int64_t numN_ = 0;
    bool isCompleted_ = false;
};

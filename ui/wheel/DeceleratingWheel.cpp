/*
 * Advances a wheel's angle frame by frame from full speed to an exact stop on the chosen sector.
 * SpinUpdate drives it: HoldPhase keeps the speed up until the minimum time has run and the answer
 * is in, then one of two landings brakes. The flags latch in order, IsSpin, IsSpinStopStart,
 * IsSpinStop, IsSpinComplete, and SpinSintial clears them all, so it must run before another spin.
 */
#include "ui/wheel/DeceleratingWheel.h"

#include <algorithm>
#include <cmath>

DeceleratingWheel::DeceleratingWheel(const Settings& settings)
    : Sectors(settings.Sectors),
      RotationSpeedSet(settings.RotationSpeedSet),
      StopStartDelaySet(settings.StopStartDelaySet),
      ReplyTimeoutSet(settings.ReplyTimeoutSet),
      Stop(settings.Stop),
      MaxFrame(settings.MaxFrame) {
    // Needs the settings already copied by the initialisers, since it takes the start speed and
    // delay from them.
    SpinSintial();
}

void DeceleratingWheel::SpinSintial() {
    IsSpin = false;
    IsSpinStopStart = false;
    IsSpinStop = false;
    IsSpinComplete = false;
    IsDataComplete = false;
    IsTimedOut = false;
    ResultIndex.reset();
    Rotation = 0.0f;
    RotationEnd = 0.0f;
    RotationSpeed = RotationSpeedSet;
    StopStartDelay = StopStartDelaySet;
    ReplyWait = 0.0f;
}

bool DeceleratingWheel::OnSpin() {
    if (IsSpin || IsSpinComplete || IsTimedOut) return false;
    IsSpin = true;
    RotationSpeed = RotationSpeedSet;
    return true;
}

bool DeceleratingWheel::SetResult(int sector) {
    if (sector < 0 || sector >= Sectors) return false;
    ResultIndex = sector;
    IsDataComplete = true;
    return true;
}

bool DeceleratingWheel::HoldPhase(float dt, Step& step) {
    if (IsSpinStopStart) return false;
    // The wait also counts during the minimum time, and an answer freezes it.
    if (!IsDataComplete && ReplyTimeoutSet > 0.0f) {
        ReplyWait += dt;
        if (ReplyWait >= ReplyTimeoutSet) {
            IsTimedOut = true;
            RotationSpeed = 0.0f;
            step.TimedOut = true;
            return true;
        }
    }
    if (StopStartDelay > 0.0f) StopStartDelay -= dt;
    if (StopStartDelay <= 0.0f && IsDataComplete) IsSpinStopStart = true;
    return false;
}

DeceleratingWheel::Step DeceleratingWheel::SpinUpdate(float dt) {
    Step step;
    if (!IsTurning()) return step;
    // Clamped before HoldPhase, so a 1 s hitch with MaxFrame 0.1 adds only 0.1 s to the reply wait
    // too.
    if (MaxFrame > 0.0f) dt = std::min(dt, MaxFrame);
    if (Stop == Landing::Guided) {
        GuidedUpdate(dt, step);
        return step;
    }
    if (HoldPhase(dt, step)) return step;

    if (IsSpinStopStart) {
        const float speed = RotationSpeed;
        if (speed <= FastBandSpeed) {
            RotationSpeed = speed + FastBandBrake * dt;
        } else if (speed <= MiddleBandSpeed) {
            RotationSpeed = speed + MiddleBandBrake * dt;
        } else {
            // Speeds are negative, so min caps the slowing: -125 with dt 0.02 would reach -115 and
            // becomes -120.
            RotationSpeed = std::min(speed + FinalBandBrake * dt, CrawlSpeed);
            if (!IsSpinStop) {
                IsSpinStop = true;
                step.FinalBand = true;
            }
            float end = ResultIndex ? static_cast<float>(*ResultIndex * SectorDegrees() - 360) : RotationEnd;
            // With 15 sectors, sector 5 gives 120 - 360 = -240; at Rotation -300 that is already
            // passed, so the stop becomes -600, 300 degrees on.
            if (end >= Rotation) end -= Turn;
            RotationEnd = end;
        }
    }

    Rotation += RotationSpeed * dt;
    // Wrapping ends here, because adding a turn would move the angle away from RotationEnd.
    if (IsSpinStop) {
        if (Rotation <= RotationEnd) {
            Rotation = RotationEnd;
            IsSpinComplete = true;
            step.Stopped = true;
        }
    } else if (Rotation <= -Turn) {
        Rotation += Turn;
    }
    return step;
}

void DeceleratingWheel::GuidedUpdate(float dt, Step& step) {
    const float speed = RotationSpeed;
    // Moves before braking, with the old speed, so even the frame that gives up still turns the
    // disc.
    Rotation += speed * dt;
    while (!IsSpinStop && Rotation <= -HalfTurn) Rotation += Turn;
    if (HoldPhase(dt, step)) return;
    if (!IsSpinStopStart) return;
    if (RotationSpeed <= GuidedLandingSpeed) {
        const float brake = speed <= FastBandSpeed     ? GuidedFastBrake
                            : speed <= MiddleBandSpeed ? GuidedMiddleBrake
                                                       : GuidedSlowBrake;
        RotationSpeed = speed + brake * dt;
        return;
    }
    if (!IsSpinStop) {
        IsSpinStop = true;
        step.FinalBand = true;
        float end = SectorAngle(ResultIndex.value_or(0)) - Turn;
        // Sector 0 gives -360, which becomes 0.
        if (end <= -HalfTurn) end += Turn;
        RotationEnd = end;
        while (Rotation <= RotationEnd) Rotation += Turn;
        // Whole turns leave the picture unchanged: with the stop at 0, an angle of 170 becomes
        // 530.
        if (Rotation - RotationEnd < HalfTurn) Rotation += Turn;
    }
    if (Rotation - RotationEnd > GuidedNearDegrees) {
        RotationSpeed = std::min(RotationSpeed + GuidedFarBrake * dt, GuidedFarSpeed);
    } else {
        RotationSpeed = std::min(RotationSpeed + GuidedNearBrake * dt, GuidedNearSpeed);
    }
    if (Rotation <= RotationEnd) {
        Rotation = RotationEnd;
        IsSpinComplete = true;
        step.Stopped = true;
    }
}

int DeceleratingWheel::SectorUnderPointer() const {
    float angle = std::fmod(Rotation, Turn);
    if (angle < 0.0f) angle += Turn;
    const int degrees = SectorDegrees();
    // Rounds to the nearest sector: with 15 sectors, 355 degrees gives 15, which the modulo turns
    // into 0.
    const int sector = static_cast<int>(std::lround(angle / static_cast<float>(degrees)));
    return Sectors > 0 ? sector % Sectors : 0;
}

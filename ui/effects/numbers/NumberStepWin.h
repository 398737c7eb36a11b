#pragma once
// The bottom bar's win counter (see SpeedCounter.h): SetTar restarts the wait at DelaySet; the amount is the spin
// record's BigWinAmount, or the target itself without a spin record; above ten times the bet the speed is
// amount / ((bet^(1/16) - 1) x sqrt(m) x 4) in single precision, so the whole count takes about
// (bet^(1/16) - 1) x 4 x sqrt(m) seconds. SpeedScale (1 unless a machine raises it) multiplies every step.

#include "ui/effects/numbers/SpeedCounter.h"

class NumberStepWin : public SpeedCounter {
public:
    double SpeedScale = 1.0;

    void SetTar(std::int64_t inNumber, const BetEventData* inBetEventData, const SpinEventData* inSpinEventData);

protected:
    double HighSpeed(std::int64_t amount, std::int64_t multiplier, std::int32_t bet) const override;
    double StepScale() const override { return SpeedScale; }
};

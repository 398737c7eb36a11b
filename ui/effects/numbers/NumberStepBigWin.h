#pragma once
// The big-win pop-up's amount counter (see SpeedCounter.h): SetTar leaves Delay to its caller (the pop-up writes
// 0.4); the amount is the spin record's BigWinAmount; above ten times the bet the speed is
// amount / ((bet^(1/16) - 0.5) x sqrt(m) x 3.2), the product and quotient in double precision. It raises nothing
// when it arrives.

#include "ui/effects/numbers/SpeedCounter.h"

class NumberStepBigWin : public SpeedCounter {
public:
    // A missing spin record sizes the speed for the target itself (logged).
    void SetTar(std::int64_t inNumber, const BetEventData* inBetEventData, const SpinEventData* inSpinEventData);

protected:
    double HighSpeed(std::int64_t amount, std::int64_t multiplier, std::int32_t bet) const override;
};

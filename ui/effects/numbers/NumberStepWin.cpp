/*
 * Starts the bar's count by resetting the wait and letting SpeedCounter::SetSpeed pick the speed,
 * through HighSpeed for large wins.
 */
#include "ui/effects/numbers/NumberStepWin.h"

#include <cmath>

#include "app/payloads/SpinEventData.h"

void NumberStepWin::SetTar(std::int64_t inNumber, const BetEventData* inBetEventData,
                           const SpinEventData* inSpinEventData) {
    Delay = DelaySet;
    SetSpeed(inNumber, inBetEventData, inSpinEventData != nullptr ? inSpinEventData->BigWinAmount : inNumber);
}

double NumberStepWin::HighSpeed(std::int64_t amount, std::int64_t multiplier, std::int32_t bet) const {
    const float r = std::sqrt(static_cast<float>(multiplier));
    const float p = std::pow(static_cast<float>(bet), 0.0625f);
    // Bet 65536 makes p 2; with m = 25 the divisor is 1 x 5 x 4 = 20.
    return static_cast<float>(amount) / ((p - 1.0f) * r * 4.0f);
}

/*
 * Turns a spin's win into the big-win count: SetTar hands target and amount to
 * SpeedCounter::SetSpeed, which calls HighSpeed back once the amount is at least eleven whole
 * bets.
 */
#include "ui/effects/numbers/NumberStepBigWin.h"

#include <cmath>

#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"

void NumberStepBigWin::SetTar(std::int64_t inNumber, const BetEventData* inBetEventData,
                              const SpinEventData* inSpinEventData) {
    if (inSpinEventData == nullptr) AppUtilities::Debugger::Warn("NumberStepBigWin.SetTar without a spin record");
    SetSpeed(inNumber, inBetEventData, inSpinEventData != nullptr ? inSpinEventData->BigWinAmount : inNumber);
}

double NumberStepBigWin::HighSpeed(std::int64_t amount, std::int64_t multiplier, std::int32_t bet) const {
    const float r = std::sqrt(static_cast<float>(multiplier));
    const float p = std::pow(static_cast<float>(bet), 0.0625f);
    // A bet of at least 1 keeps p at 1 or more, so the divisor stays positive; bet 1 with m = 16
    // gives amount / 6.4.
    return static_cast<double>(amount) / ((static_cast<double>(p) - 0.5) * r * 3.2);
}

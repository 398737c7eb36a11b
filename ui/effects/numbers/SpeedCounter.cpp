/*
 * Drives a number toward its target: SetSpeed chooses the rate when a count starts, and Update
 * spends the delay, then steps and redraws. Derived counters shape the rate through HighSpeed and
 * StepScale.
 */
#include "ui/effects/numbers/SpeedCounter.h"

#include <cmath>

#include "app/payloads/BetEventData.h"
#include "app/text/NumberFormatter.h"
#include "platform/engine/time/Time.h"
#include "ui/effects/numbers/CountSteps.h"

namespace {
constexpr double kNoBetSpeed = 1000.0;
constexpr std::int64_t kPlainMultiplier = 10;
}  // namespace

void SpeedCounter::Start() {
    if (CurText == nullptr) CurText = GetComponent<engine::Text>();
}

void SpeedCounter::SetToTar(std::int64_t number) {
    CurNumber = number;
    TarNumber = number;
    SetCurText();
}

void SpeedCounter::SetCurText() {
    if (CurText != nullptr) CurText->text = NumberFormatter::Format(CurNumber, "N0");
}

void SpeedCounter::SetSpeed(std::int64_t inNumber, const BetEventData* inBetEventData, std::int64_t amount) {
    TarNumber = inNumber;
    const std::int32_t bet = inBetEventData != nullptr ? inBetEventData->Bet : 0;
    if (bet < 1) {
        Speed = kNoBetSpeed;
        return;
    }
    // Whole division decides the rule: 1099 on a bet of 100 gives 10 and the plain speed of 200,
    // while 1100 gives 11 and goes to HighSpeed.
    WinMultiplier = amount / bet;
    Speed = WinMultiplier <= kPlainMultiplier ? 2.0 * bet : HighSpeed(amount, WinMultiplier, bet);
}

void SpeedCounter::Update() {
    if (CurNumber == TarNumber) return;
    if (Delay > 0.0f) {
        // The frame that uses up the delay still returns, so the first step comes on the next
        // frame.
        Delay -= engine::Time::unscaledDeltaTime();
        return;
    }
    const std::int64_t gap = CountSteps::Gap(TarNumber, CurNumber);
    // At speed 200 a 0.016 s frame gives 3.2, so 3; at speed 20 it gives 0.32, so 0, which is
    // raised to 1 below.
    const double raw = std::nearbyint(Speed * engine::Time::unscaledDeltaTime() * StepScale());
    // Also catches an infinite or undefined speed: the count lands at once.
    const std::int64_t step =
        !(raw < static_cast<double>(gap)) ? gap : std::max<std::int64_t>(1, static_cast<std::int64_t>(raw));
    NumberStep = step;
    CurNumber = CountSteps::Toward(CurNumber, TarNumber, step);
    SetCurText();
}

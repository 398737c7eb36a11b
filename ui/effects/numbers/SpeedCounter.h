#pragma once
// The base of the two win counters (NumberStepWin, NumberStepBigWin): a number on a text that moves toward its
// target at Speed units per second of real time, after a wait of Delay seconds. Each frame while the shown value
// differs from the target the step is Speed x the real frame time (x SpeedScale for the win counter) rounded to the
// nearest whole number (ties to even), at least 1, and never past the target; the text is the grouped whole
// number. A speed too large to step by (the divisor of the speed rule can be 0 for a bet of 1) jumps to the target.
//
// Speed rule (SetTar), with bet = the bet record's Bet (none counts as 0):
//   bet < 1                        1000 units a second
//   m = amount / bet (whole) <= 10 2 x bet units a second
//   otherwise                      amount / ((bet^(1/16) - k) x sqrt(m) x f), k and f the counter's own
// where amount is the spin record's BigWinAmount.

#include <cstdint>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/ui/Text.h"

class BetEventData;
class SpinEventData;

class SpeedCounter : public engine::Component {
public:
    float DelaySet = 0.1f;
    float Delay = 0.0f;
    double Speed = 0.0;
    std::int64_t CurNumber = 0;
    std::int64_t TarNumber = 0;
    engine::Ref<engine::Text> CurText;
    std::int64_t WinMultiplier = 0;
    std::int64_t NumberStep = 1;

    // Current and target at once; redraws.
    void SetToTar(std::int64_t number);
    // Redraws the current value.
    void SetCurText();

    void Start() override;
    void Update() override;

protected:
    // Sets TarNumber and Speed; amount is the count the speed is sized for.
    void SetSpeed(std::int64_t inNumber, const BetEventData* inBetEventData, std::int64_t amount);
    // The speed above ten times the bet.
    virtual double HighSpeed(std::int64_t amount, std::int64_t multiplier, std::int32_t bet) const = 0;
    virtual double StepScale() const { return 1.0; }
};

#pragma once
// The bet of super free spins that play at an average bet the server names (SpinResp::average_bet, the room's
// average_bet when they are resumed), for a machine whose free-spin triggers lead to them: the bar is set to that
// special bet at the series' start ("BetSet" with BetSpecial), the machine's "Bet" takes it as its bet, and when the
// series ends the bar returns to a step of the room's bet list. The screen listener hears each change at Shown.
// Main thread.

#include <cstdint>

#include "app/payloads/BetEventData.h"

class SlotMachineController;

class SuperFreeSpinBet {
public:
    static constexpr const char* Shown = "SuperFreeSpinBet";

    // A "Bet" payload with a special bet (BetSpecial 1 or more): the machine's Bet and the payload's become it and
    // the multiplier is it over the definition's base bet (0 without one). False, and nothing changes, otherwise.
    static bool TakeSpecial(SlotMachineController& machine, BetEventData& bet);
    // Sets the bar to `averageBet` at the machine's current step and line; nothing for a bet below 1.
    static void Apply(const SlotMachineController& machine, std::int32_t averageBet);
    // Sets the bar back to step `index` of the machine's room's bet list with the room's line; an index outside
    // the list gives the first step.
    static void Restore(const SlotMachineController& machine, std::int32_t index);
    // The last step of the machine's room's bet list whose bet is `bet`; -1 when none is.
    static std::int32_t StepOf(const SlotMachineController& machine, std::int64_t bet);
};

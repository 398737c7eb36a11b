#include "tools/gameserver/maths/hold/MachineRules_Vivuve.h"

#include "slotdef/ChipJackpotTypes.h"
#include "slotdef/hold/Rules_Vivuve.h"

namespace slotmaths {

HoldAndSpin::Settings HoldAndSpin_Vivuve::Settings() {
    HoldAndSpin::Settings s;
    s.ChipSymbol = 12;
    using Shared = slotdef::Rules_Vivuve;
    s.JackpotChips = {{Shared::MiniChip, 0}, {Shared::MinorChip, 1}, {Shared::MajorChip, 2}};
    s.TriggerChips = 6;
    s.ReSpins = 3;
    s.FullGridJackpot = Shared::GrandTier;
    s.MiddleRowPaysInFree = true;
    // The replies list the grand as type 0 and the mini as 3.
    s.ListedType = slotdef::ChipJackpotTypes::TypeOfTier;
    return s;
}

HoldAndSpinRules::Parameters HoldAndSpin_Vivuve::Parameters() {
    auto parameters =
        HoldAndSpinRules::Parameters::Of(Code, Cells, FirstChip, LastChip, Settings(), Tiers, PoolCommand);
    // Its client takes the pools' multiples from the bet steps.
    parameters.ListsPoolRecord = false;
    // The free spins' total opens with the triggering spin's win, as the client shows it, or at 0 when the spin
    // opened a series too.
    parameters.TotalOpensWithTrigger = true;
    parameters.TotalOpensAtZeroAfterReSpins = true;
    return parameters;
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Vivuve() {
    return {.Code = HoldAndSpin_Vivuve::Code,
            .Rules = MadeHoldAndSpin<HoldAndSpin_Vivuve>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = PoolCommand::Of(slotdef::Rules_Vivuve::JackpotPools, PoolReplies::Machine)};
}
}  // namespace slotmaths

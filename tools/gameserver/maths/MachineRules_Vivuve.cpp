/*
 * Gives the shared hold-and-spin rules this machine's numbers: Settings() feeds Parameters(),
 * which adds the chip range, the cells and the pool command, and the entry at the end registers
 * the machine.
 */
#include "tools/gameserver/maths/MachineRules_Vivuve.h"

namespace slotmaths {

HoldAndSpin::Settings HoldAndSpin_Vivuve::Settings() {
    HoldAndSpin::Settings s;
    s.ChipSymbol = 12;
    // Pool tiers count up from mini 0 here, so the full grid's 3 is the grand; the replies number
    // them the other way round.
    s.JackpotChips = {{26, 0}, {27, 1}, {28, 2}};
    s.TriggerChips = 6;
    s.ReSpins = 3;
    s.FullGridJackpot = 3;
    s.MiddleRowPaysInFree = true;
    return s;
}

HoldAndSpinRules::Parameters HoldAndSpin_Vivuve::Parameters() {
    return HoldAndSpinRules::Parameters::Of(Code, Cells, FirstChip, LastChip, Settings(), Tiers, PoolCommand);
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Vivuve() {
    return {.Code = HoldAndSpin_Vivuve::Code,
            .Rules = MadeHoldAndSpin<HoldAndSpin_Vivuve>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = {HoldAndSpin_Vivuve::PoolCommand, 4, PoolReplies::Machine}};
}
}  // namespace slotmaths

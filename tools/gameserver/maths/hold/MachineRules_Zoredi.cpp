#include "tools/gameserver/maths/hold/MachineRules_Zoredi.h"

namespace slotmaths {

HoldAndSpinBoxPick::Settings HoldAndSpin_Zoredi::PickSettings() {
    HoldAndSpinBoxPick::Settings s;
    s.ReSpinWeight = 8;
    s.FreeSpins = {{6, 2, 22}, {8, 3, 18}, {10, 2, 14}, {12, 4, 9}, {15, 3, 7}};
    return s;
}

HoldAndSpin::Settings HoldAndSpin_Zoredi::Settings() {
    HoldAndSpin::Settings s;
    s.ChipSymbol = 12;
    s.JackpotChips = {{26, 0}, {27, 1}, {28, 2}};
    s.TriggerChips = 6;
    s.ReSpins = 3;
    s.FullGridJackpot = 3;
    // The major and the grand pool play from the room's second bet step, the top one of a new player's.
    s.MinBets = {.Major = 200, .Grand = 200};
    // Chips hold, set the re-spins back and fill the grid whatever they are worth.
    s.ChipsPayAlone = true;
    return s;
}

HoldAndSpinRules::Parameters HoldAndSpin_Zoredi::Parameters() {
    auto p = HoldAndSpinRules::Parameters::Of(Code, Cells, FirstChip, LastChip, Settings(), Tiers, "zorediJackpot");
    // The series opens with its type open, for the box pick.
    p.AwardedMode = 0;
    p.BoxPick = HoldAndSpinRules::BoxPickFreeSpins{PickSettings(), PickCommand, FirstMode, LastMode};
    return p;
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "slotdef/hold/Rules_Zoredi.h"
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Zoredi() {
    return {
        .Code = slotdef::Rules_Zoredi::Code,
        .Rules = MadeHoldAndSpin<HoldAndSpin_Zoredi>,
        .Band = {.Spins = 4 * RtpBand::Spread},
        .Pools = PoolCommand::Of(slotdef::Rules_Zoredi::JackpotPools, PoolReplies::Plain<ProtoMessage::ZorediJackpot>)};
}
}  // namespace slotmaths

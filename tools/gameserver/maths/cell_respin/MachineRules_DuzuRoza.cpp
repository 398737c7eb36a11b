#include "tools/gameserver/maths/cell_respin/MachineRules_DuzuRoza.h"

#include <memory>

#include "slotdef/ChipJackpotTypes.h"
#include "tools/gameserver/maths/cell_respin/DuzuRozaHoldPart.h"

namespace slotmaths {

HoldAndSpin::Settings HoldAndSpin_DuzuRoza::Settings() {
    HoldAndSpin::Settings s;
    s.ChipSymbol = Shared::StripChip;
    // The jackpot chips by pool tier (mini 0 ... grand 3): the minor's, the major's, the grand's; the mini has no
    // chip and pays on a full grid.
    for (std::int32_t chip = Shared::LastChip; chip >= Shared::FirstJackpotChip; --chip)
        s.JackpotChips.emplace_back(chip, Shared::TierOfChip(chip));
    s.FullGridJackpot = slotdef::ChipJackpotTypes::MiniTier;
    s.TriggerChips = Shared::TriggerChips;
    s.ReSpins = Shared::ReSpins;
    // The cell grid's cells land plain symbols and chips only.
    s.ReSpinLastPlain = Shared::LastPlain;
    s.ListedType = slotdef::ChipJackpotTypes::TypeOfTier;
    return s;
}

HoldAndSpinRules::Parameters HoldAndSpin_DuzuRoza::Parameters() {
    auto p = HoldAndSpinRules::Parameters::Of(Code, Shared::Cells, Shared::FirstChip, Shared::LastChip, Settings(),
                                              Shared::Tiers, PoolCommand);
    // The free spins' total opens with the triggering spin's win, as the client counts it.
    p.TotalOpensWithTrigger = true;
    // Paid spins fill the collection ladder with their chips, and free spins keep the tall wilds they show.
    p.Own = std::make_shared<DuzuRozaHoldPart>();
    return p;
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_DuzuRoza() {
    return {.Code = HoldAndSpin_DuzuRoza::Code,
            .Rules = MadeHoldAndSpin<HoldAndSpin_DuzuRoza>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = PoolCommand::Of(slotdef::Rules_DuzuRoza::JackpotPools, PoolReplies::Machine)};
}
}  // namespace slotmaths

#include "tools/gameserver/maths/hold/MachineRules_Dadivaruva.h"

namespace slotmaths {

HoldAndSpin::Settings HoldAndSpin_Dadivaruva::Settings() {
    HoldAndSpin::Settings s;
    s.ChipSymbol = Shared::ChipBlank;
    for (int tier = 0; tier < Shared::Tiers; ++tier)
        s.JackpotChips.emplace_back(Shared::JackpotChips[static_cast<std::size_t>(tier)], tier);
    s.RowChips = Shared::RowChips;
    s.ReSpins = Shared::ReSpins;
    s.MaxCellMultiplier = Shared::MaxCellMultiplier;
    // The collection's panel adds a pool as the whole steps of the bet times the pool reported; it pays the same.
    s.PoolsInWholeSteps = true;
    // Chips link and hold by where they stand, whatever they are worth.
    s.ChipsPayAlone = true;
    return s;
}

HoldAndSpinRules::Parameters HoldAndSpin_Dadivaruva::Parameters() {
    auto p = HoldAndSpinRules::Parameters::Of(Shared::Code, Shared::Cells, Shared::FirstChip, Shared::LastChip,
                                              Settings(), Shared::Tiers, Shared::PoolCommand);
    p.OpensInFree = false;
    p.Window.SlidingSymbol = Shared::Column;
    return p;
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"
#include "protocol/ProtoMessages.h"

namespace slotmaths {
MachineEntry MachineEntry_Dadivaruva() {
    return {
        .Code = slotdef::Rules_Dadivaruva::Code,
        .Rules = MadeHoldAndSpin<HoldAndSpin_Dadivaruva>,
        .Band = {.Spins = 4 * RtpBand::Spread},
        .Pools = PoolCommand::Of(slotdef::Rules_Dadivaruva::JackpotPools,
                                 PoolReplies::Plain<ProtoMessage::DadivaruvaJackpot>),
        // A broadcast of a win lists each cell's extra chip multiplier.
        .Broadcast = [](const ProtoMessage::SpinResp& reply, std::int32_t, ProtoMessage::BroadcastMessage& message) {
            message.chip_multiplier = reply.chip_mutiplier;
        }};
}
}  // namespace slotmaths

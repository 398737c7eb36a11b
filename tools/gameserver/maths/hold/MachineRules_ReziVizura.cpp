#include "tools/gameserver/maths/hold/MachineRules_ReziVizura.h"

namespace slotmaths {

HoldAndSpin::Settings HoldAndSpin_ReziVizura::Settings() {
    HoldAndSpin::Settings s;
    s.ChipSymbol = ChipBlank;
    s.JackpotChips = {{27, 0}, {28, 1}, {29, 2}, {30, 3}};
    s.TriggerChips = 6;
    s.ReSpins = 3;
    s.LandResets = false;
    s.FullGridPasses = 2;
    // The charged kind grows held value chips alone: which value chip, or which jackpot chip, pays is all it
    // changes.
    s.KindsPayAlone = true;
    return s;
}

ChargedReSpins::Settings HoldAndSpin_ReziVizura::ChargedSettings() {
    ChargedReSpins::Settings s;
    s.Code = Code;
    s.Cells = Cells;
    s.PickCommand = PickCommand;
    s.PlainKind = PlainKind;
    s.ChargedKind = ChargedKind;
    // A trigger wins the count pick with chance 1 in 3, which adds 1 to 3 re-spins; a held value chip of the
    // charged kind grows with chance 1 in 4 by 1 to 3.
    s.PickOdds = 3;
    s.PickMost = 3;
    s.GrowOdds = 4;
    s.GrowMost = 3;
    // A chip outside a series shows the charged look with chance 1 in 10.
    s.LookOdds = 10;
    return s;
}

HoldAndSpinRules::Parameters HoldAndSpin_ReziVizura::Parameters() {
    auto p = HoldAndSpinRules::Parameters::Of(Code, Cells, FirstChip, LastChip, Settings(), Tiers, "chargeJackpot");
    p.Charged = ChargedSettings();
    return p;
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "slotdef/hold/Rules_ReziVizura.h"
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_ReziVizura() {
    return {
        .Code = slotdef::Rules_ReziVizura::Code,
        .Rules = MadeHoldAndSpin<HoldAndSpin_ReziVizura>,
        .Band = {.Spins = 4 * RtpBand::Spread},
        .Pools = PoolCommand::Of(slotdef::Rules_ReziVizura::JackpotPools, PoolReplies::Machine),
        // A broadcast's picture shows the charged chips, their extra multipliers and a series' kind.
        .Broadcast = [](const ProtoMessage::SpinResp& reply, std::int32_t, ProtoMessage::BroadcastMessage& message) {
            message.marked_indexes = reply.extra_row;
            message.bonus_list = reply.chip_mutiplier;
            if (reply.feature_mode == 2 || reply.feature_mode == 3) {
                message.params.resize(std::max<std::size_t>(message.params.size(), 6));
                message.params.push_back(std::to_string(reply.feature_mode));
            }
        }};
}
}  // namespace slotmaths

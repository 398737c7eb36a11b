#include "tools/gameserver/maths/hold/MachineRules_Vazivirodizuv.h"

namespace slotmaths {

HoldAndSpin::Settings HoldAndSpin_Vazivirodizuv::Settings() {
    HoldAndSpin::Settings s;
    s.ChipSymbol = Shared::Chip;
    s.TriggerChips = Shared::TriggerChips;
    s.ReSpins = Shared::ReSpins;
    // Every re-spin uses one up; a "+1" grants one more.
    s.LandResets = false;
    s.PlusOneOneIn = Shared::PlusOneOneIn;
    return s;
}

HoldAndSpinRules::Parameters HoldAndSpin_Vazivirodizuv::Parameters() {
    auto p = HoldAndSpinRules::Parameters::Of(Code, Cells, Shared::FirstValueChip, Shared::LastValueChip, Settings());
    p.Meters = HoldAndSpinReelMeters::Settings{};
    p.Window.Wilds = HoldAndSpinWindow::LaidWilds{.Wild = Shared::Wild, .OneIn = 50, .Most = 2, .Kept = {Shared::Scatter}};
    return p;
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Vazivirodizuv() {
    return {.Code = HoldAndSpin_Vazivirodizuv::Code,
            .Rules = MadeHoldAndSpin<HoldAndSpin_Vazivirodizuv>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            // A broadcast's picture shows each cell's reel multiplier, from the spin's record of its bet.
            .Broadcast = [](const ProtoMessage::SpinResp& reply, std::int32_t, ProtoMessage::BroadcastMessage& message) {
                if (reply.vaziviroDizuvInfoMsg.empty() || !reply.vaziviroDizuvInfoMsg.front()) return;
                const auto& reels = reply.vaziviroDizuvInfoMsg.front()->multipilier;
                if (reels.empty()) return;
                message.chip_multiplier.clear();
                for (std::size_t k = 0; k < message.elements.size(); ++k) message.chip_multiplier.push_back(reels[k % reels.size()]);
            }};
}
}  // namespace slotmaths

/*
 * Sets up a hold-and-spin machine without jackpot pools, and its server entry, whose broadcast
 * hook adds the reply's level to the message.
 */
#include "tools/gameserver/maths/hold/MachineRules_Riduviza.h"

namespace slotmaths {

HoldAndSpin::Settings HoldAndSpin_Riduviza::Settings() {
    HoldAndSpin::Settings s;
    s.ChipSymbol = GiftChip;
    s.TriggerChips = 6;
    s.ReSpins = 3;
    s.FullGridLevels = {2, 3, 5};
    return s;
}

HoldAndSpinRules::Parameters HoldAndSpin_Riduviza::Parameters() {
    // No tiers or pool command are passed, in step with the entry below, which sets no Pools.
    auto p = HoldAndSpinRules::Parameters::Of(Code, Cells, FirstChip, LastChip, Settings());
    p.ShowsLevel = true;
    p.AwardedMode = 0;
    p.Window.Random = HoldAndSpinWindow::RandomSymbol{.Id = RandomSymbol, .First = 1, .Last = 9};
    return p;
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Riduviza() {
    return {
        .Code = slotdef::Rules_Riduviza::Code,
        .Rules = MadeHoldAndSpin<HoldAndSpin_Riduviza>,
        .Band = {.Spins = 4 * RtpBand::Spread},
        // A broadcast's picture counts a full board at the level played.
        .Broadcast = [](const ProtoMessage::SpinResp& reply, std::int32_t, ProtoMessage::BroadcastMessage& message) {
            // The max keeps a longer list whole; a shorter one is padded so the level lands at
            // index 6: two params grow to six, and the push makes seven.
            message.params.resize(std::max<std::size_t>(message.params.size(), 6));
            message.params.push_back(std::to_string(reply.feature_mode));
        }};
}
}  // namespace slotmaths

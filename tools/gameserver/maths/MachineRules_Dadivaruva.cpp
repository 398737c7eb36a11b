/*
 * Turns the shared constants and the definition's chip table into a hold-and-spin feature, then
 * leaves the chip play to it. A window is first changed by the sliding columns and then by the
 * chip draw. After a paid spin the feature may open a series in the state, which later re-spins
 * and the room reply read back.
 */
#include "tools/gameserver/maths/MachineRules_Dadivaruva.h"

#include "platform/engine/core/Log.h"

namespace slotmaths {

HoldAndSpin::Settings MachineRules_Dadivaruva::Settings() {
    HoldAndSpin::Settings s;
    s.ChipSymbol = Shared::ChipBlank;
    // The position in the shared table becomes the pool tier, so reordering that table would
    // change which pool a chip pays.
    for (int tier = 0; tier < Shared::Tiers; ++tier)
        s.JackpotChips.emplace_back(Shared::JackpotChips[static_cast<std::size_t>(tier)], tier);
    s.RowChips = Shared::RowChips;
    s.ReSpins = Shared::ReSpins;
    s.MaxCellMultiplier = Shared::MaxCellMultiplier;
    return s;
}

MachineRules_Dadivaruva::MachineRules_Dadivaruva(std::string_view definitionText)
    : feature_(Settings(), HoldAndSpin::ReadChips(definitionText, Shared::FirstChip, Shared::LastChip,
                                                  HoldAndSpin::Weights::First, Shared::Code)) {}

// Each reel is read in full before it is written: a column in row 2 alone ends up on rows 0 to 2.
// Cells holding NoSymbol stay as they are.
void MachineRules_Dadivaruva::SlideColumns(Grid& window) {
    for (int reel = 0; reel < window.Reels; ++reel) {
        bool shows = false;
        for (int row = 0; row < window.Rows; ++row) shows = shows || window.At(reel, row) == Shared::Column;
        if (!shows) continue;
        for (int row = 0; row < window.Rows; ++row) {
            if (window.At(reel, row) != slotdef::Window::NoSymbol) window.At(reel, row) = Shared::Column;
        }
    }
}

void MachineRules_Dadivaruva::ResolveWindow(const MachineDefinition&, Grid& window, SpinRandom& random) const {
    // The columns slide first, so a blank chip they cover is gone before the chips are drawn.
    SlideColumns(window);
    feature_.DrawChips(window, random);
}

bool MachineRules_Dadivaruva::PlayReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random,
                                         ChipJackpots& pools, SpinOutcome& out) const {
    if (feature_.PlayReSpin(machine, state, random, pools, out)) return true;
    engine::Debug::LogError("Machine 38: the stored re-spins hold no chips that read; they play as plain re-spins");
    return false;
}

void MachineRules_Dadivaruva::AfterSpin(const MachineDefinition&, SeriesState& state, ChipJackpots& pools,
                                        SpinOutcome& out) const {
    // Series open from paid spins only: the free spins' chips show but hold nothing.
    if (out.Played == SpinOutcome::Kind::Base) feature_.AfterSpin(state, pools, out);
}

void MachineRules_Dadivaruva::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    feature_.WriteRoom(state, Shared::Cells, reply);
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Dadivaruva() {
    return {.Code = 38,
            .Rules = Made<MachineRules_Dadivaruva>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = {"dadivaruvaJackpot", 4, PoolReplies::Plain<ProtoMessage::DadivaruvaJackpot>}};
}
}  // namespace slotmaths

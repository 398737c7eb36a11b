/*
 * Plays wild columns and pays a pool for the number a spin newly makes. ShapeWindow covers the
 * reels first; AfterSpin then reads the columns back from the outcome's window and compares them
 * with the series' sticky list. That list is the only state kept between spins, and only free
 * spins use it.
 */
#include "tools/gameserver/maths/MachineRules_Reridovi.h"

#include "slotdef/Rules_Reridovi.h"
#include "tools/gameserver/maths/ChipJackpots.h"
#include "tools/gameserver/maths/HoldAndSpin.h"
#include "tools/gameserver/maths/SlotMachine.h"

namespace slotmaths {

using Shared = slotdef::Rules_Reridovi;

void MachineRules_Reridovi::ShapeWindow(const MachineDefinition&, Grid& window, SeriesState& state, bool inFree) const {
    // The standing columns of the free spins and the reels the drawn window shows the wild on.
    Shared::Cover(window, Shared::ColumnReels(window));
    if (inFree) Shared::Cover(window, state.Sticky);
}

void MachineRules_Reridovi::AfterSpin(const MachineDefinition&, SeriesState& state, ChipJackpots& pools,
                                      SpinOutcome& out) const {
    const bool inFree = out.Played == SpinOutcome::Kind::Free;
    const auto columns = Shared::ColumnReels(out.Window);
    // Must run before the sticky list is replaced, or no column would count as new. With reel 1
    // standing and reels 0 to 4 now wild, four are new. A spin outside free spins compares with an
    // empty list, so all its columns count.
    const auto made = Shared::NewColumns(columns, inFree ? state.Sticky : std::vector<std::int32_t>{});
    // Replaces the list rather than adding to it, which keeps the standing columns only because
    // ShapeWindow has covered them again. It comes before the return below, so columns that win no
    // pool are stored too.
    if (inFree) state.Sticky = columns;
    const auto type = Shared::JackpotOf(made.size());
    if (!type) return;
    ProtoMessage::JackpotResult& paid = out.Jackpots.emplace_back();
    paid.type = *type;
    paid.value = pools.Pay(*type, out.Bet);
    paid.index = -1;
    out.Win += paid.value;
}

int MachineRules_Reridovi::JackpotTiers() const { return Shared::Tiers; }

std::string MachineRules_Reridovi::JackpotCommand() const { return Shared::PoolCommand; }

void MachineRules_Reridovi::WriteRoom(const SeriesState&, ProtoMessage::JoinRoomResp& reply) const {
    HoldAndSpin::WritePools(reply);
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Reridovi() {
    return {.Code = 35,
            .Rules = Made<MachineRules_Reridovi>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = {"reriDoviJackpot", 2, PoolReplies::Plain<ProtoMessage::ReriDoviJackpot>}};
}
}  // namespace slotmaths

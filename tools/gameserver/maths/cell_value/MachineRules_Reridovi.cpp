/*
 * Plays the wild columns and pays a pool for the columns a spin newly makes. ShapeWindow covers
 * the reels first, so AfterSpin finds drawn and standing columns together in the spin's window and
 * takes the standing ones off to get the new ones. The sticky list links one free spin to the
 * next. The odds functions serve pools that reckon with the mean of a draw rather than its result.
 */
#include "tools/gameserver/maths/cell_value/MachineRules_Reridovi.h"

#include <algorithm>

#include "slotdef/cell_value/Rules_Reridovi.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/features/HoldAndSpin.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

using Shared = slotdef::Rules_Reridovi;

void MachineRules_Reridovi::ShapeWindow(const MachineDefinition&, Grid& window, SeriesState& state, bool inFree) const {
    // The standing columns of the free spins and the reels the drawn window shows the wild on.
    Shared::Cover(window, Shared::ColumnReels(window));
    // In a base spin the sticky list is left aside, whatever it holds.
    if (inFree) Shared::Cover(window, state.Sticky);
}

// With column 1 standing and columns 1 and 3 on the window, one column is new, and the pool is
// looked up for a count of 1.
void MachineRules_Reridovi::AfterSpin(const MachineDefinition& definition, SeriesState& state, ChipJackpots& pools,
                                      SpinOutcome& out) const {
    const bool inFree = out.Played == SpinOutcome::Kind::Free;
    const auto columns = Shared::ColumnReels(out.Window);
    // Copied before the sticky list is overwritten, since both the count of new columns and the
    // odds below need the earlier one; a base spin counts all its columns as new.
    const std::vector<std::int32_t> standing = inFree ? state.Sticky : std::vector<std::int32_t>{};
    const auto made = Shared::NewColumns(columns, standing);
    if (inFree) state.Sticky = columns;
    const auto type = Shared::JackpotOf(made.size());
    const std::int64_t won = type ? pools.Pay(*type, out.Bet) : 0;
    // The columns made hang on the stops alone: pools that expect their draws' means hear the jackpot's over
    // every stop.
    if (pools.ExpectsChips()) {
        const auto odds = MadeOdds(Odds(definition)[inFree ? 1 : 0], standing);
        pools.ReckonDrawn(
            odds, 0,
            [&](std::size_t count) {
                const auto paying = Shared::JackpotOf(count);
                return paying ? pools.Pay(*paying, out.Bet) : std::int64_t{0};
            },
            won);
    }
    // Leaves after the reckoning, not before it: a spin without a jackpot must still report the
    // mean.
    if (!type) return;
    ProtoMessage::JackpotResult& paid = out.Jackpots.emplace_back();
    paid.type = *type;
    paid.value = won;
    paid.index = -1;
    out.Win += paid.value;
}

std::vector<double> MachineRules_Reridovi::ColumnOdds(const MachineDefinition& definition, bool freeDraw) {
    std::vector<double> odds;
    for (const auto& reel : definition.Reels) {
        const auto& drawn = freeDraw && definition.HasFreeStrips() ? reel.FreeStrip : reel.Strip;
        odds.push_back(SlotMachine::ShowingChance(drawn, drawn.size(), reel.Rows, Shared::WildSymbol));
    }
    return odds;
}

// Takes the reels as independent. Odds of 0.5 and 0.2 with none standing give {0.5, 0.5, 0} after
// the first reel and {0.4, 0.5, 0.1} after the second.
std::vector<double> MachineRules_Reridovi::MadeOdds(const std::vector<double>& odds,
                                                    const std::vector<std::int32_t>& standing) {
    // Reel by reel, the chances of each count made so far.
    std::vector<double> made(odds.size() + 1, 0.0);
    made[0] = 1.0;
    for (std::size_t reel = 0; reel < odds.size(); ++reel) {
        if (std::find(standing.begin(), standing.end(), static_cast<std::int32_t>(reel)) != standing.end()) continue;
        // Counts down so that made[count - 1] still holds the chance before this reel; counting up
        // would let one reel make several columns.
        for (std::size_t count = reel + 1; count > 0; --count)
            made[count] = made[count] * (1.0 - odds[reel]) + made[count - 1] * odds[reel];
        // Comes last because the step for a count of 1 needs the old value.
        made[0] *= 1.0 - odds[reel];
    }
    return made;
}

// The first call's definition sets the odds for later calls too, so a rules object must stay with
// one definition.
const std::array<std::vector<double>, 2>& MachineRules_Reridovi::Odds(const MachineDefinition& definition) const {
    return odds_.Get([&] {
        return std::array<std::vector<double>, 2>{ColumnOdds(definition, false), ColumnOdds(definition, true)};
    });
}

int MachineRules_Reridovi::JackpotTiers() const { return Shared::Tiers; }

std::string MachineRules_Reridovi::JackpotCommand() const { return Shared::PoolCommand; }

void MachineRules_Reridovi::WriteRoom(const SeriesState&, ProtoMessage::JoinRoomResp& reply) const {
    HoldAndSpin::WritePools(reply);
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Reridovi() {
    return {.Code = slotdef::Rules_Reridovi::Code,
            .Rules = Made<MachineRules_Reridovi>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = PoolCommand::Of(slotdef::Rules_Reridovi::JackpotPools,
                                     PoolReplies::Plain<ProtoMessage::ReriDoviJackpot>)};
}
}  // namespace slotmaths

/*
 * Plays free spins on strips whose placeholders are turned into a drawn symbol or wild, and pays
 * line jackpots through tagged cells of one reel. SpinStrips reads the turn held in the series'
 * extension before the spin; AfterSpin then replaces it with the turn for the next one and appends
 * the new fire cells. The two reply writers read that same extension, so its layout binds them
 * all.
 */
#include "tools/gameserver/maths/cell_value/MachineRules_Rozivozazaz.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/engine/PoolRecord.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

namespace {

// The extension's leading numbers taken by the turn; the fire cells start at this index.
constexpr std::size_t TurnFields = 2;

// Null when no valid turn is held, which leaves the reply's record empty.
std::shared_ptr<ProtoMessage::RozivoZazazRandomInfo> TurnRecord(const SeriesState& state) {
    const auto turn = MachineRules_Rozivozazaz::NextTurn(state);
    if (!turn) return nullptr;
    auto info = std::make_shared<ProtoMessage::RozivoZazazRandomInfo>();
    info->wild_strip = turn->WildStrip;
    info->random_element = turn->RandomElement;
    return info;
}

}  // namespace

// Puts the placeholder's drawn symbols and wild on its windows.
MachineRules_Rozivozazaz::MachineRules_Rozivozazaz()
    : MachineRules(PlayParts::Placing(PlayParts::Ids(1, Shared::LastPlainId, {Shared::WildId}))) {}

// None for an extension too short to hold a turn.
std::optional<MachineRules_Rozivozazaz::Turn> MachineRules_Rozivozazaz::NextTurn(const SeriesState& state) {
    if (state.Extension.size() < TurnFields) return std::nullopt;
    const auto reel = static_cast<std::int32_t>(state.Extension[0]);
    const auto element = static_cast<std::int32_t>(state.Extension[1]);
    // A stored turn outside the draw's range is no turn.
    if (!Shared::IsDrawnReel(reel) || !Shared::IsDrawnElement(element)) return std::nullopt;
    return Turn{reel, element};
}

std::vector<std::int32_t> MachineRules_Rozivozazaz::FireCells(const SeriesState& state) {
    std::vector<std::int32_t> cells;
    for (std::size_t i = TurnFields; i < state.Extension.size(); ++i)
        cells.push_back(static_cast<std::int32_t>(state.Extension[i]));
    return cells;
}

// Takes two draws, the reel before the symbol; swapping them changes what a given random sequence
// plays.
MachineRules_Rozivozazaz::Turn MachineRules_Rozivozazaz::DrawTurn(SpinRandom& random) {
    Turn turn;
    turn.WildStrip = Shared::FirstDrawnReel +
                     static_cast<std::int32_t>(random.Below(Shared::LastDrawnReel - Shared::FirstDrawnReel + 1));
    turn.RandomElement = 1 + static_cast<std::int32_t>(random.Below(Shared::LastPlainId));
    return turn;
}

// Takes each weight off the draw until the rest falls within one. With weights of 70, 20 and 10, a
// draw of 75 leaves 5 after the first pool and wins pool 1. A draw at or beyond the sum falls back
// to pool 0.
std::int32_t MachineRules_Rozivozazaz::PoolOf(std::uint32_t drawn) {
    for (std::size_t pool = 0; pool < Shared::PoolWeights.size(); ++pool) {
        if (drawn < Shared::PoolWeights[pool]) return static_cast<std::int32_t>(pool);
        drawn -= Shared::PoolWeights[pool];
    }
    return 0;
}

bool MachineRules_Rozivozazaz::SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree,
                                          bool freeStrips, Strips& strips) const {
    // Returning false leaves `strips` as it was passed in.
    if (!inFree || !freeStrips) return false;
    const auto turn = NextTurn(state);
    strips.resize(definition.Reels.size());
    for (std::size_t reel = 0; reel < strips.size(); ++reel) {
        auto& strip = strips[reel];
        // A fresh copy each time: the replacement below must not reach the definition, whose
        // placeholders the next turn needs again.
        strip = definition.Reels[reel].FreeStrip;
        const auto reelIndex = static_cast<int>(reel);
        // Without a turn the placeholders play as the wild, as the client shows them.
        const std::int32_t as =
            turn ? Shared::PlaceholderAs(reelIndex, turn->WildStrip, turn->RandomElement) : Shared::WildId;
        std::replace(strip.begin(), strip.end(), Shared::PlaceholderId, as);
    }
    return true;
}

void MachineRules_Rozivozazaz::AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                         ChipJackpots& pools, SpinOutcome& out) const {
    const Grid& window = out.Window;
    const Turn next = DrawTurn(random);
    // Assigning also drops the last spin's fire cells. It happens before the window is checked, so
    // a turn is held even when the window has another number of reels and no tags are drawn.
    state.Extension.assign({next.WildStrip, next.RandomElement});
    if (window.Reels != Shared::Reels) return;
    const int rows = std::min(window.Rows, Shared::Rows);
    std::array<bool, Shared::Rows> tagged{};
    for (int row = 0; row < rows; ++row) {
        const std::int32_t id = window.At(Shared::FireReel, row);
        // Scatters and empty cells are passed over without using a draw.
        if (id == Shared::ScatterId || id == Grid::NoSymbol) continue;
        const std::uint32_t chance = id == Shared::WildId ? Shared::WildFireChancePerMille : Shared::FireChancePerMille;
        // A chance of 25 tags on draws 0 to 24, which is 2.5 percent.
        if (random.Below(1000) >= chance) continue;
        tagged[static_cast<std::size_t>(row)] = true;
        // Cells are numbered row by row: on five reels, reel index 2 in row 1 would be cell 7.
        state.Extension.push_back(Shared::FireReel + Shared::Reels * row);
    }
    const std::uint32_t weights = std::accumulate(Shared::PoolWeights.begin(), Shared::PoolWeights.end(), 0u);
    for (const auto& win : out.Pays.Lines) {
        // A jackpot needs a win across all the reels on a listed pay line.
        if (win.Count < Shared::Reels || win.Line < 0 || static_cast<std::size_t>(win.Line) >= definition.Lines.size())
            continue;
        const auto& line = definition.Lines[static_cast<std::size_t>(win.Line)];
        if (line.size() <= static_cast<std::size_t>(Shared::FireReel)) continue;
        const int row = line[static_cast<std::size_t>(Shared::FireReel)];
        if (row < 0 || row >= rows || !tagged[static_cast<std::size_t>(row)]) continue;
        // Each qualifying line draws for itself, so several lines through one tagged cell can each
        // win a pool.
        const std::int32_t pool = PoolOf(random.Below(weights));
        ProtoMessage::JackpotResult won;
        won.type = Shared::TierOfPool(pool);
        won.value = pools.Pay(pool, out.Bet);
        pools.ReckonDrawn(Shared::PoolWeights, 0,
                          [&](std::size_t p) { return pools.Pay(static_cast<std::int32_t>(p), out.Bet); }, won.value);
        won.index = Shared::JackpotLineOf(win.Line);
        // Checked after the reckoning, so a draw that pays nothing still counts in the mean but is
        // not listed.
        if (won.value <= 0) continue;
        out.Jackpots.push_back(won);
    }
}

void MachineRules_Rozivozazaz::WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const {
    reply.golden_peach_random_info = TurnRecord(after);
    reply.fire_indexes = FireCells(after);
}

// The held turn is listed without the last spin's fire cells; the pools' record is built from the
// reply itself.
void MachineRules_Rozivozazaz::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    reply.golden_peach_random_info = TurnRecord(state);
    reply.zoredi_jackpot_info.push_back(PoolRecord(reply));
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Rozivozazaz() {
    return {.Code = slotdef::Rules_Rozivozazaz::Code,
            .Rules = Made<MachineRules_Rozivozazaz>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = PoolCommand::Of(slotdef::Rules_Rozivozazaz::JackpotPools,
                                     PoolReplies::Plain<ProtoMessage::RozivoZazazJackpot>)};
}
}  // namespace slotmaths

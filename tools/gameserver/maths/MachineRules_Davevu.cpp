/*
 * Runs the changing reel heights and the tile pick that chooses the free spins' type. AfterSpin
 * counts a base-game trigger and deals a board, Turn uncovers its tiles, and the winner lands in
 * the state's FeatureMode, from which ResolveSeriesWindow takes the heights in free spins. Between
 * calls the count, board and picks live in the state's extension, which Kept packs and unpacks.
 * StartFreeSpins and SimulateChoice both settle an open pick through SettledType.
 */
#include "tools/gameserver/maths/MachineRules_Davevu.h"

#include <algorithm>
#include <numeric>

#include "protocol/ProtoLoader.h"
#include "tools/gameserver/maths/SlotMachine.h"

namespace slotmaths {

namespace {

using Rules = MachineRules_Davevu;
using Shared = slotdef::Rules_Davevu;

// Returns the index of the drawn weight; the weights must add up to more than 0. With 30, 25, 20,
// 12, 8, 5 a draw of 60 leaves 30, then 5, which is below 20, so the index is 2.
template <std::size_t N>
std::size_t Weighted(const std::array<std::uint32_t, N>& weights, SpinRandom& random) {
    std::uint32_t sum = 0;
    for (const auto w : weights) sum += w;
    std::uint32_t r = random.Below(sum);
    for (std::size_t k = 0; k < N; ++k) {
        if (r < weights[k]) return k;
        r -= weights[k];
    }
    return N - 1;
}

}  // namespace

// The order is the count, then the tiles, then the picks in the order they were turned. Without a
// board the count stands alone and any picks are dropped. Of relies on this layout.
std::vector<std::int64_t> Rules::Kept::Saved() const {
    std::vector<std::int64_t> numbers{Triggers};
    if (Board.empty()) return numbers;
    numbers.insert(numbers.end(), Board.begin(), Board.end());
    numbers.insert(numbers.end(), Picked.begin(), Picked.end());
    return numbers;
}

// The count is checked first and survives a bad remainder: a tile or pick out of range, or a pick
// repeated, drops board and picks but keeps the triggers. A list too short for a whole board reads
// as a count alone.
Rules::Kept Rules::Kept::Of(const std::vector<std::int64_t>& n) {
    Kept kept;
    if (n.empty() || n[0] < 0 || n[0] > Shared::SuperLimit) return kept;
    kept.Triggers = static_cast<std::int32_t>(n[0]);
    constexpr auto tiles = static_cast<std::size_t>(Shared::Tiles);
    if (n.size() < 1 + tiles) return kept;
    for (std::size_t k = 1; k <= tiles; ++k) {
        if (n[k] < Shared::WildTile || n[k] > Shared::Types) return Kept{kept.Triggers, {}, {}};
        kept.Board.push_back(static_cast<std::int32_t>(n[k]));
    }
    for (std::size_t k = 1 + tiles; k < n.size(); ++k) {
        const auto index = static_cast<std::int32_t>(n[k]);
        // The range is tested on the 64-bit number, so a large value cannot pass by being narrowed
        // to a valid index.
        if (n[k] < 0 || n[k] >= Shared::Tiles ||
            std::find(kept.Picked.begin(), kept.Picked.end(), index) != kept.Picked.end())
            return Kept{kept.Triggers, {}, {}};
        kept.Picked.push_back(index);
    }
    return kept;
}

std::vector<std::int32_t> Rules::DealBoard(SpinRandom& random) {
    // The drawn index starts at 0 and the types at 1.
    const auto won = static_cast<std::int32_t>(Weighted(TypeWeights, random)) + 1;
    std::vector<std::int32_t> board(Shared::Matches, won);
    board.push_back(Shared::WildTile);
    // The other five types twice each, two of them (drawn) once: eight tiles.
    std::vector<std::int32_t> others;
    for (std::int32_t type = 1; type <= Shared::Types; ++type)
        if (type != won) others.push_back(type);
    const auto once = random.Below(static_cast<std::uint32_t>(others.size()));
    // Drawn from one place fewer and moved past the first, so the two differ: with once at 2, a
    // draw of 2 becomes 3 and a draw of 1 stays 1.
    auto twice = random.Below(static_cast<std::uint32_t>(others.size() - 1));
    if (twice >= once) ++twice;
    for (std::size_t k = 0; k < others.size(); ++k) {
        board.push_back(others[k]);
        if (k != once && k != twice) board.push_back(others[k]);
    }
    // Shuffles from the end, swapping each tile with one at or before its own place, so that the
    // position tells nothing about the type.
    for (std::size_t k = board.size() - 1; k > 0; --k)
        std::swap(board[k], board[random.Below(static_cast<std::uint32_t>(k + 1))]);
    return board;
}

// Both refusals come before any write, so a refused turn leaves the state as it was. A winner sets
// the type and closes the board, after which the extension holds the count alone.
std::int32_t Rules::Turn(std::int32_t index, SeriesState& state) {
    auto kept = Kept::Of(state.Extension);
    if (kept.Board.empty() || !AwaitsType(state)) throw FeatureRefused("no free-spin pick waits");
    if (index < 0 || index >= Shared::Tiles ||
        std::find(kept.Picked.begin(), kept.Picked.end(), index) != kept.Picked.end())
        throw FeatureRefused("tile " + std::to_string(index) + " cannot be turned");
    kept.Picked.push_back(index);
    const std::int32_t winner = Shared::PickWinner(kept.Board, kept.Picked);
    if (winner > 0) {
        state.FeatureMode = winner;
        kept.Board.clear();
        kept.Picked.clear();
    }
    state.Extension = kept.Saved();
    return winner;
}

std::optional<std::int32_t> Rules::SettledType(SeriesState& state, SpinRandom* random) {
    if (!AwaitsType(state)) return std::nullopt;
    auto kept = Kept::Of(state.Extension);
    // With no board to play, a full count means the super free spins, and a lower count falls back
    // to type 1.
    if (kept.Board.empty()) return kept.Triggers >= Shared::SuperLimit ? Shared::SuperType : 1;
    // The tiles still to turn: in order, or at random for the simulated player.
    std::vector<std::int32_t> left;
    for (std::int32_t index = 0; index < Shared::Tiles; ++index)
        if (std::find(kept.Picked.begin(), kept.Picked.end(), index) == kept.Picked.end()) left.push_back(index);
    if (random != nullptr) {
        for (std::size_t k = left.size(); k > 1; --k)
            std::swap(left[k - 1], left[random->Below(static_cast<std::uint32_t>(k))]);
    }
    for (const auto index : left) {
        // Turn saves the state after each tile, so the list made beforehand stays right: it loses
        // just the tile turned. Tiles left after the winner are not turned.
        const auto winner = Turn(index, state);
        if (winner > 0) return winner;
    }
    // A board that gives no winner (not one the server deals) plays the first type.
    state.Extension = Kept{kept.Triggers, {}, {}}.Saved();
    return 1;
}

void Rules::ResolveSeriesWindow(const MachineDefinition&, const SeriesState& state, Grid& window, bool inFree,
                                SpinRandom& random) const {
    // A grid of another size is left untouched, since the heights fit this layout alone.
    if (window.Reels != Shared::Reels || window.Rows != Shared::Rows) return;
    std::vector<std::int32_t> heights = inFree ? Shared::HeightsOfType(state.FeatureMode) : std::vector<std::int32_t>{};
    // Base spins arrive here without heights and draw one per reel, and so does a free spin whose
    // type has no fixed layout. Index 0 of the weights stands for the minimum height.
    if (heights.empty()) {
        for (int reel = 0; reel < Shared::Reels; ++reel)
            heights.push_back(Shared::MinHeight + static_cast<std::int32_t>(Weighted(Shared::HeightWeights, random)));
    }
    for (int reel = 0; reel < Shared::Reels; ++reel) {
        for (int row = 0; row < Shared::Rows; ++row) {
            if (!Shared::Shows(heights[static_cast<std::size_t>(reel)], row)) window.At(reel, row) = Grid::NoSymbol;
        }
    }
}

void Rules::AfterSpin(const MachineDefinition&, SeriesState& state, SpinRandom& random, ChipJackpots&,
                      SpinOutcome& out) const {
    if (out.Played != SpinOutcome::Kind::Base) return;
    auto kept = Kept::Of(state.Extension);
    // The super free spins that filled the count have been played.
    if (kept.Triggers >= Shared::SuperLimit) kept.Triggers = 0;
    // A board still open from before does not outlive a base spin.
    kept.Board.clear();
    kept.Picked.clear();
    // The full count was emptied above, so a trigger on the spin right after the super free spins
    // counts as 1. The trigger that reaches the limit deals no board, which SettledType reads as
    // the super type.
    if (out.Pays.FreeSpins > 0) {
        ++kept.Triggers;
        if (kept.Triggers < Shared::SuperLimit) {
            kept.Board = DealBoard(random);
            out.StickyListed = kept.Board;
        }
    }
    state.Extension = kept.Saved();
}

// The requested type is ignored, because the board or the count decides. False means that no
// series was waiting for a type.
bool Rules::StartFreeSpins(const MachineDefinition&, std::int32_t, SeriesState& state, SpinRandom&) const {
    const auto type = SettledType(state, nullptr);
    if (!type) return false;
    // Turn has already stored a winner's type; this line is needed for the super type and the
    // fallback type, which SettledType merely returns.
    state.FeatureMode = *type;
    return true;
}

void Rules::SimulateChoice(const MachineDefinition&, SeriesState& state, SpinRandom& random) const {
    if (const auto type = SettledType(state, &random)) state.FeatureMode = *type;
}

void Rules::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    const auto kept = Kept::Of(state.Extension);
    // A count at the limit outside a series has had its super free spins.
    reply.pepper_count = kept.Triggers >= Shared::SuperLimit && !state.InSeries() ? 0 : kept.Triggers;
    if (AwaitsType(state) && !kept.Board.empty()) {
        reply.sticky_list = kept.Board;
        reply.panda_jkq = kept.Picked;
    } else {
        reply.sticky_list.clear();
        reply.panda_jkq.clear();
    }
}

MachineRules::FeatureAnswer Rules::Feature(const FeatureCall& call, const MachineDefinition&,
                                           SeriesState& state) const {
    if (call.Command != Shared::PickCommand) throw FeatureRefused("not a feature of this machine: " + call.Command);
    const auto request = ProtoLoader::DeserializeObject<ProtoMessage::CommonInteger>(call.Request);
    auto reply = std::make_shared<ProtoMessage::CommonInteger>();
    // The reply is 0 while the pick goes on and the winning type once it is decided. A refusal
    // thrown by Turn passes on to the caller.
    reply->value = Turn(request->value, state);
    FeatureAnswer answer;
    answer.Reply = reply;
    answer.NotStored = "free-spin pick not stored";
    return answer;
}

}  // namespace slotmaths

/*
 * Plays one machine's spins and the tile pick that settles the type of its free spins. A window is
 * first cut to its reel heights and its mystery symbols get their face; once the spin is paid,
 * AfterSpin adds a jackpot, draws the next face and may deal a board. Turn then takes that board
 * tile by tile, called by a player's request or by SettledType, which finishes an open pick by
 * itself. The rules object holds no series data: what lasts between calls travels in the series
 * state, its extension read through Kept::Of and written back through Kept::Saved.
 */
#include "tools/gameserver/maths/wheel/MachineRules_Davevu.h"

#include <algorithm>
#include <numeric>

#include "protocol/ProtoLoader.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

namespace {

using Rules = MachineRules_Davevu;
using Shared = slotdef::Rules_Davevu;

// Draws an index in proportion to its weight by taking each weight off the draw until the rest
// falls inside one. With TypeWeights (sum 100) a draw of 60 leaves 30 after the first weight and 5
// after the second, which is below 20, so index 2 comes out: type 3.
template <std::size_t N>
std::size_t Weighted(const std::array<std::uint32_t, N>& weights, SpinRandom& random) {
    std::uint32_t sum = 0;
    for (const auto w : weights) sum += w;
    std::uint32_t r = random.Below(sum);
    for (std::size_t k = 0; k < N; ++k) {
        if (r < weights[k]) return k;
        r -= weights[k];
    }
    // A draw below the sum has already returned inside the loop.
    return N - 1;
}

}  // namespace

// Puts the mystery symbol's faces on its windows.
MachineRules_Davevu::MachineRules_Davevu()
    : MachineRules(PlayParts::Placing(PlayParts::Ids(1, static_cast<std::int32_t>(MysteryFaces.size())))) {}

// The counter starts at slot 0, the front of the extension, so Kept has to keep its numbers first
// and hand them on as they were.
const SuperFreeSpins& Rules::Super() {
    static const SuperFreeSpins super(
        {.Triggers = Shared::SuperLimit, .PlainMode = 0, .SuperMode = Shared::SuperType, .Slot = 0});
    return super;
}

namespace {

// Layout of the extension: the counter's numbers, the face, then the board's tiles and the tiles
// turned. Series already stored are read by these positions.
constexpr std::size_t FaceAt = SuperFreeSpins::SlotCount;
constexpr std::size_t BoardAt = FaceAt + 1;

}  // namespace

std::vector<std::int64_t> Rules::Kept::Saved() const {
    std::vector<std::int64_t> numbers(Counter.begin(), Counter.end());
    numbers.push_back(Face);
    // Without a board the turned tiles are dropped too. With one they need no length of their own,
    // as the board has a fixed size and they run to the end.
    if (Board.empty()) return numbers;
    numbers.insert(numbers.end(), Board.begin(), Board.end());
    numbers.insert(numbers.end(), Picked.begin(), Picked.end());
    return numbers;
}

Rules::Kept Rules::Kept::Of(const std::vector<std::int64_t>& n) {
    Kept kept;
    // The size is tested first, so the reads after it stay in bounds. A number out of range here
    // gives up the counter and the face together.
    if (n.size() < BoardAt || n[0] < 0 || n[0] > Shared::SuperLimit || n[1] < 0 || n[2] < 0 || n[3] < 0 ||
        n[FaceAt] < 0 || n[FaceAt] > static_cast<std::int64_t>(MysteryFaces.size()))
        return kept;
    std::copy(n.begin(), n.begin() + static_cast<std::ptrdiff_t>(FaceAt), kept.Counter.begin());
    kept.Face = static_cast<std::int32_t>(n[FaceAt]);
    // From here on a bad number costs only the pick: the counter and the face already read are
    // returned without it.
    const Kept plain = kept;
    constexpr auto tiles = static_cast<std::size_t>(Shared::Tiles);
    if (n.size() < BoardAt + tiles) return kept;
    for (std::size_t k = BoardAt; k < BoardAt + tiles; ++k) {
        if (n[k] < Shared::WildTile || n[k] > Shared::Types) return plain;
        kept.Board.push_back(static_cast<std::int32_t>(n[k]));
    }
    for (std::size_t k = BoardAt + tiles; k < n.size(); ++k) {
        const auto index = static_cast<std::int32_t>(n[k]);
        // The range is tested on the 64-bit number, not on the narrowed index, so a huge value
        // cannot pass as a tile. A tile listed twice is refused, as Turn never stores one twice.
        if (n[k] < 0 || n[k] >= Shared::Tiles ||
            std::find(kept.Picked.begin(), kept.Picked.end(), index) != kept.Picked.end())
            return plain;
        kept.Picked.push_back(index);
    }
    return kept;
}

// Index 0 is symbol 1, so the result is never 0, the value that stands for no face drawn yet.
std::int32_t Rules::DrawFace(SpinRandom& random) {
    return static_cast<std::int32_t>(Weighted(MysteryFaces, random)) + 1;
}

std::int32_t Rules::JackpotSymbols(const Grid& window) {
    return static_cast<std::int32_t>(std::count(window.Cells.begin(), window.Cells.end(), Shared::JackpotSymbol));
}

// The winning type is settled by weight before the tiles are laid, and the shuffle decides only
// when it shows. The board must come to Shared::Tiles tiles, the number Kept::Of reads back.
std::vector<std::int32_t> Rules::DealBoard(SpinRandom& random) {
    const auto won = static_cast<std::int32_t>(Weighted(TypeWeights, random)) + 1;
    std::vector<std::int32_t> board(Shared::Matches, won);
    board.push_back(Shared::WildTile);
    // The other five types twice each, two of them (drawn) once: eight tiles.
    std::vector<std::int32_t> others;
    for (std::int32_t type = 1; type <= Shared::Types; ++type)
        if (type != won) others.push_back(type);
    const auto once = random.Below(static_cast<std::uint32_t>(others.size()));
    // Two different positions without drawing again: the second draw has one choice fewer and
    // steps over the first. With once at 2, a draw of 2 becomes 3 and a draw of 1 stays 1.
    auto twice = random.Below(static_cast<std::uint32_t>(others.size() - 1));
    if (twice >= once) ++twice;
    for (std::size_t k = 0; k < others.size(); ++k) {
        board.push_back(others[k]);
        if (k != once && k != twice) board.push_back(others[k]);
    }
    for (std::size_t k = board.size() - 1; k > 0; --k)
        std::swap(board[k], board[random.Below(static_cast<std::uint32_t>(k + 1))]);
    return board;
}

// Both refusals come before any change, so a refused turn leaves the state as it was.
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
        // Dropping the board closes the pick: a further turn finds none and is refused.
        kept.Board.clear();
        kept.Picked.clear();
    }
    state.Extension = kept.Saved();
    return winner;
}

// Without `random` the tiles are turned in order, with it in shuffled order. The result is empty
// when no type is awaited, and 1 when one is awaited but no board is stored.
std::optional<std::int32_t> Rules::SettledType(SeriesState& state, SpinRandom* random) {
    if (!AwaitsType(state)) return std::nullopt;
    auto kept = Kept::Of(state.Extension);
    if (kept.Board.empty()) return 1;
    // The tiles still to turn: in order, or at random for the simulated player.
    std::vector<std::int32_t> left;
    for (std::int32_t index = 0; index < Shared::Tiles; ++index)
        if (std::find(kept.Picked.begin(), kept.Picked.end(), index) == kept.Picked.end()) left.push_back(index);
    if (random != nullptr) {
        for (std::size_t k = left.size(); k > 1; --k)
            std::swap(left[k - 1], left[random->Below(static_cast<std::uint32_t>(k))]);
    }
    // Turn reads and saves the extension itself at each step, so `kept` here falls behind while
    // the loop runs.
    for (const auto index : left) {
        const auto winner = Turn(index, state);
        if (winner > 0) return winner;
    }
    // A board that gives no winner (not one the server deals) plays the first type.
    kept.Board.clear();
    kept.Picked.clear();
    // The turns changed only the picked tiles, so the counter and face in the older copy are still
    // right to save.
    state.Extension = kept.Saved();
    return 1;
}

void Rules::ResolveSeriesWindow(const MachineDefinition&, const SeriesState& state, Grid& window, bool inFree,
                                SpinRandom& random) const {
    if (window.Reels != Shared::Reels || window.Rows != Shared::Rows) return;
    // Free spins take the heights fixed by their type; an empty list, as in the base game, has
    // each reel draw its own.
    std::vector<std::int32_t> heights = inFree ? Shared::HeightsOfType(state.FeatureMode) : std::vector<std::int32_t>{};
    if (heights.empty()) {
        for (int reel = 0; reel < Shared::Reels; ++reel)
            heights.push_back(Shared::MinHeight + static_cast<std::int32_t>(Weighted(Shared::HeightWeights, random)));
    }
    // The mystery symbols show the face the last spin announced (the first spin draws its own).
    const std::int32_t kept = Kept::Of(state.Extension).Face;
    const std::int32_t face = kept > 0 ? kept : DrawFace(random);
    for (int reel = 0; reel < Shared::Reels; ++reel) {
        for (int row = 0; row < Shared::Rows; ++row) {
            auto& cell = window.At(reel, row);
            // Hiding comes first, so a mystery symbol on a hidden row becomes an empty cell and
            // never shows the face.
            if (!Shared::Shows(heights[static_cast<std::size_t>(reel)], row)) {
                cell = Grid::NoSymbol;
            } else if (cell == Shared::Mystery) {
                cell = face;
            }
        }
    }
}

void Rules::AfterSpin(const MachineDefinition&, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                      SpinOutcome& out) const {
    const std::int32_t symbols = JackpotSymbols(out.Window);
    if (const std::int32_t pool = Shared::PoolOf(symbols); pool >= 0) {
        ProtoMessage::JackpotResult& won = out.Jackpots.emplace_back();
        won.type = pool;
        won.value = pools.Pay(pool, out.Bet);
        won.index = symbols;
        out.Win += won.value;
    }
    auto kept = Kept::Of(state.Extension);
    // Drawn after every spin, free ones included, once the window has used the previous face.
    kept.Face = DrawFace(random);
    if (out.Played == SpinOutcome::Kind::Base) {
        kept.Board.clear();
        kept.Picked.clear();
        // A trigger short of the count deals the pick's board; the one that completes it opens the super free
        // spins (OpenFreeSpins).
        if (out.Pays.FreeSpins > 0 && Super().Shown(state) + 1 < Shared::SuperLimit) {
            // The test adds 1 for the trigger just won: were the limit 10, a count of 8 would
            // still deal a board and 9 would not.
            kept.Board = DealBoard(random);
            out.StickyListed = kept.Board;
        }
    }
    // Saved before Settle, because `kept` holds the counter as read earlier: saving afterwards
    // would undo whatever Settle changes in it.
    state.Extension = kept.Saved();
    if (out.Played == SpinOutcome::Kind::Base) Super().Settle(state);
}

std::int32_t Rules::OpenFreeSpins(const MachineDefinition& definition, const Grid&, SeriesState& state) const {
    return Super().Award(state, definition.BetUnit());
}

void Rules::WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const {
    // AfterSpin has already replaced the face in this state, so this is the coming spin's, not the
    // one just shown.
    if (const auto face = Kept::Of(after.Extension).Face; face > 0) reply.rand_element = {face};
    if (reply.free_spin_num > 0 && Super().JustWon(after))
        reply.average_bet = static_cast<std::int32_t>(Super().AverageBet(after));
}

// The requested type is not used: the board alone decides. False means no type was awaited, and
// the state is then unchanged.
bool Rules::StartFreeSpins(const MachineDefinition&, std::int32_t, SeriesState& state, SpinRandom&) const {
    const auto type = SettledType(state, nullptr);
    if (!type) return false;
    state.FeatureMode = *type;
    return true;
}

void Rules::SimulateChoice(const MachineDefinition&, SeriesState& state, SpinRandom& random) const {
    if (const auto type = SettledType(state, &random)) state.FeatureMode = *type;
}

void Rules::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    const auto kept = Kept::Of(state.Extension);
    reply.pepper_count = Super().Shown(state);
    reply.mini_game_bet = Super().AverageBet(state);
    if (kept.Face > 0) reply.rand_element = {kept.Face};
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
    // The request carries a tile index and the reply the winning type, 0 while the pick goes on. A
    // refusal thrown by Turn passes through to the caller.
    reply->value = Turn(request->value, state);
    FeatureAnswer answer;
    answer.Reply = reply;
    answer.NotStored = "free-spin pick not stored";
    return answer;
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
// Machine 71 builds its entry from this one, so a change here reaches both machines.
MachineEntry MachineEntry_Davevu() {
    return {.Code = slotdef::Rules_Davevu::Code,
            .Rules = Made<MachineRules_Davevu>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = PoolCommand::Of(slotdef::Rules_Davevu::JackpotPools, PoolReplies::Diamond)};
}
}  // namespace slotmaths

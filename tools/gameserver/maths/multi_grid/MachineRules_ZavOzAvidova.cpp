/*
 * Plays a slot machine whose spins run on one or more grids, some with reels on which clovers turn
 * plain symbols wild. The end of each spin draws the next one's grid count, the clover reels of
 * each grid and a second theme to announce beside them, and packs them into the series' extension.
 * The next spin reads its grid count and clover reels from there, and the replies list the same
 * draw grid by grid. Which cells on a clover reel turn is decided only when the window is laid.
 * The second theme goes into the replies and changes no window here.
 */
#include "tools/gameserver/maths/multi_grid/MachineRules_ZavOzAvidova.h"

#include <algorithm>
#include <array>

#include "slotdef/multi_grid/Rules_ZavOzAvidova.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

namespace {

using Rules = slotdef::Rules_ZavOzAvidova;

// The series' extension: a kept flag, the next spin's grid count, each grid's clover reels as bits, then each grid's
// second theme (its symbol above SecondShift, its reels as bits below).
enum Field : std::size_t {
    KeptFlag,
    GridCount,
    CloverReels,
    // Every possible grid has its own slot, played or not. With four grids the clover reels take
    // slots 2 to 5 and the second themes 6 to 9, 10 numbers in all.
    SecondThemes = CloverReels + Rules::MaxGrids,
    Fields = SecondThemes + Rules::MaxGrids
};
// Theme 7 on reel 3 is stored as 7 * 65536 + 8 = 458760. The reels must stay below 16, or their
// bits would run into the theme.
constexpr int SecondShift = 16;
// A clover grid's second theme by weight: the premium symbols.
constexpr std::array<std::pair<std::int32_t, std::uint32_t>, 5> SecondThemeWeights = {
    {{6, 4}, {7, 3}, {8, 2}, {9, 1}, {10, 1}}};

// How many grids a spin plays, by weight (one to four), outside free spins and in them.
constexpr std::array<std::uint32_t, Rules::MaxGrids> BaseGrids = {600, 100, 100, 200};
// Both rows add up to 1000, so the weights read as per mille: a free spin plays a single grid 700
// times in 1000, a base spin 600 times.
constexpr std::array<std::uint32_t, Rules::MaxGrids> FreeGrids = {700, 100, 60, 140};
// Per mille of grids whose clovers fly in, and how many reels they cover, by weight (one, two, three).
constexpr std::uint32_t CloverChance = 220;
// The index drawn is one less than the count: one reel 5 times in 10, two 3 times and three twice.
constexpr std::array<std::uint32_t, 3> CloverReelCounts = {5, 3, 2};

// Returns an index, not a count. For BaseGrids a pick of 750 passes 600, leaving 150, then passes
// 100, leaving 50, and stops at index 2, which means three grids.
template <std::size_t N>
int Weighted(const std::array<std::uint32_t, N>& weights, SpinRandom& random) {
    std::uint32_t sum = 0;
    for (const auto w : weights) sum += w;
    std::uint32_t pick = random.Below(sum);
    for (std::size_t i = 0; i < N; ++i) {
        if (pick < weights[i]) return static_cast<int>(i);
        pick -= weights[i];
    }
    // The pick is below the sum, so the loop has returned by now; the last index only gives the
    // function a result on every path.
    return static_cast<int>(N) - 1;
}

// Bits and Reels undo each other for ascending reels below SeriesState::ExtensionReels: reels 0
// and 2 become 5 and come back as 0 and 2.
std::int64_t Bits(const std::vector<std::int32_t>& reels) {
    std::int64_t bits = 0;
    for (const auto reel : reels) bits |= std::int64_t{1} << reel;
    return bits;
}

std::vector<std::int32_t> Reels(std::int64_t bits) {
    std::vector<std::int32_t> reels;
    for (std::int32_t reel = 0; reel < SeriesState::ExtensionReels; ++reel)
        if ((bits >> reel) & 1) reels.push_back(reel);
    return reels;
}

// The clover reels of grid `grid` of the kept draw; none past its grids.
std::vector<std::int32_t> GridReels(const SeriesState& state, int grid) {
    const auto draw = MachineRules_ZavOzAvidova::Kept(state);
    // An empty list makes Lay do nothing, so a series without a draw, or a grid beyond it, plays
    // without clovers.
    if (!draw || grid < 0 || static_cast<std::size_t>(grid) >= draw->size()) return {};
    return (*draw)[static_cast<std::size_t>(grid)];
}

PlayParts GridParts() {
    PlayParts parts = PlayParts::Placing({Rules::CloverWild});
    // The count comes from the stored draw alone, whether in free spins or not, because AfterSpin
    // has already drawn it for the right kind of spin. A series without a draw plays one grid.
    parts.GridsPlayed = [](const SeriesState& state, bool) {
        const auto draw = MachineRules_ZavOzAvidova::Kept(state);
        return draw ? static_cast<int>(draw->size()) : 1;
    };
    parts.GridWindow = [](const MachineDefinition& definition, const SeriesState& state, int grid, bool, Grid& window,
                          SpinRandom& random) {
        MachineRules_ZavOzAvidova::Lay(definition, GridReels(state, grid), window, random);
    };
    return parts;
}

}  // namespace

MachineRules_ZavOzAvidova::MachineRules_ZavOzAvidova() : MachineRules(GridParts()) {}

std::optional<MachineRules_ZavOzAvidova::Draw> MachineRules_ZavOzAvidova::Kept(const SeriesState& state) {
    // Only the slots before the second themes are required here, so an extension that ends there
    // still gives its grids and clovers; KeptSeconds asks for the full length itself.
    if (state.Extension.size() < SecondThemes || state.Extension[KeptFlag] == 0) return std::nullopt;
    // The clamp keeps the loop inside the clover slots whatever count is stored: 0 reads as one
    // grid, and a count above the maximum as the maximum.
    const auto grids = std::clamp<std::int64_t>(state.Extension[GridCount], 1, Rules::MaxGrids);
    Draw draw;
    for (std::int64_t grid = 0; grid < grids; ++grid)
        draw.push_back(Reels(state.Extension[CloverReels + static_cast<std::size_t>(grid)]));
    return draw;
}

// An empty result means that no second themes are kept, and Written then leaves them out.
// Otherwise there is one entry for each grid of the draw, in the same order.
MachineRules_ZavOzAvidova::Seconds MachineRules_ZavOzAvidova::KeptSeconds(const SeriesState& state) {
    const auto draw = Kept(state);
    if (!draw || state.Extension.size() < Fields) return {};
    Seconds seconds;
    for (std::size_t grid = 0; grid < draw->size(); ++grid) {
        // The theme is what lies above the low 16 bits and the reels are those bits: 458760 gives
        // theme 7 and bits 8, which is reel 3.
        const std::int64_t kept = state.Extension[SecondThemes + grid];
        seconds.push_back(
            {static_cast<std::int32_t>(kept >> SecondShift), Reels(kept & ((std::int64_t{1} << SecondShift) - 1))});
    }
    return seconds;
}

MachineRules_ZavOzAvidova::Seconds MachineRules_ZavOzAvidova::SecondsDrawn(const Draw& draw, int reels,
                                                                           SpinRandom& random) {
    // The list has an entry for every grid from the start, so a grid without clovers keeps its
    // place and the indexes match the draw's.
    Seconds seconds(draw.size());
    for (std::size_t grid = 0; grid < draw.size(); ++grid) {
        const auto& covered = draw[grid];
        if (covered.empty()) continue;
        std::uint32_t sum = 0;
        for (const auto& [theme, weight] : SecondThemeWeights) sum += weight;
        std::uint32_t pick = random.Below(sum);
        Second& second = seconds[grid];
        for (const auto& [theme, weight] : SecondThemeWeights) {
            // The theme is set before the test, so the loop always leaves one chosen. The weights
            // add up to 11: a pick of 5 passes theme 6, leaving 1, and stops at theme 7.
            second.Theme = theme;
            if (pick < weight) break;
            pick -= weight;
        }
        // One reel the clovers leave free, if any.
        std::vector<std::int32_t> free;
        for (std::int32_t reel = 0; reel < reels; ++reel)
            if (std::find(covered.begin(), covered.end(), reel) == covered.end()) free.push_back(reel);
        // When the clovers cover every reel, the theme is kept without a reel. Drawn covers three
        // at most, so that takes a machine of three reels or fewer.
        if (!free.empty()) second.Reels.push_back(free[random.Below(static_cast<std::uint32_t>(free.size()))]);
    }
    return seconds;
}

// Each grid decides on its clovers separately, so one spin can mix grids with and without them. An
// empty list stands for a grid without clovers.
MachineRules_ZavOzAvidova::Draw MachineRules_ZavOzAvidova::Drawn(bool inFree, int reels, SpinRandom& random) {
    Draw draw(static_cast<std::size_t>(Weighted(inFree ? FreeGrids : BaseGrids, random) + 1));
    for (auto& covered : draw) {
        // Below(1000) gives 0 to 999, so 220 values in 1000 let the clovers in. Without reels the
        // first test ends the matter before a random number is used.
        if (reels < 1 || random.Below(1000) >= CloverChance) continue;
        // Taking the first reels of a shuffled list gives distinct reels, each equally likely.
        std::vector<std::int32_t> order(static_cast<std::size_t>(reels));
        for (int reel = 0; reel < reels; ++reel) order[static_cast<std::size_t>(reel)] = reel;
        for (int i = reels - 1; i > 0; --i)
            std::swap(order[static_cast<std::size_t>(i)], order[random.Below(static_cast<std::uint32_t>(i + 1))]);
        // The count is held to the number of reels, since the copy below would otherwise run past
        // the list.
        const int count = std::min(Weighted(CloverReelCounts, random) + 1, reels);
        covered.assign(order.begin(), order.begin() + count);
        // Ascending order is also what Reels gives back from the stored bits, so the list survives
        // storing unchanged.
        std::sort(covered.begin(), covered.end());
    }
    return draw;
}

// Each plain cell on a clover reel is drawn separately against CloverCellChance, so a reel may
// turn wholly, partly or not at all.
void MachineRules_ZavOzAvidova::Lay(const MachineDefinition& definition, const std::vector<std::int32_t>& reels,
                                    Grid& window, SpinRandom& random) {
    for (const auto reel : reels) {
        if (reel < 0 || reel >= window.Reels) continue;
        for (int row = 0; row < window.Rows; ++row) {
            auto& cell = window.At(reel, row);
            // Cells that are empty or hold a symbol of another type are left alone and use no
            // random number.
            if (cell == Grid::NoSymbol || definition.TypeOf(cell) != Plain) continue;
            if (random.Below(1000) < CloverCellChance) cell = Rules::CloverWild;
        }
    }
}

std::vector<std::shared_ptr<ProtoMessage::RudevIntusionResultResp>> MachineRules_ZavOzAvidova::Written(
    const std::optional<Draw>& draw, const Seconds& seconds) {
    std::vector<std::shared_ptr<ProtoMessage::RudevIntusionResultResp>> written;
    // Without a draw the list still has one empty record, for the one grid that is then played;
    // the list is as long as the number of grids.
    const Draw grids = draw ? *draw : Draw(1);
    for (std::size_t grid = 0; grid < grids.size(); ++grid) {
        auto record = std::make_shared<ProtoMessage::RudevIntusionResultResp>();
        if (!grids[grid].empty()) {
            record->first_theme = Rules::CloverWild;
            record->first_theme_reels = grids[grid];
            // The second list may be shorter than the draw, or empty, so its size is tested before
            // it is read. A theme below 1 counts as none.
            if (grid < seconds.size() && seconds[grid].Theme >= 1) {
                record->second_theme = seconds[grid].Theme;
                record->second_theme_reels = seconds[grid].Reels;
            }
        }
        written.push_back(std::move(record));
    }
    return written;
}

// This lays the first grid's clovers. GridWindow in GridParts does the same for whichever grid it
// is asked for.
void MachineRules_ZavOzAvidova::ResolveSeriesWindow(const MachineDefinition& definition, const SeriesState& state,
                                                    Grid& window, bool, SpinRandom& random) const {
    Lay(definition, GridReels(state, 0), window, random);
}

void MachineRules_ZavOzAvidova::AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                          ChipJackpots&, SpinOutcome& out) const {
    // The next spin's grids (the series moves on after this: a free spin follows while more than this one is left,
    // or when this spin has won some).
    const bool nextInFree = state.FreeLeft > 1 || out.Pays.FreeSpins > 0;
    // The draw comes before its second themes, which need to know the reels the clovers leave
    // free. Both use the definition's reel count, so they agree on which reels exist.
    const Draw draw = Drawn(nextInFree, definition.ReelCount(), random);
    const Seconds seconds = SecondsDrawn(draw, definition.ReelCount(), random);
    // Zeroing every slot first clears the previous draw, so grids the next spin does not play hold
    // no old clovers or themes.
    state.Extension.assign(Fields, 0);
    state.Extension[KeptFlag] = 1;
    state.Extension[GridCount] = static_cast<std::int64_t>(draw.size());
    for (std::size_t grid = 0; grid < draw.size(); ++grid) {
        // SecondsDrawn returns exactly one entry per grid of the draw, so one index serves both
        // lists.
        state.Extension[CloverReels + grid] = Bits(draw[grid]);
        state.Extension[SecondThemes + grid] =
            (static_cast<std::int64_t>(seconds[grid].Theme) << SecondShift) | Bits(seconds[grid].Reels);
    }
}

// The state already holds the next spin's draw, so the reply announces the grids still to come,
// not those just played.
void MachineRules_ZavOzAvidova::WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const {
    reply.rudev_intrusion_result_list = Written(Kept(after), KeptSeconds(after));
}

// The same stored draw is read on entering the room, so the grids listed are those the next spin
// will play.
void MachineRules_ZavOzAvidova::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    reply.rudev_intrusion_result_list = Written(Kept(state), KeptSeconds(state));
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_ZavOzAvidova() {
    // The code is taken from the rules' own constant and so cannot drift from them.
    return {.Code = slotdef::Rules_ZavOzAvidova::Code,
            .Rules = Made<MachineRules_ZavOzAvidova>,
            .Band = {.Spins = 4 * RtpBand::Spread}};
}
}  // namespace slotmaths

#include "tools/gameserver/maths/multi_grid/MachineRules_ZavOzAvidova.h"

#include <algorithm>
#include <array>

#include "slotdef/multi_grid/Rules_ZavOzAvidova.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

namespace {

using Rules = slotdef::Rules_ZavOzAvidova;

// The series' extension: a kept flag, the next spin's grid count, then each grid's clover reels as bits.
enum Field : std::size_t { KeptFlag, GridCount, CloverReels, Fields = CloverReels + Rules::MaxGrids };

// How many grids a spin plays, by weight (one to four), outside free spins and in them.
constexpr std::array<std::uint32_t, Rules::MaxGrids> BaseGrids = {600, 100, 100, 200};
constexpr std::array<std::uint32_t, Rules::MaxGrids> FreeGrids = {700, 100, 60, 140};
// Per mille of grids whose clovers fly in, and how many reels they cover, by weight (one, two, three).
constexpr std::uint32_t CloverChance = 220;
constexpr std::array<std::uint32_t, 3> CloverReelCounts = {5, 3, 2};

template <std::size_t N>
int Weighted(const std::array<std::uint32_t, N>& weights, SpinRandom& random) {
    std::uint32_t sum = 0;
    for (const auto w : weights) sum += w;
    std::uint32_t pick = random.Below(sum);
    for (std::size_t i = 0; i < N; ++i) {
        if (pick < weights[i]) return static_cast<int>(i);
        pick -= weights[i];
    }
    return static_cast<int>(N) - 1;
}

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
    if (!draw || grid < 0 || static_cast<std::size_t>(grid) >= draw->size()) return {};
    return (*draw)[static_cast<std::size_t>(grid)];
}

PlayParts GridParts() {
    PlayParts parts = PlayParts::Placing({Rules::CloverWild});
    parts.GridsPlayed = [](const SeriesState& state, bool) {
        const auto draw = MachineRules_ZavOzAvidova::Kept(state);
        return draw ? static_cast<int>(draw->size()) : 1;
    };
    parts.GridWindow = [](const MachineDefinition& definition, const SeriesState& state, int grid, bool,
                          Grid& window, SpinRandom& random) {
        MachineRules_ZavOzAvidova::Lay(definition, GridReels(state, grid), window, random);
    };
    return parts;
}

}  // namespace

MachineRules_ZavOzAvidova::MachineRules_ZavOzAvidova() : MachineRules(GridParts()) {}

std::optional<MachineRules_ZavOzAvidova::Draw> MachineRules_ZavOzAvidova::Kept(const SeriesState& state) {
    if (state.Extension.size() < Fields || state.Extension[KeptFlag] == 0) return std::nullopt;
    const auto grids = std::clamp<std::int64_t>(state.Extension[GridCount], 1, Rules::MaxGrids);
    Draw draw;
    for (std::int64_t grid = 0; grid < grids; ++grid)
        draw.push_back(Reels(state.Extension[CloverReels + static_cast<std::size_t>(grid)]));
    return draw;
}

MachineRules_ZavOzAvidova::Draw MachineRules_ZavOzAvidova::Drawn(bool inFree, int reels, SpinRandom& random) {
    Draw draw(static_cast<std::size_t>(Weighted(inFree ? FreeGrids : BaseGrids, random) + 1));
    for (auto& covered : draw) {
        if (reels < 1 || random.Below(1000) >= CloverChance) continue;
        std::vector<std::int32_t> order(static_cast<std::size_t>(reels));
        for (int reel = 0; reel < reels; ++reel) order[static_cast<std::size_t>(reel)] = reel;
        for (int i = reels - 1; i > 0; --i)
            std::swap(order[static_cast<std::size_t>(i)], order[random.Below(static_cast<std::uint32_t>(i + 1))]);
        const int count = std::min(Weighted(CloverReelCounts, random) + 1, reels);
        covered.assign(order.begin(), order.begin() + count);
        std::sort(covered.begin(), covered.end());
    }
    return draw;
}

void MachineRules_ZavOzAvidova::Lay(const MachineDefinition& definition, const std::vector<std::int32_t>& reels,
                                    Grid& window, SpinRandom& random) {
    for (const auto reel : reels) {
        if (reel < 0 || reel >= window.Reels) continue;
        for (int row = 0; row < window.Rows; ++row) {
            auto& cell = window.At(reel, row);
            if (cell == Grid::NoSymbol || definition.TypeOf(cell) != Plain) continue;
            if (random.Below(1000) < CloverCellChance) cell = Rules::CloverWild;
        }
    }
}

std::vector<std::shared_ptr<ProtoMessage::RudevIntusionResultResp>> MachineRules_ZavOzAvidova::Written(
    const std::optional<Draw>& draw) {
    std::vector<std::shared_ptr<ProtoMessage::RudevIntusionResultResp>> written;
    for (const auto& reels : draw ? *draw : Draw(1)) {
        auto record = std::make_shared<ProtoMessage::RudevIntusionResultResp>();
        if (!reels.empty()) {
            record->first_theme = Rules::CloverWild;
            record->first_theme_reels = reels;
        }
        written.push_back(std::move(record));
    }
    return written;
}

void MachineRules_ZavOzAvidova::ResolveSeriesWindow(const MachineDefinition& definition, const SeriesState& state,
                                                    Grid& window, bool, SpinRandom& random) const {
    Lay(definition, GridReels(state, 0), window, random);
}

void MachineRules_ZavOzAvidova::AfterSpin(const MachineDefinition& definition, SeriesState& state,
                                          SpinRandom& random, ChipJackpots&, SpinOutcome& out) const {
    // The next spin's grids (the series moves on after this: a free spin follows while more than this one is left,
    // or when this spin has won some).
    const bool nextInFree = state.FreeLeft > 1 || out.Pays.FreeSpins > 0;
    const Draw draw = Drawn(nextInFree, definition.ReelCount(), random);
    state.Extension.assign(Fields, 0);
    state.Extension[KeptFlag] = 1;
    state.Extension[GridCount] = static_cast<std::int64_t>(draw.size());
    for (std::size_t grid = 0; grid < draw.size(); ++grid) state.Extension[CloverReels + grid] = Bits(draw[grid]);
}

void MachineRules_ZavOzAvidova::WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const {
    reply.rudev_intrusion_result_list = Written(Kept(after));
}

void MachineRules_ZavOzAvidova::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    reply.rudev_intrusion_result_list = Written(Kept(state));
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_ZavOzAvidova() {
    return {.Code = slotdef::Rules_ZavOzAvidova::Code,
            .Rules = Made<MachineRules_ZavOzAvidova>,
            .Band = {.Spins = 4 * RtpBand::Spread}};
}
}  // namespace slotmaths

#include "tools/gameserver/maths/progressive/MachineRules_Vevarivodaviz.h"

#include <algorithm>
#include <array>
#include <bit>

#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

namespace {

using Shared = slotdef::Rules_Vevarivodaviz;

// Calls each(row, symbol) with the strip symbols a reel's window shows from the top, `rows` of them: the strip read
// on from the window's stop, round to its start.
template <class Each>
void StripRows(const MachineDefinition& definition, const Grid& window, int reel, int rows, Each each) {
    const auto& strip = definition.Reels[static_cast<std::size_t>(reel)].Strip;
    if (strip.empty()) {
        for (int row = 0; row < rows; ++row) each(row, Grid::NoSymbol);
        return;
    }
    // A stop lies on its strip; the division only for one that does not (a free strip longer than the strip).
    auto at = static_cast<std::size_t>(window.Stops[static_cast<std::size_t>(reel)]);
    if (at >= strip.size()) at %= strip.size();
    for (int row = 0; row < rows; ++row) {
        each(row, strip[at]);
        if (++at == strip.size()) at = 0;
    }
}

int RowsOf(const MachineDefinition& definition, int reel) {
    return definition.Reels[static_cast<std::size_t>(reel)].Rows;
}

// The face index of each draw below the weights' total, so that a face is read without a loop over the weights.
constexpr std::uint32_t kFaceTotal = [] {
    std::uint32_t total = 0;
    for (const auto w : Shared::FaceWeights) total += w;
    return total;
}();
constexpr auto kFaceOfDraw = [] {
    std::array<std::uint8_t, kFaceTotal> faces{};
    std::size_t at = 0;
    for (std::size_t face = 0; face < Shared::FaceWeights.size(); ++face) {
        for (std::uint32_t n = 0; n < Shared::FaceWeights[face]; ++n) faces[at++] = static_cast<std::uint8_t>(face);
    }
    return faces;
}();

// The cells (reel + reels * row, those below 64) whose strip symbol is `symbol`, a bit each; gathered without a
// branch on each cell.
std::uint64_t StripCells(const MachineDefinition& definition, const Grid& window, std::int32_t symbol) {
    std::uint64_t cells = 0;
    for (int reel = 0; reel < window.Reels; ++reel) {
        StripRows(definition, window, reel, std::min(RowsOf(definition, reel), window.Rows),
                  [&](int row, std::int32_t id) {
                      const int cell = reel + window.Reels * row;
                      if (cell < 64) cells |= static_cast<std::uint64_t>(id == symbol) << cell;
                  });
    }
    return cells;
}

// The reels from reel 0 in a row whose window shows a scatter.
int ScatterRun(const MachineDefinition& definition, const Grid& window) {
    int run = 0;
    for (; run < window.Reels; ++run) {
        bool shows = false;
        for (int row = 0; row < RowsOf(definition, run); ++row) shows = shows || Shared::IsScatter(window.At(run, row));
        if (!shows) break;
    }
    return run;
}

// Holds the 13s and 14s of the window's counted scatter run as link wilds.
void HoldLinks(const MachineDefinition& definition, const Grid& window, SeriesState& state) {
    if (state.Extension.empty()) state.Extension.push_back(0);
    const int run = ScatterRun(definition, window);
    for (int reel = 0; reel < run; ++reel) {
        for (int row = 0; row < RowsOf(definition, reel); ++row) {
            const std::int32_t kind = Shared::LinkKind(window.At(reel, row));
            const std::int32_t cell = reel + window.Reels * row;
            if (kind == 0 || std::find(state.Sticky.begin(), state.Sticky.end(), cell) != state.Sticky.end()) continue;
            state.Sticky.push_back(cell);
            state.Extension.push_back(cell);
            state.Extension.push_back(kind);
        }
    }
}

}  // namespace

// Puts the random symbol's faces and scatters on its windows.
MachineRules_Vevarivodaviz::MachineRules_Vevarivodaviz()
    : MachineRules(PlayParts::Placing(PlayParts::Ids(1, static_cast<std::int32_t>(Shared::FaceWeights.size()) - 1,
                                                     {Shared::Scatter1, Shared::Scatter2, Shared::Scatter3}))) {}

std::int32_t MachineRules_Vevarivodaviz::LastFace(const SeriesState& state) {
    return state.Extension.empty() ? 0 : static_cast<std::int32_t>(state.Extension.front());
}

std::vector<std::int32_t> MachineRules_Vevarivodaviz::LinkCells(const SeriesState& state, int cells) {
    std::vector<std::int32_t> kinds;
    if (state.FreeLeft <= 0 || cells <= 0) return kinds;
    kinds.assign(static_cast<std::size_t>(cells), 0);
    for (std::size_t i = 1; i + 1 < state.Extension.size(); i += 2) {
        const auto cell = state.Extension[i];
        const auto kind = static_cast<std::int32_t>(state.Extension[i + 1]);
        // Only cells the series still holds: the pairs of an ended series stay until the next one starts.
        if (cell < 0 || cell >= cells ||
            std::find(state.Sticky.begin(), state.Sticky.end(), static_cast<std::int32_t>(cell)) == state.Sticky.end())
            continue;
        kinds[static_cast<std::size_t>(cell)] = kind;
    }
    return kinds;
}

void MachineRules_Vevarivodaviz::ResolveWindow(const MachineDefinition&, Grid& window, bool inFree,
                                               SpinRandom& random) const {
    const std::size_t face = kFaceOfDraw[random.Below(kFaceTotal)];
    if (face != Shared::ScatterFaceIndex) {
        // One face for every random cell: put in place without a branch on each cell.
        const auto shown = static_cast<std::int32_t>(face) + 1;
        for (auto& id : window.Cells) id = id == Shared::Random ? shown : id;
        return;
    }
    for (auto& id : window.Cells) {
        if (id != Shared::Random) continue;
        const int u = static_cast<int>(random.Below(100));
        const int v = static_cast<int>(random.Below(100));
        id = Shared::ScatterFace(inFree, u, v);
    }
}

MachineRules_Vevarivodaviz::StripShows::StripShows(const MachineDefinition& definition) : of_(&definition) {
    const int reels = std::min(definition.ReelCount(), DefinitionLimits::MaxReels);
    std::size_t count = Apart;
    for (int reel = 0; reel < reels; ++reel) {
        const auto r = static_cast<std::size_t>(reel);
        first_[r] = count;
        stops_[r] = definition.Reels[r].Strip.size();
        count += stops_[r];
    }
    shows_.resize(count + Apart);
    for (int reel = 0; reel < reels; ++reel) {
        const auto r = static_cast<std::size_t>(reel);
        Grid at;
        at.Reels = reels;
        at.Stops.assign(static_cast<std::size_t>(reels), 0);
        for (std::size_t stop = 0; stop < stops_[r]; ++stop) {
            at.Stops[r] = static_cast<std::int32_t>(stop);
            StopShows& shows = shows_[first_[r] + stop];
            StripRows(definition, at, reel, RowsOf(definition, reel), [&](int row, std::int32_t id) {
                const int cell = reel + reels * row;
                if (cell < 64) shows.RandomCells |= static_cast<std::uint64_t>(id == Shared::Random) << cell;
                shows.Jackpot |= id == Shared::Jackpot;
            });
        }
    }
}

bool MachineRules_Vevarivodaviz::StripShows::Fits(const MachineDefinition& definition, const Grid& window) const {
    if (of_ != &definition || window.Reels != definition.ReelCount() || window.Reels > DefinitionLimits::MaxReels ||
        window.Stops.size() < static_cast<std::size_t>(window.Reels))
        return false;
    for (int reel = 0; reel < window.Reels; ++reel) {
        if (RowsOf(definition, reel) > window.Rows || stops_[static_cast<std::size_t>(reel)] == 0) return false;
    }
    return true;
}

const MachineRules_Vevarivodaviz::StripShows& MachineRules_Vevarivodaviz::ShowsOf(
    const MachineDefinition& definition) const {
    return *shows_.Get([&] { return std::make_unique<const StripShows>(definition); });
}

void MachineRules_Vevarivodaviz::ShapeWindow(const MachineDefinition& definition, Grid& window, SeriesState& state,
                                             bool) const {
    // The face of the first random cell row by row from the top (the lowest cell number) that shows one.
    std::int32_t shown = 0;
    std::uint64_t randomCells = 0;
    if (const StripShows& shows = ShowsOf(definition); shows.Fits(definition, window)) {
        for (int reel = 0; reel < window.Reels; ++reel) randomCells |= shows.At(window, reel).RandomCells;
    } else {
        randomCells = StripCells(definition, window, Shared::Random);
    }
    for (std::uint64_t random = randomCells; random != 0 && shown == 0; random &= random - 1)
        shown = window.Cells[static_cast<std::size_t>(std::countr_zero(random))];
    if (state.Extension.empty()) state.Extension.push_back(0);
    // A window without a random cell keeps the face the client last saw.
    if (shown > 0) state.Extension.front() = shown;
}

void MachineRules_Vevarivodaviz::StartStickyCells(const MachineDefinition& definition, const Grid& window,
                                                  SeriesState& state) const {
    const std::int64_t face = state.Extension.empty() ? 0 : state.Extension.front();
    state.Extension.assign(1, face);
    HoldLinks(definition, window, state);
}

void MachineRules_Vevarivodaviz::AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom&,
                                           ChipJackpots& pools, SpinOutcome& out) const {
    const Grid& window = out.Window;
    int run = 0;
    if (const StripShows& shows = ShowsOf(definition); shows.Fits(definition, window)) {
        while (run < window.Reels && shows.At(window, run).Jackpot) ++run;
    } else {
        for (; run < window.Reels; ++run) {
            bool shows = false;
            StripRows(definition, window, run, RowsOf(definition, run),
                      [&](int, std::int32_t id) { shows |= id == Shared::Jackpot; });
            if (!shows) break;
        }
    }
    const int pool = Shared::PoolOfRun(run);
    const std::int64_t won = pool >= 0 ? pools.Pay(pool, state.Bet) : 0;
    // The run hangs on the stops alone: pools that expect their draws' means hear the run's over every stop.
    if (pools.ExpectsChips()) {
        const bool freeDraw = out.Played == SpinOutcome::Kind::Free;
        const RunOdds& odds = Odds(definition)[freeDraw ? 1 : 0];
        pools.ReckonDrawnKept(
            &odds, 0, state.Bet, state.Bet, odds, 0,
            [&](std::size_t k) { return k == 0 ? 0 : pools.Pay(static_cast<int>(k) - 1, state.Bet); },
            [](std::size_t) { return true; }, won, true);
    }
    if (pool >= 0) {
        ProtoMessage::JackpotResult& paid = out.Jackpots.emplace_back();
        paid.type = pool;
        paid.value = won;
        paid.index = -1;
        out.Win += paid.value;
    }
    // A retrigger's 13s and 14s join the held link wilds (a first trigger's start with StartStickyCells).
    if (state.FreeLeft > 0 && out.Pays.FreeSpins > 0) HoldLinks(definition, window, state);
}

MachineRules_Vevarivodaviz::RunOdds MachineRules_Vevarivodaviz::OddsOfRun(const MachineDefinition& definition,
                                                                          bool freeDraw) {
    RunOdds odds{};
    // The chance that every reel before `reel` shows the jackpot symbol.
    double before = 1.0;
    for (int reel = 0; reel <= Shared::Reels; ++reel) {
        double shows = 0.0;
        if (reel < Shared::Reels && static_cast<std::size_t>(reel) < definition.Reels.size()) {
            // The run reads the normal strip at the stop drawn, from whichever strip it was drawn.
            const auto& r = definition.Reels[static_cast<std::size_t>(reel)];
            const auto& drawn = freeDraw && definition.HasFreeStrips() ? r.FreeStrip : r.Strip;
            shows = SlotMachine::ShowingChance(r.Strip, drawn.size(), r.Rows, Shared::Jackpot);
        }
        // The run is `reel` long: every reel before it shows the symbol, this one does not.
        const double chance = before * (1.0 - shows);
        const int pool = Shared::PoolOfRun(reel);
        odds[pool >= 0 ? static_cast<std::size_t>(pool) + 1 : 0] += chance;
        before *= shows;
    }
    return odds;
}

const std::array<MachineRules_Vevarivodaviz::RunOdds, 2>& MachineRules_Vevarivodaviz::Odds(
    const MachineDefinition& definition) const {
    return odds_.Get([&] { return std::array<RunOdds, 2>{OddsOfRun(definition, false), OddsOfRun(definition, true)}; });
}

void MachineRules_Vevarivodaviz::WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const {
    if (const auto face = LastFace(after); face > 0) reply.rand_element = {face};
}

void MachineRules_Vevarivodaviz::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    reply.sticky_list = LinkCells(state, Shared::Reels * Shared::Rows);
    if (const auto face = LastFace(state); face > 0) reply.rand_element = {face};
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Vevarivodaviz() {
    return {
        .Code = slotdef::Rules_Vevarivodaviz::Code,
        .Rules = Made<MachineRules_Vevarivodaviz>,
        .Band = {.Spins = 4 * RtpBand::Spread},
        .Pools = PoolCommand::Of(slotdef::Rules_Vevarivodaviz::JackpotPools, PoolReplies::Machine),
        // A broadcast's picture shows the link wilds' kinds by cell.
        .Broadcast = [](const ProtoMessage::SpinResp& reply, std::int32_t, ProtoMessage::BroadcastMessage& message) {
            if (reply.sticky_list.size() == message.elements.size()) message.elements1 = reply.sticky_list;
        }};
}
}  // namespace slotmaths

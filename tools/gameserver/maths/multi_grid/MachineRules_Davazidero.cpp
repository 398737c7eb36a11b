#include "tools/gameserver/maths/multi_grid/MachineRules_Davazidero.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/engine/core/Log.h"
#include "slotdef/multi_grid/Rules_Davazidero.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

namespace {

using Rules = slotdef::Rules_Davazidero;

// The series' extension: the peppers of its free spins, then the next spin's row (its grids and first sticky reel).
enum Field : std::size_t { PepperCount, NextGrids, NextSticky, Fields };

std::int32_t PeppersIn(const Grid& window) {
    return static_cast<std::int32_t>(std::count(window.Cells.begin(), window.Cells.end(), Rules::Pepper));
}

PlayParts GridParts() {
    PlayParts parts;
    parts.GridsPlayed = [](const SeriesState& state, bool inFree) {
        return MachineRules_Davazidero::Kept(state, inFree).Grids;
    };
    parts.GridWindow = [](const MachineDefinition& definition, const SeriesState& state, int, bool inFree, Grid& window,
                          SpinRandom&) {
        MachineRules_Davazidero::LaySticky(definition, MachineRules_Davazidero::Kept(state, inFree), window);
    };
    return parts;
}

}  // namespace

MachineRules_Davazidero::MachineRules_Davazidero() : MachineRules(GridParts()) {}

namespace {

// The most peppers a stored series may hold: far beyond what free spins gather (a few cells a spin), and far
// enough inside 32 bits that a spin's peppers add to it safely.
constexpr std::int32_t MaxPeppers = 1'000'000;

// The stored number, or `otherwise` with a logged error when it is damaged (outside its range).
std::int32_t StoredOr(const SeriesState& state, Field field, std::int32_t lowest, std::int32_t highest,
                      std::int32_t otherwise, const char* what) {
    if (state.Extension.size() < Fields) return otherwise;
    if (const auto value = state.ExtensionIn(field, lowest, highest)) return *value;
    engine::Debug::LogError("Machine " + std::to_string(Rules::Code) + "'s stored series holds a damaged " +
                            std::string(what) + " (" + std::to_string(state.Extension[field]) +
                            "); it is read as none");
    return otherwise;
}

}  // namespace

std::int32_t MachineRules_Davazidero::Peppers(const SeriesState& state) {
    return StoredOr(state, PepperCount, 0, MaxPeppers, 0, "pepper count");
}

std::vector<MachineRules_Davazidero::Rules::Row> MachineRules_Davazidero::Table(const MachineDefinition& definition) {
    std::vector<Rules::Row> table;
    for (const auto& special : definition.Specials)
        table.push_back(Rules::RowOf(special.Param1, special.Param2, special.Param3));
    return table;
}

MachineRules_Davazidero::Rules::Row MachineRules_Davazidero::Kept(const SeriesState& state, bool inFree) {
    if (!inFree || state.Extension.size() < Fields) return Rules::Row{};
    Rules::Row row;
    row.Covers = Peppers(state);
    row.Grids = StoredOr(state, NextGrids, 1, Rules::MaxGrids, 1, "grid count");
    row.StickyFrom = StoredOr(state, NextSticky, 1, std::numeric_limits<std::int32_t>::max(), Rules::NoSticky,
                              "first sticky reel");
    return row;
}

void MachineRules_Davazidero::LaySticky(const MachineDefinition& definition, const Rules::Row& row, Grid& window) {
    const MachineDefinition::Symbol* wild = nullptr;
    for (const auto& symbol : definition.Symbols())
        if (symbol.Type == Wild) wild = &symbol;
    if (wild == nullptr) return;
    for (int reel = std::max(0, row.StickyFrom - 1); reel < window.Reels; ++reel) {
        for (int rowIndex = 0; rowIndex < window.Rows; ++rowIndex) {
            auto& cell = window.At(reel, rowIndex);
            if (cell != Grid::NoSymbol) cell = wild->Id;
        }
    }
}

void MachineRules_Davazidero::ResolveSeriesWindow(const MachineDefinition& definition, const SeriesState& state,
                                                  Grid& window, bool inFree, SpinRandom&) const {
    LaySticky(definition, Kept(state, inFree), window);
}

void MachineRules_Davazidero::AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom&,
                                        ChipJackpots&, SpinOutcome& out) const {
    const bool inFree = state.FreeLeft > 0;
    // Free spins are won on one grid only.
    if (out.Grids.size() > 1) out.Pays.FreeSpins = 0;
    std::int32_t peppers = 0;
    if (inFree) {
        peppers = Peppers(state) + PeppersIn(out.Window);
        for (std::size_t grid = 1; grid < out.Grids.size(); ++grid) peppers += PeppersIn(out.Grids[grid].Window);
    }
    // The series moves on after this: a free spin follows while more than this one is left, or when this spin has
    // won some.
    const bool nextInFree = state.FreeLeft > 1 || out.Pays.FreeSpins > 0;
    if (!nextInFree) peppers = 0;
    const auto found = Rules::RowFor(Table(definition), peppers);
    if (nextInFree && found.How != Rules::Found::Covering) {
        engine::Debug::LogWarning("Machine " + std::to_string(Rules::Code) + "'s pepper table has no row for " +
                                  std::to_string(peppers) + " peppers; the nearest row plays");
    }
    const Rules::Row row = nextInFree ? found.Chosen : Rules::Row{};
    state.Extension.assign(Fields, 0);
    state.Extension[PepperCount] = peppers;
    state.Extension[NextGrids] = row.Grids;
    state.Extension[NextSticky] = row.StickyFrom;
}

void MachineRules_Davazidero::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    reply.pepper_count = state.FreeLeft > 0 ? Peppers(state) : 0;
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Davazidero() {
    return {.Code = slotdef::Rules_Davazidero::Code,
            .Rules = Made<MachineRules_Davazidero>,
            .Band = {.Spins = 4 * RtpBand::Spread}};
}
}  // namespace slotmaths

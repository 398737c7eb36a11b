#include "tools/gameserver/maths/intrusion/MachineRules_DududeZezi.h"

#include <algorithm>
#include <array>

#include "slotdef/intrusion/Rules_DududeZezi.h"
#include "tools/gameserver/maths/features/FreeSpinSets.h"
#include "tools/gameserver/maths/engine/IdText.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

namespace {

using Rules = slotdef::Rules_DududeZezi;

// The series' extension: the theme kept for the next spin (0 none), whether the jars have turned wild in this
// series, and the held cells that play wild, as bits of their cell numbers.
enum Slot : std::size_t { KeptTheme, Turned, WildMask, Fields };

// The themes and their weights: the royals most often, the wild the rarest.
constexpr std::array<std::pair<std::int32_t, std::uint32_t>, 12> Themes = {
    {{1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}, {6, 7}, {7, 7}, {8, 7}, {9, 4}, {10, 4}, {11, 4}, {12, 3}}};

std::int64_t Field(const SeriesState& state, std::size_t field) {
    return state.Extension.size() > field ? state.Extension[field] : 0;
}

std::int64_t& Field(SeriesState& state, std::size_t field) {
    if (state.Extension.size() < Fields) state.Extension.resize(Fields, 0);
    return state.Extension[field];
}

std::int64_t Bit(std::int32_t cell) { return cell >= 0 && cell < 63 ? std::int64_t{1} << cell : 0; }

bool Held(const SeriesState& state, std::int32_t cell) {
    return std::find(state.Sticky.begin(), state.Sticky.end(), cell) != state.Sticky.end();
}

}  // namespace

MachineRules_DududeZezi::MachineRules_DududeZezi(std::string_view definitionText)
    : last_(FreeSpinSets::ReadExtra(definitionText, Rules::Code, "its last free spin's strips")) {}

std::int32_t MachineRules_DududeZezi::Theme(const SeriesState& state) {
    const auto kept = Field(state, KeptTheme);
    return kept > 0 ? static_cast<std::int32_t>(kept) : Rules::FirstTheme;
}

std::int32_t MachineRules_DududeZezi::DrawTheme(SpinRandom& random) {
    std::uint32_t sum = 0;
    for (const auto& [id, weight] : Themes) sum += weight;
    std::uint32_t pick = random.Below(sum);
    for (const auto& [id, weight] : Themes) {
        if (pick < weight) return id;
        pick -= weight;
    }
    return Themes.back().first;
}

std::vector<std::int32_t> MachineRules_DududeZezi::WildCells(const SeriesState& state) {
    std::vector<std::int32_t> cells;
    const auto mask = Field(state, WildMask);
    for (const auto cell : state.Sticky)
        if ((mask & Bit(cell)) != 0) cells.push_back(cell);
    return cells;
}

bool MachineRules_DududeZezi::SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree,
                                         bool, Strips& strips) const {
    if (!inFree || !Rules::IsLastFreeSpin(state.FreeLeft) || last_.size() != definition.Reels.size()) return false;
    strips.resize(last_.size());
    for (std::size_t reel = 0; reel < last_.size(); ++reel) strips[reel].assign(last_[reel].begin(), last_[reel].end());
    return true;
}

void MachineRules_DududeZezi::ResolveSeriesWindow(const MachineDefinition&, const SeriesState& state, Grid& window,
                                                  bool, SpinRandom&) const {
    const auto theme = Theme(state);
    for (auto& cell : window.Cells)
        if (cell == Rules::MysteryId) cell = theme;
}

void MachineRules_DududeZezi::ShapeWindow(const MachineDefinition&, Grid& window, SeriesState& state,
                                          bool inFree) const {
    if (!inFree) {
        // Outside free spins no cell is held: a new series starts with its jars unturned.
        if (Field(state, Turned) != 0 || Field(state, WildMask) != 0) Field(state, Turned) = Field(state, WildMask) = 0;
        return;
    }
    if (Rules::IsLastFreeSpin(state.FreeLeft) && Field(state, Turned) == 0) {
        // Before the series' last spin every jar turns wild.
        std::int64_t mask = 0;
        for (const auto cell : state.Sticky) mask |= Bit(cell);
        Field(state, Turned) = 1;
        Field(state, WildMask) = mask;
    }
    for (const auto cell : WildCells(state))
        if (cell >= 0 && cell < window.CellCount()) window.Cells[static_cast<std::size_t>(cell)] = Rules::WildId;
}

void MachineRules_DududeZezi::AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                        ChipJackpots&, SpinOutcome& out) const {
    if (out.Played == SpinOutcome::Kind::Free) {
        // Each wild that lands on a cell not yet held is held: as a jar in an ordinary free spin, as a wild in the
        // last one.
        const bool last = Rules::IsLastFreeSpin(state.FreeLeft);
        for (int cell = 0; cell < out.Window.CellCount(); ++cell) {
            const auto id = out.Window.Cells[static_cast<std::size_t>(cell)];
            if (id < 0 || definition.TypeOf(id) != Wild || Held(state, cell)) continue;
            state.Sticky.push_back(cell);
            if (last) Field(state, WildMask) |= Bit(cell);
        }
    }
    Field(state, KeptTheme) = DrawTheme(random);
}

void MachineRules_DududeZezi::WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const {
    auto next = std::make_shared<ProtoMessage::RudevIntusionResultResp>();
    next->first_theme = Theme(after);
    reply.rudev_intrusion_result = next;
}

void MachineRules_DududeZezi::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    auto next = std::make_shared<ProtoMessage::RudevIntusionResultResp>();
    next->first_theme = Theme(state);
    reply.rudev_intrusion_result = next;
    // The base and free-spin sets are there (the definition has free strips); the last free spin's set follows.
    auto last = std::make_shared<ProtoMessage::StripInfo>();
    for (const auto& strip : last_) last->strip.push_back(IdText::Join(strip));
    reply.strip_info.resize(2);
    reply.strip_info.push_back(std::move(last));
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_DududeZezi() {
    return {.Code = slotdef::Rules_DududeZezi::Code,
            .Rules = Made<MachineRules_DududeZezi>,
            .Band = {.Spins = 4 * RtpBand::Spread}};
}
}  // namespace slotmaths

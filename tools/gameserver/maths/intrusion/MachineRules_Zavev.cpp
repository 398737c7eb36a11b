#include "tools/gameserver/maths/intrusion/MachineRules_Zavev.h"

#include <algorithm>
#include <array>

#include "slotdef/intrusion/Rules_Zavev.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

namespace {

using Rules = slotdef::Rules_Zavev;

// The series' extension: a kept flag, then each theme with its reels as bits.
enum Field : std::size_t { KeptFlag, FirstTheme, FirstReels, SecondTheme, SecondReels, Fields };

// Per mille of spins that show an intrusion, outside free spins and in them, and of intrusions that bring the
// gold wild.
constexpr std::uint32_t BaseChance = 350;
constexpr std::uint32_t FreeChance = 500;
constexpr std::uint32_t OverlayChance = 400;
// The premium themes and their weights, the gold pot rarest.
constexpr std::array<std::pair<std::int32_t, std::uint32_t>, 5> Themes = {{{6, 4}, {7, 3}, {8, 2}, {9, 1}, {10, 1}}};
// How many reels a first theme names, by weight (one, two, three).
constexpr std::array<std::uint32_t, 3> FirstCounts = {5, 3, 2};

std::int32_t Theme(SpinRandom& random, std::int32_t other) {
    std::uint32_t sum = 0;
    for (const auto& [theme, weight] : Themes) sum += theme == other ? 0 : weight;
    std::uint32_t pick = random.Below(sum);
    for (const auto& [theme, weight] : Themes) {
        if (theme == other) continue;
        if (pick < weight) return theme;
        pick -= weight;
    }
    return Themes.back().first;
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

bool Named(const std::vector<std::int32_t>& reels, int reel) {
    return std::find(reels.begin(), reels.end(), reel) != reels.end();
}

bool IsScatter(const MachineDefinition& definition, std::int32_t id) {
    const auto type = definition.TypeOf(id);
    return type == Scatter || type == WildScatter;
}

// Every cell of the named reels that `covers` (plain ones only, or scatters too) and `turns` picks becomes
// `symbol`.
template <class Turns>
void Cover(const MachineDefinition& definition, const std::vector<std::int32_t>& reels, std::int32_t symbol,
           bool scattersToo, Grid& window, Turns turns) {
    for (const auto reel : reels) {
        if (reel < 0 || reel >= window.Reels) continue;
        for (int row = 0; row < window.Rows; ++row) {
            auto& cell = window.At(reel, row);
            if (cell == Grid::NoSymbol) continue;
            const bool covered = definition.TypeOf(cell) == Plain || (scattersToo && IsScatter(definition, cell));
            if (covered && turns()) cell = symbol;
        }
    }
}

// The gold wilds of `window` whose strip symbol under them is a scatter.
int CoveredScatters(const MachineDefinition& definition, const Grid& window, bool inFree) {
    int count = 0;
    const bool freeStrips = inFree && definition.HasFreeStrips();
    for (int reel = 0; reel < window.Reels && reel < definition.ReelCount(); ++reel) {
        const auto& r = definition.Reels[static_cast<std::size_t>(reel)];
        const auto& strip = freeStrips ? r.FreeStrip : r.Strip;
        if (strip.empty() || static_cast<std::size_t>(reel) >= window.Stops.size()) continue;
        for (int row = 0; row < r.Rows && row < window.Rows; ++row) {
            if (window.At(reel, row) != Rules::WildOverlayTheme) continue;
            const auto at = (static_cast<std::size_t>(window.Stops[static_cast<std::size_t>(reel)]) +
                             static_cast<std::size_t>(row)) %
                            strip.size();
            count += IsScatter(definition, strip[at]) ? 1 : 0;
        }
    }
    return count;
}

// The premium themes and the gold wild.
std::vector<std::int32_t> Placed() {
    std::vector<std::int32_t> ids{Rules::WildOverlayTheme};
    for (const auto& [theme, weight] : Themes) ids.push_back(theme);
    return ids;
}

}  // namespace

// Puts the premium themes and the gold wild on its windows.
MachineRules_Zavev::MachineRules_Zavev() : MachineRules(PlayParts::Placing(Placed())) {}

std::optional<MachineRules_Zavev::Record> MachineRules_Zavev::Kept(const SeriesState& state) {
    if (state.Extension.size() < Fields || state.Extension[KeptFlag] == 0) return std::nullopt;
    Record record;
    record.First = static_cast<std::int32_t>(state.Extension[FirstTheme]);
    record.FirstReels = Reels(state.Extension[FirstReels]);
    record.Second = static_cast<std::int32_t>(state.Extension[SecondTheme]);
    record.SecondReels = Reels(state.Extension[SecondReels]);
    return record;
}

MachineRules_Zavev::Record MachineRules_Zavev::Draw(bool inFree, int reels, SpinRandom& random) {
    Record record;
    if (reels < 2 || random.Below(1000) >= (inFree ? FreeChance : BaseChance)) return record;
    const bool overlay = random.Below(1000) < OverlayChance;
    record.First = overlay ? Rules::WildOverlayTheme : Theme(random, 0);
    record.Second = Theme(random, record.First);
    // The reels in a random order: the first theme's from the front, the second theme's one reel after them.
    std::vector<std::int32_t> order(static_cast<std::size_t>(reels));
    for (int reel = 0; reel < reels; ++reel) order[static_cast<std::size_t>(reel)] = reel;
    for (int i = reels - 1; i > 0; --i)
        std::swap(order[static_cast<std::size_t>(i)], order[random.Below(static_cast<std::uint32_t>(i + 1))]);
    std::uint32_t pick = random.Below(FirstCounts[0] + FirstCounts[1] + FirstCounts[2]);
    int count = 1;
    for (std::size_t i = 0; i < FirstCounts.size() && pick >= FirstCounts[i]; ++i) {
        pick -= FirstCounts[i];
        ++count;
    }
    count = std::min(count, reels - 1);
    record.FirstReels.assign(order.begin(), order.begin() + count);
    record.SecondReels.push_back(order[static_cast<std::size_t>(count)]);
    std::sort(record.FirstReels.begin(), record.FirstReels.end());
    return record;
}

void MachineRules_Zavev::Lay(const MachineDefinition& definition, const Record& record, Grid& window,
                             SpinRandom& random) {
    if (record.First < 1) return;
    if (record.First != Rules::WildOverlayTheme) {
        Cover(definition, record.FirstReels, record.First, false, window, [] { return true; });
        return;
    }
    Cover(definition, record.FirstReels, Rules::WildOverlayTheme, true, window,
          [&random] { return random.Below(1000) < OverlayCellChance; });
    std::vector<std::int32_t> second;
    for (const auto reel : record.SecondReels)
        if (!Named(record.FirstReels, reel)) second.push_back(reel);
    if (record.Second >= 1) Cover(definition, second, record.Second, false, window, [] { return true; });
}

std::shared_ptr<ProtoMessage::RudevIntusionResultResp> MachineRules_Zavev::Written(
    const std::optional<Record>& record) {
    auto written = std::make_shared<ProtoMessage::RudevIntusionResultResp>();
    if (record) {
        written->first_theme = record->First;
        written->first_theme_reels = record->FirstReels;
        written->second_theme = record->Second;
        written->second_theme_reels = record->SecondReels;
    }
    return written;
}

void MachineRules_Zavev::ResolveSeriesWindow(const MachineDefinition& definition, const SeriesState& state,
                                             Grid& window, bool, SpinRandom& random) const {
    if (const auto record = Kept(state)) Lay(definition, *record, window, random);
}

void MachineRules_Zavev::Multiply(const MachineDefinition& definition, const Grid& window, const SeriesState&,
                                  bool inFree, const Evaluation& pays, std::int64_t&, std::int64_t& scatterPay) const {
    const int covered = CoveredScatters(definition, window, inFree);
    const auto* scatter = definition.ScatterSymbol();
    if (covered > 0 && scatter != nullptr) scatterPay = scatter->RowPayFor(pays.ScatterCount + covered);
}

void MachineRules_Zavev::AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                   ChipJackpots&, SpinOutcome& out) const {
    // The scatters under gold wilds count with the window's (the pay was reckoned in Multiply).
    const bool inFree = out.Played == SpinOutcome::Kind::Free;
    if (const int covered = CoveredScatters(definition, out.Window, inFree); covered > 0) {
        const int count = out.Pays.ScatterCount += covered;
        out.Pays.FreeSpins = definition.ScatterFreeSpinsFor(count, inFree);
    }
    // The next spin's record (the series moves on after this: a free spin follows while more than this one is
    // left, or when this spin has won some).
    const bool nextInFree = state.FreeLeft > 1 || out.Pays.FreeSpins > 0;
    const Record record = Draw(nextInFree, definition.ReelCount(), random);
    if (state.Extension.size() < Fields) state.Extension.resize(Fields, 0);
    state.Extension[KeptFlag] = 1;
    state.Extension[FirstTheme] = record.First;
    state.Extension[FirstReels] = Bits(record.FirstReels);
    state.Extension[SecondTheme] = record.Second;
    state.Extension[SecondReels] = Bits(record.SecondReels);
}

void MachineRules_Zavev::WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const {
    reply.rudev_intrusion_result = Written(Kept(after));
}

void MachineRules_Zavev::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    reply.rudev_intrusion_result = Written(Kept(state));
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Zavev() {
    return {
        .Code = slotdef::Rules_Zavev::Code, .Rules = Made<MachineRules_Zavev>, .Band = {.Spins = 4 * RtpBand::Spread}};
}
}  // namespace slotmaths

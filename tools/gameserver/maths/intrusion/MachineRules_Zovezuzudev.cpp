#include "tools/gameserver/maths/intrusion/MachineRules_Zovezuzudev.h"

#include <algorithm>
#include <array>

#include "protocol/ProtoLoader.h"
#include "slotdef/intrusion/Rules_Zovezuzudev.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"
#include "tools/gameserver/maths/features/StoredSeries.h"

namespace slotmaths {

namespace {

using Rules = slotdef::Rules_Zovezuzudev;

// The series' extension: the kept intrusion (a kept flag, its feature mode, its theme, its reels as bits), then
// the free spins a bonus prize pays for.
enum Field : std::size_t { KeptFlag, KeptMode, KeptTheme, KeptReels, BonusSpins, Fields };

// The themes and their weights (the rhino rarest), and the per mille of spins that show an intrusion, outside free
// spins and in them.
const MachineRules_Zovezuzudev::Odds& Drawn() {
    static const MachineRules_Zovezuzudev::Odds odds{{{5, 1}, {6, 2}, {7, 3}}, 300, 450};
    return odds;
}
// How many reels an intrusion names, by weight (one, two, three).
constexpr std::array<std::uint32_t, 3> ReelCounts = {6, 3, 1};
// The bonus prize's line-bet multiples per free spin and their weights.
constexpr std::array<std::pair<std::int64_t, std::uint32_t>, 7> PrizeTable = {
    {{Rules::BonusLowTimes, 30}, {10, 30}, {15, 20}, {20, 10}, {40, 6}, {100, 3}, {Rules::BonusHighTimes, 1}}};

template <class Table>
std::size_t Weighted(const Table& table, SpinRandom& random) {
    std::uint32_t sum = 0;
    for (const auto& entry : table) sum += entry.second;
    std::uint32_t pick = random.Below(sum);
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (pick < table[i].second) return i;
        pick -= table[i].second;
    }
    return table.size() - 1;
}

}  // namespace

// Puts the intrusion's themes on its windows.
MachineRules_Zovezuzudev::MachineRules_Zovezuzudev() : MachineRules(PlayParts::Placing(Drawn().Placed())) {}

void MachineRules_Zovezuzudev::Keep(SeriesState& state, std::int32_t mode, const Intrusion& intrusion) {
    if (state.Extension.size() < IntrusionFields) state.Extension.resize(IntrusionFields, 0);
    std::int64_t reels = 0;
    for (const auto reel : intrusion.Reels) reels |= std::int64_t{1} << reel;
    state.Extension[KeptFlag] = 1;
    state.Extension[KeptMode] = mode;
    state.Extension[KeptTheme] = intrusion.Theme;
    state.Extension[KeptReels] = reels;
}

std::optional<MachineRules_Zovezuzudev::Intrusion> MachineRules_Zovezuzudev::Kept(const SeriesState& state) {
    if (state.Extension.size() < IntrusionFields || state.Extension[KeptFlag] == 0) return std::nullopt;
    Intrusion intrusion;
    intrusion.Theme = static_cast<std::int32_t>(state.Extension[KeptTheme]);
    for (std::int32_t reel = 0; reel < SeriesState::ExtensionReels; ++reel)
        if ((state.Extension[KeptReels] >> reel) & 1) intrusion.Reels.push_back(reel);
    return intrusion;
}

MachineRules_Zovezuzudev::Intrusion MachineRules_Zovezuzudev::Draw(std::int32_t mode, int reels, SpinRandom& random) {
    return Draw(mode, reels, random, Drawn());
}

MachineRules_Zovezuzudev::Intrusion MachineRules_Zovezuzudev::Draw(std::int32_t mode, int reels, SpinRandom& random,
                                                                   const Odds& odds) {
    Intrusion intrusion;
    const std::uint32_t chance = mode > 0 ? odds.FreeChance : odds.BaseChance;
    if (reels < 1 || odds.Themes.empty() || random.Below(1000) >= chance) return intrusion;
    intrusion.Theme = odds.Themes[Weighted(odds.Themes, random)].first;
    std::array<std::pair<int, std::uint32_t>, ReelCounts.size()> counts{};
    for (std::size_t i = 0; i < ReelCounts.size(); ++i) counts[i] = {static_cast<int>(i) + 1, ReelCounts[i]};
    const int count = std::min(reels, counts[Weighted(counts, random)].first);
    std::vector<std::int32_t> all(static_cast<std::size_t>(reels));
    for (int reel = 0; reel < reels; ++reel) all[static_cast<std::size_t>(reel)] = reel;
    for (int i = 0; i < count; ++i) {
        const auto pick = i + static_cast<int>(random.Below(static_cast<std::uint32_t>(reels - i)));
        std::swap(all[static_cast<std::size_t>(i)], all[static_cast<std::size_t>(pick)]);
        intrusion.Reels.push_back(all[static_cast<std::size_t>(i)]);
    }
    std::sort(intrusion.Reels.begin(), intrusion.Reels.end());
    return intrusion;
}

void MachineRules_Zovezuzudev::Lay(const MachineDefinition& definition, const Intrusion& intrusion, Grid& window) {
    if (intrusion.Theme < 1) return;
    for (const auto reel : intrusion.Reels) {
        if (reel < 0 || reel >= window.Reels) continue;
        for (int row = 0; row < window.Rows; ++row) {
            auto& cell = window.At(reel, row);
            if (cell != Grid::NoSymbol && definition.TypeOf(cell) == Plain) cell = intrusion.Theme;
        }
    }
}

std::int64_t MachineRules_Zovezuzudev::PrizeTimes(SpinRandom& random) {
    return PrizeTable[Weighted(PrizeTable, random)].first;
}

bool MachineRules_Zovezuzudev::StartFreeSpins(const MachineDefinition&, std::int32_t requested, SeriesState& state,
                                              SpinRandom&) const {
    if (!AwaitsType(state)) return false;
    const bool choice = state.FreeLeft >= Rules::ChoiceFreeSpins;
    if (choice && requested == Rules::QuarterType) {
        state.FreeLeft = Rules::QuarterSpins(state.FreeLeft);
    } else if (choice && requested == Rules::BonusPrizeType) {
        if (state.Extension.size() < Fields) state.Extension.resize(Fields, 0);
        state.Extension[BonusSpins] = state.FreeLeft;
        state.FreeLeft = 1;
    } else {
        requested = Rules::AllType;
    }
    state.FeatureMode = requested;
    return true;
}

void MachineRules_Zovezuzudev::ResolveSeriesWindow(const MachineDefinition& definition, const SeriesState& state,
                                                   Grid& window, bool inFree, SpinRandom&) const {
    if (inFree && state.FeatureMode == Rules::BonusPrizeType) return;
    if (const auto intrusion = Kept(state)) Lay(definition, *intrusion, window);
}

void MachineRules_Zovezuzudev::AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                         ChipJackpots&, SpinOutcome& out) const {
    if (state.FreeLeft > 0 && state.FeatureMode == Rules::BonusPrizeType) {
        // The prize spin: its win is the prize alone.
        // A stored count of spins beyond what a series keeps is a damaged store's: the spin pays nothing for it.
        const std::int64_t spins = state.ExtensionIn(BonusSpins, 0, static_cast<std::int32_t>(StoredSeries::MaxCount))
                                       .value_or(0);
        out.Pays.Clear();
        out.ScatterWin = 0;
        out.Win = spins * PrizeTimes(random) * out.Multiplier;
        if (state.Extension.size() > BonusSpins) state.Extension[BonusSpins] = 0;
        // The client shows no reel of the prize spin and reads no intrusion from its reply: the one its request
        // was answered with stays for the next spin.
        return;
    }
    // The next spin's intrusion, for the mode it will play in (the series moves on after this).
    const bool seriesGoesOn = state.FreeLeft > 1 || out.Pays.FreeSpins > 0;
    const std::int32_t mode = seriesGoesOn && state.FreeLeft > 0 ? state.FeatureMode : 0;
    Keep(state, mode, Draw(mode, definition.ReelCount(), random));
}

void MachineRules_Zovezuzudev::WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const {
    auto next = std::make_shared<ProtoMessage::RhinoIntrusionResultResp>();
    if (const auto intrusion = Kept(after)) {
        next->theme = intrusion->Theme;
        next->reels = intrusion->Reels;
    }
    reply.rhino_intrusion_result = next;
}

MachineRules::FeatureAnswer MachineRules_Zovezuzudev::Feature(const FeatureCall& call,
                                                              const MachineDefinition& definition,
                                                              SeriesState& state) const {
    if (call.Command != IntrusionCommand) throw FeatureRefused("not a feature of this machine: " + call.Command);
    const auto request = ProtoLoader::DeserializeObject<ProtoMessage::RhinoIntrusionResultReq>(call.Request);
    return Answer(std::max(0, request->feature_mode), definition, state, call.Random, Drawn());
}

MachineRules::FeatureAnswer MachineRules_Zovezuzudev::Answer(std::int32_t mode, const MachineDefinition& definition,
                                                             SeriesState& state, SpinRandom& random, const Odds& odds) {
    // Asking again gives the intrusion drawn for that mode; a new mode draws afresh.
    auto kept = Kept(state);
    if (!kept || state.Extension[KeptMode] != mode) {
        kept = Draw(mode, definition.ReelCount(), random, odds);
        Keep(state, mode, *kept);
    }
    auto reply = std::make_shared<ProtoMessage::RhinoIntrusionResultResp>();
    reply->theme = kept->Theme;
    reply->reels = kept->Reels;
    FeatureAnswer answer;
    answer.Reply = reply;
    return answer;
}

void MachineRules_Zovezuzudev::SimulateChoice(const MachineDefinition& definition, SeriesState& state,
                                              SpinRandom& random) const {
    if (!AwaitsType(state)) return;
    const std::int32_t type =
        state.FreeLeft >= Rules::ChoiceFreeSpins ? Rules::AllType + static_cast<std::int32_t>(random.Below(3)) : 1;
    // The client asks for an intrusion of the new mode before the first free spin.
    const std::int32_t mode = type == Rules::BonusPrizeType ? 0 : type;
    Keep(state, mode, Draw(mode, definition.ReelCount(), random));
    StartFreeSpins(definition, type, state, random);
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Zovezuzudev() {
    return {.Code = slotdef::Rules_Zovezuzudev::Code,
            .Rules = Made<MachineRules_Zovezuzudev>,
            .Band = {.Spins = 4 * RtpBand::Spread}};
}
}  // namespace slotmaths

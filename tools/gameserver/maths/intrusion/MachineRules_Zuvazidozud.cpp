#include "tools/gameserver/maths/intrusion/MachineRules_Zuvazidozud.h"

#include <algorithm>
#include <array>

#include "protocol/ProtoLoader.h"
#include "slotdef/intrusion/Rules_Zuvazidozud.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

namespace {

using Rules = slotdef::Rules_Zuvazidozud;

using Intrusions = MachineRules_Zovezuzudev;

// The series' extension: the kept intrusion (Intrusions::IntrusionFields), then the gold rows of reel 0 the last
// spin showed (as bits, bit k = row k from the top).
constexpr std::size_t GoldBits = Intrusions::IntrusionFields;
constexpr std::size_t Fields = GoldBits + 1;

// The themes and their weights (the pharaoh rarest), and the per mille of spins that show an intrusion, outside
// free spins and in them.
const Intrusions::Odds& Drawn() {
    static const Intrusions::Odds odds{{{11, 1}, {10, 2}, {9, 3}}, 250, 400};
    return odds;
}

// Per mille of spins with gold on reel 0, by feature mode (base, 15, 10 and 5 free spins).
constexpr std::array<std::uint32_t, 4> GoldChance = {180, 250, 380, 600};
// How many cells turn gold, by weight (one, two, three).
constexpr std::array<std::uint32_t, 3> GoldCounts = {7, 3, 1};

template <class Weights>
std::size_t Weighted(const Weights& weights, SpinRandom& random) {
    std::uint32_t sum = 0;
    for (const auto weight : weights) sum += weight;
    std::uint32_t pick = random.Below(sum);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (pick < weights[i]) return i;
        pick -= weights[i];
    }
    return weights.size() - 1;
}

// `count` distinct numbers of 0 .. n - 1, ascending.
std::vector<std::int32_t> Pick(int count, int n, SpinRandom& random) {
    std::vector<std::int32_t> all(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) all[static_cast<std::size_t>(i)] = i;
    std::vector<std::int32_t> picked;
    for (int i = 0; i < std::min(count, n); ++i) {
        const auto at = i + static_cast<int>(random.Below(static_cast<std::uint32_t>(n - i)));
        std::swap(all[static_cast<std::size_t>(i)], all[static_cast<std::size_t>(at)]);
        picked.push_back(all[static_cast<std::size_t>(i)]);
    }
    std::sort(picked.begin(), picked.end());
    return picked;
}

}  // namespace

// Puts the intrusion's themes (a gold form turns only where the definition has it) on its windows.
MachineRules_Zuvazidozud::MachineRules_Zuvazidozud() : MachineRules(PlayParts::Placing(Drawn().Placed())) {}

std::vector<std::int32_t> MachineRules_Zuvazidozud::GoldRows(const SeriesState& state) {
    std::vector<std::int32_t> rows;
    if (state.Extension.size() < Fields) return rows;
    for (std::int32_t row = 0; row < Rules::FirstReelRows; ++row)
        if ((state.Extension[GoldBits] >> row) & 1) rows.push_back(row);
    return rows;
}

void MachineRules_Zuvazidozud::Gild(const MachineDefinition& definition, std::int32_t mode, Grid& window,
                                    SpinRandom& random) {
    const auto chance = GoldChance[static_cast<std::size_t>(std::clamp<std::int32_t>(mode, 0, Rules::Types))];
    if (window.Reels < 1 || random.Below(1000) >= chance) return;
    const int rows = std::min<int>(window.Rows, Rules::FirstReelRows);
    const int count = static_cast<int>(Weighted(GoldCounts, random)) + 1;
    for (const auto row : Pick(count, rows, random)) {
        auto& cell = window.At(0, row);
        if (cell == Grid::NoSymbol || definition.TypeOf(cell) != Plain) continue;
        const std::int32_t gold = cell + Rules::GoldOffset;
        // Only a symbol the definition has a gold form of turns.
        if (definition.SymbolOf(gold) != nullptr) cell = gold;
    }
}

bool MachineRules_Zuvazidozud::StartFreeSpins(const MachineDefinition&, std::int32_t requested, SeriesState& state,
                                              SpinRandom&) const {
    if (!AwaitsType(state)) return false;
    const std::int32_t type = Rules::ModeOf(requested) > 0 ? requested : 1;
    state.FeatureMode = Rules::ModeOf(type);
    state.FreeLeft = Rules::FreeSpinsOf(type);
    return true;
}

void MachineRules_Zuvazidozud::ResolveSeriesWindow(const MachineDefinition& definition, const SeriesState& state,
                                                   Grid& window, bool inFree, SpinRandom& random) const {
    if (const auto intrusion = Intrusions::Kept(state)) Intrusions::Lay(definition, *intrusion, window);
    Gild(definition, inFree ? state.FeatureMode : 0, window, random);
}

void MachineRules_Zuvazidozud::ShapeWindow(const MachineDefinition&, Grid& window, SeriesState& state, bool) const {
    if (state.Extension.size() < Fields) state.Extension.resize(Fields, 0);
    std::int64_t bits = 0;
    const int rows = std::min<int>(window.Rows, Rules::FirstReelRows);
    for (int row = 0; row < rows && window.Reels > 0; ++row)
        if (Rules::IsGold(window.At(0, row))) bits |= std::int64_t{1} << row;
    state.Extension[GoldBits] = bits;
}

void MachineRules_Zuvazidozud::AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                         ChipJackpots&, SpinOutcome& out) const {
    // The next spin's intrusion, for the mode it will play in (the series moves on after this).
    const bool seriesGoesOn = state.FreeLeft > 1 || out.Pays.FreeSpins > 0;
    const std::int32_t mode = seriesGoesOn && state.FreeLeft > 0 ? state.FeatureMode : 0;
    Intrusions::Keep(state, mode, Intrusions::Draw(mode, definition.ReelCount(), random, Drawn()));
}

void MachineRules_Zuvazidozud::WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const {
    auto next = std::make_shared<ProtoMessage::RhinoIntrusionResultResp>();
    if (const auto intrusion = Intrusions::Kept(after)) {
        next->theme = intrusion->Theme;
        next->reels = intrusion->Reels;
    }
    reply.rhino_intrusion_result = next;
    reply.gold_positions = GoldRows(after);
}

MachineRules::FeatureAnswer MachineRules_Zuvazidozud::Feature(const FeatureCall& call,
                                                              const MachineDefinition& definition,
                                                              SeriesState& state) const {
    if (call.Command != IntrusionCommand) throw FeatureRefused("not a feature of this machine: " + call.Command);
    const auto request = ProtoLoader::DeserializeObject<ProtoMessage::SandsIntrusionResultReq>(call.Request);
    const std::int32_t mode = std::clamp<std::int32_t>(request->feature_mode, 0, Rules::Types);
    return Intrusions::Answer(mode, definition, state, call.Random, Drawn());
}

void MachineRules_Zuvazidozud::SimulateChoice(const MachineDefinition& definition, SeriesState& state,
                                              SpinRandom& random) const {
    if (!AwaitsType(state)) return;
    const auto type = 1 + static_cast<std::int32_t>(random.Below(Rules::Types));
    // The client asks for an intrusion of the new mode before the first free spin.
    const std::int32_t mode = Rules::ModeOf(type);
    Intrusions::Keep(state, mode, Intrusions::Draw(mode, definition.ReelCount(), random, Drawn()));
    StartFreeSpins(definition, type, state, random);
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Zuvazidozud() {
    return {.Code = slotdef::Rules_Zuvazidozud::Code,
            .Rules = Made<MachineRules_Zuvazidozud>,
            .Band = {.Spins = 4 * RtpBand::Spread}};
}
}  // namespace slotmaths

#include "tools/gameserver/maths/intrusion/MachineRules_Divididari.h"

#include <array>

#include "slotdef/intrusion/Rules_Divididari.h"
#include "tools/gameserver/maths/intrusion/MachineRules_Zovezuzudev.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

namespace {

using Rules = slotdef::Rules_Divididari;

// The series' extension: a kept flag, the kept map (four bits a reel, reel 0 lowest, 0 no theme) and the free
// spins' theme.
enum Field : std::size_t { KeptFlag, KeptMap, KeptFreeTheme, Fields };
constexpr int BitsPerReel = 4;

// Per mille of a reel's chance to be mapped, outside free spins and in them.
constexpr std::uint32_t BaseChance = 110;
constexpr std::uint32_t FreeChance = 200;
// The themes' weights outside free spins (the raven rarest), and for the free spins' theme.
constexpr std::array<std::uint32_t, Rules::Themes> MapWeights = {1, 2, 3, 4};
constexpr std::array<std::uint32_t, Rules::Themes> FreeWeights = {1, 2, 3, 4};

std::int32_t Theme(const std::array<std::uint32_t, Rules::Themes>& weights, SpinRandom& random) {
    std::uint32_t sum = 0;
    for (const auto weight : weights) sum += weight;
    std::uint32_t pick = random.Below(sum);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (pick < weights[i]) return Rules::FirstTheme + static_cast<std::int32_t>(i);
        pick -= weights[i];
    }
    return Rules::LastTheme;
}

void Keep(SeriesState& state, const MachineRules_Divididari::ThemeMap& map) {
    if (state.Extension.size() < Fields) state.Extension.resize(Fields, 0);
    std::int64_t packed = 0;
    for (const auto& [reel, theme] : map) packed |= static_cast<std::int64_t>(theme) << (reel * BitsPerReel);
    state.Extension[KeptFlag] = 1;
    state.Extension[KeptMap] = packed;
}

std::vector<std::shared_ptr<ProtoMessage::RudevIntrusionMap>> Listed(const MachineRules_Divididari::ThemeMap& map) {
    std::vector<std::shared_ptr<ProtoMessage::RudevIntrusionMap>> list;
    for (const auto& [reel, theme] : map) {
        auto entry = std::make_shared<ProtoMessage::RudevIntrusionMap>();
        entry->strip = reel;
        entry->theme = theme;
        list.push_back(std::move(entry));
    }
    return list;
}

}  // namespace

// Puts the themes of the map on its windows.
MachineRules_Divididari::MachineRules_Divididari()
    : MachineRules(PlayParts::Placing(PlayParts::Ids(Rules::FirstTheme, Rules::LastTheme))) {}

MachineRules_Divididari::ThemeMap MachineRules_Divididari::Kept(const SeriesState& state) {
    ThemeMap map;
    if (state.Extension.size() < Fields || state.Extension[KeptFlag] == 0) return map;
    for (std::int32_t reel = 0; reel < SeriesState::ExtensionReels; ++reel) {
        const auto theme = static_cast<std::int32_t>((state.Extension[KeptMap] >> (reel * BitsPerReel)) & 0xF);
        if (theme > 0) map[reel] = theme;
    }
    return map;
}

std::int32_t MachineRules_Divididari::FreeTheme(const SeriesState& state) {
    return state.Extension.size() < Fields ? 0 : static_cast<std::int32_t>(state.Extension[KeptFreeTheme]);
}

MachineRules_Divididari::ThemeMap MachineRules_Divididari::Draw(std::int32_t freeTheme, int reels, SpinRandom& random) {
    ThemeMap map;
    const std::uint32_t chance = freeTheme > 0 ? FreeChance : BaseChance;
    for (std::int32_t reel = 0; reel < reels && reel < SeriesState::ExtensionReels; ++reel) {
        if (random.Below(1000) >= chance) continue;
        map[reel] = freeTheme > 0 ? freeTheme : Theme(MapWeights, random);
    }
    return map;
}

void MachineRules_Divididari::Lay(const MachineDefinition& definition, const ThemeMap& map, Grid& window) {
    // Each mapped reel as an intrusion of its own theme onto that reel.
    for (const auto& [reel, theme] : map) MachineRules_Zovezuzudev::Lay(definition, {theme, {reel}}, window);
}

void MachineRules_Divididari::ResolveSeriesWindow(const MachineDefinition& definition, const SeriesState& state,
                                                  Grid& window, bool, SpinRandom&) const {
    Lay(definition, Kept(state), window);
}

void MachineRules_Divididari::AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                        ChipJackpots&, SpinOutcome& out) const {
    if (state.Extension.size() < Fields) state.Extension.resize(Fields, 0);
    // A series won outside free spins draws its theme; one won again in them keeps it.
    if (out.Pays.FreeSpins > 0 && state.FreeLeft == 0) state.Extension[KeptFreeTheme] = Theme(FreeWeights, random);
    // The next spin's map, for the spin it will be (the series moves on after this).
    const bool nextIsFree = state.FreeLeft > 1 || out.Pays.FreeSpins > 0;
    if (!nextIsFree) state.Extension[KeptFreeTheme] = 0;
    Keep(state, Draw(nextIsFree ? state.Extension[KeptFreeTheme] : 0, definition.ReelCount(), random));
}

void MachineRules_Divididari::WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const {
    reply.rudev_intrusion_map = Listed(Kept(after));
    reply.rudev_first_theme = after.FreeLeft > 0 ? FreeTheme(after) : 0;
}

void MachineRules_Divididari::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    reply.rudev_intrusion_map = Listed(Kept(state));
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Divididari() {
    return {.Code = slotdef::Rules_Divididari::Code,
            .Rules = Made<MachineRules_Divididari>,
            .Band = {.Spins = 4 * RtpBand::Spread}};
}
}  // namespace slotmaths

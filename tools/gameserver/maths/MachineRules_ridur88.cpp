/*
 * Turns a waiting feature into a chosen one: AwaitsChoice guards Choose, which writes the mode and
 * spins into the series, and the simulation goes through the same call.
 */
#include "tools/gameserver/maths/MachineRules_ridur88.h"

namespace slotmaths {

bool MachineRules_ridur88::AwaitsChoice(const SeriesState& state) {
    // A chosen mode stays in FeatureMode, so a second choice for the same feature is refused.
    if (state.FeatureMode != 0 || state.ReSpinLeft > 0) return false;
    return (state.FreeLeft > 0 && state.FreeDone == 0) || state.FeatureWaits();
}

std::optional<MachineRules_ridur88::Chosen> MachineRules_ridur88::Choose(std::int32_t type, SeriesState& state,
                                                                         SpinRandom& random) {
    if (!AwaitsChoice(state) || type < 1 || type > DiceGameType) return std::nullopt;
    Chosen chosen;
    if (type <= 4) {
        chosen.FeatureMode = type;
        chosen.FreeSpins = TypeSpins[static_cast<std::size_t>(type - 1)];
    } else if (type == slotdef::Rules_ridur88::DrawnType) {
        // Below(4) gives 0 to 3, hence types 1 to 4; the count is a separate draw, so any type can
        // meet any count.
        chosen.FeatureMode = 1 + static_cast<std::int32_t>(random.Below(4));
        chosen.FreeSpins = DrawnSpins[random.Below(4)];
    } else {
        // FreeSpins stays 0 here, so the spins the trigger awarded are cleared below.
        chosen.FeatureMode = DiceGameType;
    }
    if (state.FeatureWaits()) --state.QueuedFeatures;
    state.FreeLeft = chosen.FreeSpins;
    state.FeatureMode = chosen.FeatureMode;
    return chosen;
}

void MachineRules_ridur88::SimulateChoice(const MachineDefinition&, SeriesState& state, SpinRandom& random) const {
    Choose(1 + static_cast<std::int32_t>(random.Below(5)), state, random);
}

}  // namespace slotmaths

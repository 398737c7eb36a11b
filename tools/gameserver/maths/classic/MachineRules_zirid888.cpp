/*
 * Gives a waiting free-spin series its type, from the player's request or the simulation's draw,
 * and takes the spins from the definition's rules.
 */
#include "tools/gameserver/maths/classic/MachineRules_zirid888.h"

namespace slotmaths {

bool MachineRules_zirid888::StartFreeSpins(const MachineDefinition& definition, std::int32_t requested,
                                           SeriesState& state, SpinRandom&) const {
    if (requested < 1 || requested > Types || !AwaitsType(state)) return false;
    state.FeatureMode = requested;
    // Searched from the back, so the last rule of a type decides when several share it.
    for (auto it = definition.Rules.rbegin(); it != definition.Rules.rend(); ++it) {
        if (it->Type == requested) {
            // With no award here, or no rule of the type, the spins already in the state stay.
            if (it->Awarded > 0) state.FreeLeft = it->Awarded;
            break;
        }
    }
    return true;
}

void MachineRules_zirid888::SimulateChoice(const MachineDefinition& definition, SeriesState& state,
                                           SpinRandom& random) const {
    StartFreeSpins(definition, 1 + static_cast<std::int32_t>(random.Below(Types)), state, random);
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_zirid888() {
    return {.Code = slotdef::Rules_zirid888::Code, .Rules = Made<MachineRules_zirid888>};
}
}  // namespace slotmaths

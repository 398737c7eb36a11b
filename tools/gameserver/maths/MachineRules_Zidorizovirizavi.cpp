/*
 * Settles how many free spins a card pick is worth. The pick's finish waits in FeatureMode;
 * StartFreeSpins turns a matching request into the series' spins, and SimulateChoice plays a whole
 * pick and then takes the same path.
 */
#include "tools/gameserver/maths/MachineRules_Zidorizovirizavi.h"

#include "tools/gameserver/maths/CardGame.h"

namespace slotmaths {

bool MachineRules_Zidorizovirizavi::StartFreeSpins(const MachineDefinition& definition, std::int32_t requested,
                                                   SeriesState& state, SpinRandom&) const {
    if (requested <= 0 || requested != state.FeatureMode || state.FreeDone != 0 || state.FreeLeft <= 0) return false;
    const std::int32_t type = slotdef::Rules_Zidorizovirizavi::FreeSpinType(requested);
    // The last entry of the type, as the client takes it.
    const MachineDefinition::Rule* rule = nullptr;
    for (const auto& entry : definition.FreeSpinTypes) {
        if (entry.Type == type) rule = &entry;
    }
    if (rule == nullptr) return false;
    // Replaces the count the series held; a repeated request before the first spin sets the same
    // number again.
    state.FreeLeft =
        rule->Awarded + (slotdef::Rules_Zidorizovirizavi::IsWildFinish(requested) ? definition.ExtraFreeSpinCount : 0);
    return true;
}

void MachineRules_Zidorizovirizavi::SimulateChoice(const MachineDefinition& definition, SeriesState& state,
                                                   SpinRandom& random) const {
    if (!AwaitsType(state)) return;
    auto game = CardGame::Deal(random);
    for (std::int32_t card = 0; card < CardGame::Cards && !game.IsFinished(); ++card) game.Turn(card);
    // StartFreeSpins refuses a request that differs from FeatureMode, so the finish is stored
    // first.
    state.FeatureMode = game.Finish();
    StartFreeSpins(definition, game.Finish(), state, random);
}

}  // namespace slotmaths

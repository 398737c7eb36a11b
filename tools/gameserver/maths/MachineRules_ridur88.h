#pragma once
// Machine 11, ridur88, on the server: its free spins come in features. A won series opens without a type and
// waits for the player's choice ("diceFeature", Choose): types 1 to 4 play that many spins of their type, 5 the
// type and count a dice draw gives, 6 the dice game, paid in coins without free spins. A trigger during a
// feature's free spins queues one more feature, chosen once the running one has ended. The trigger's win is paid
// at once, so the series' total counts the free spins' wins alone. The simulation of the return chooses among the
// free-spin types 1 to 5 with equal chance.

#include <array>
#include <optional>

#include "slotdef/Rules_ridur88.h"
#include "tools/gameserver/maths/MachineRules.h"

namespace slotmaths {

class MachineRules_ridur88 final : public MachineRules {
public:
    // The feature type of the dice game (no free spins).
    static constexpr std::int32_t DiceGameType = slotdef::Rules_ridur88::DiceGameType;
    // Free spins of types 1 to 4, and the counts the dice of type 5 draw among.
    static constexpr auto TypeSpins = slotdef::Rules_ridur88::TypeSpins;
    static constexpr auto DrawnSpins = slotdef::Rules_ridur88::DrawnSpins;

    // The feature and its spins that a choice gave.
    struct Chosen {
        std::int32_t FeatureMode = 0;
        std::int32_t FreeSpins = 0;
    };

    // True when `state` holds a feature whose type has not been chosen: a fresh series, or a queued feature
    // whose turn it is.
    static bool AwaitsChoice(const SeriesState& state);
    // The player's choice of `type` for the waiting feature, with `state` moved on (its spins replace those the
    // trigger awarded; a queued feature leaves the queue); none when no feature waits or the type is unknown.
    static std::optional<Chosen> Choose(std::int32_t type, SeriesState& state, SpinRandom& random);

    std::int32_t AwardedFeatureMode() const override { return 0; }
    bool QueuesRetriggers() const override { return true; }
    bool TotalOpensWithTrigger() const override { return false; }
    void SimulateChoice(const MachineDefinition& definition, SeriesState& state, SpinRandom& random) const override;
};

}  // namespace slotmaths

#pragma once
// Machine 12's rules: the player picks the free-spin type (1 to 5) when free spins start, and the first free spin asks
// for it; the series then plays that type with the count of the definition's last scatter entry of that Type (entries
// of a Count no window reaches only name these counts). A type without an entry keeps the count the trigger awarded.
// The trigger itself names no type.

#include "tools/gameserver/maths/MachineRules.h"

namespace slotmaths {

class MachineRules_zirid888 final : public MachineRules {
public:
    static constexpr std::int32_t Types = 5;

    bool StartFreeSpins(const MachineDefinition& definition, std::int32_t requested, SeriesState& state,
                        SpinRandom& random) const override;
    std::int32_t AwardedFeatureMode() const override { return 0; }
    // A type drawn with equal chance.
    void SimulateChoice(const MachineDefinition& definition, SeriesState& state, SpinRandom& random) const override;
};

}  // namespace slotmaths

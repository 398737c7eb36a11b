#pragma once
// Machine 12, zirid888: see slotdef/classic/Rules_zirid888.h; on the server the series starts without a type
// (StartFreeSpins) and the simulation draws the type with equal chance.

#include "slotdef/classic/Rules_zirid888.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_zirid888 final : public MachineRules {
public:
    static constexpr std::int32_t Types = slotdef::Rules_zirid888::Types;

    bool StartFreeSpins(const MachineDefinition& definition, std::int32_t requested, SeriesState& state,
                        SpinRandom& random) const override;
    std::int32_t AwardedFeatureMode() const override { return 0; }
    // A type drawn with equal chance.
    void SimulateChoice(const MachineDefinition& definition, SeriesState& state, SpinRandom& random) const override;
};

}  // namespace slotmaths

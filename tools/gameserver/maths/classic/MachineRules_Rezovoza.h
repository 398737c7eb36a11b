#pragma once
// Machine 8, Rezovoza: see slotdef/classic/Rules_Rezovoza.h; on the server the held scatters are the series' own sticky
// cells (StartStickyCells), kept in its stored state.

#include "slotdef/classic/Rules_Rezovoza.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_Rezovoza final : public MachineRules {
public:
    static constexpr std::int32_t StickyScatter = slotdef::Rules_Rezovoza::StickyScatter;

    bool OwnStickyCells() const override { return true; }
    void StartStickyCells(const MachineDefinition& definition, const Grid& window, SeriesState& state) const override;
};

}  // namespace slotmaths

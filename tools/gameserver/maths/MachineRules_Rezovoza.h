#pragma once
// Machine 8's rules: the scatters of id 12 on the window that starts free spins are held wild through those free spins
// (the room reply's sticky list names them); wilds that land during free spins are not held.

#include "tools/gameserver/maths/MachineRules.h"

namespace slotmaths {

class MachineRules_Rezovoza final : public MachineRules {
public:
    static constexpr std::int32_t StickyScatter = 12;

    bool OwnStickyCells() const override { return true; }
    void StartStickyCells(const MachineDefinition& definition, const Grid& window, SeriesState& state) const override;
};

}  // namespace slotmaths

#pragma once
// Machine 6, Vereza: see slotdef/classic/Rules_Vereza.h; on the server the pyramid's symbol is drawn as the window is
// resolved (ResolveWindow), and the free-spin multiplier applies to the pays (Multiply), as the client's win texts show
// them.

#include "slotdef/classic/Rules_Vereza.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_Vereza final : public MachineRules {
public:
    static constexpr std::int32_t PyramidId = slotdef::Rules_Vereza::Pyramid;
    static constexpr int PyramidReel = slotdef::Rules_Vereza::PyramidReel;
    // Draws of a strip position before a pyramid is resolved to the first other symbol of the strip instead.
    static constexpr int MaxDraws = 16;
    static constexpr std::int64_t FreeSpinMultiplier = slotdef::Rules_Vereza::FreeSpinMultiplier;

    void ResolveWindow(const MachineDefinition& definition, Grid& window, SpinRandom& random) const override;
    void Multiply(const MachineDefinition& definition, const Grid& window, const SeriesState& state, bool inFree,
                  const Evaluation& pays, std::int64_t& units, std::int64_t& scatterPay) const override;
};

}  // namespace slotmaths

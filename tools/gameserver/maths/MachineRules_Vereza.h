#pragma once
// Machine 6's rules: a pyramid (symbol 13) that the second reel's strip shows in the window stands for a symbol
// drawn from the rest of that reel's strip (the strip in play), which the spin shows and pays in its place; every
// win of a free spin, the scatter pay included, pays twice, as the client's win texts show them.

#include "tools/gameserver/maths/MachineRules.h"

namespace slotmaths {

class MachineRules_Vereza final : public MachineRules {
public:
    static constexpr std::int32_t PyramidId = 13;
    static constexpr int PyramidReel = 1;
    // Draws of a strip position before a pyramid is resolved to the first other symbol of the strip instead.
    static constexpr int MaxDraws = 16;
    static constexpr std::int64_t FreeSpinMultiplier = 2;

    void ResolveWindow(const MachineDefinition& definition, Grid& window, SpinRandom& random) const override;
    void Multiply(const MachineDefinition& definition, const Grid& window, const SeriesState& state, bool inFree,
                  const Evaluation& pays, std::int64_t& units, std::int64_t& scatterPay) const override;
};

}  // namespace slotmaths

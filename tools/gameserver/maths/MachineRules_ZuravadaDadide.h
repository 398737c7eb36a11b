#pragma once
// Machine 10's rules: each of the three middle reels turns wild as a whole with a chance of one in WildReelIn after the
// draw; the reply's grid shows the wild reels while its stop indexes still name the strip windows the client draws
// first. The reels wild as a whole multiply every line win of the spin as the client's win texts show it: two
// adjacent middle reels (the pattern "110" or "011") by 2, all three by 3; "101" by nothing. The scatter pay is
// not multiplied.

#include "tools/gameserver/maths/MachineRules.h"

namespace slotmaths {

class MachineRules_ZuravadaDadide final : public MachineRules {
public:
    static constexpr std::uint32_t WildReelIn = 12;

    static constexpr std::int64_t TwoReelsMultiplier = 2;
    static constexpr std::int64_t ThreeReelsMultiplier = 3;

    void ResolveWindow(const MachineDefinition& definition, Grid& window, SpinRandom& random) const override;
    void Multiply(const MachineDefinition& definition, const Grid& window, const SeriesState& state, bool inFree,
                  const Evaluation& pays, std::int64_t& units, std::int64_t& scatterPay) const override;

    // The multiplier of the window's wild middle reels (1 for none).
    static std::int64_t ReelsMultiplier(const MachineDefinition& definition, const Grid& window);
};

}  // namespace slotmaths

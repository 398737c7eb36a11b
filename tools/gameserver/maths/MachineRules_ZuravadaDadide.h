#pragma once
// Machine 10's rules: each of the three middle reels turns wild as a whole with a chance of one in WildReelIn after the
// draw; the reply's grid shows the wild reels while its stop indexes still name the strip windows the client draws
// first.

#include "tools/gameserver/maths/MachineRules.h"

namespace slotmaths {

class MachineRules_ZuravadaDadide final : public MachineRules {
public:
    static constexpr std::uint32_t WildReelIn = 12;

    void ResolveWindow(const MachineDefinition& definition, Grid& window, SpinRandom& random) const override;
};

}  // namespace slotmaths

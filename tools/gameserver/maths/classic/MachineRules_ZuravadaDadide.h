#pragma once
// Machine 10, ZuravadaDadide: see slotdef/classic/Rules_ZuravadaDadide.h; on the server the middle reels are drawn wild
// as the window is resolved (ResolveWindow), and their multiplier applies to the line pays (Multiply), as the client's
// win texts show it.

#include "slotdef/classic/Rules_ZuravadaDadide.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_ZuravadaDadide final : public MachineRules {
public:
    static constexpr std::uint32_t WildReelIn = slotdef::Rules_ZuravadaDadide::WildReelIn;

    static constexpr std::int64_t TwoReelsMultiplier = slotdef::Rules_ZuravadaDadide::TwoReelsMultiplier;
    static constexpr std::int64_t ThreeReelsMultiplier = slotdef::Rules_ZuravadaDadide::ThreeReelsMultiplier;

    void ResolveWindow(const MachineDefinition& definition, Grid& window, SpinRandom& random) const override;
    void Multiply(const MachineDefinition& definition, const Grid& window, const SeriesState& state, bool inFree,
                  const Evaluation& pays, std::int64_t& units, std::int64_t& scatterPay) const override;

    // The multiplier of the window's wild middle reels (1 for none).
    static std::int64_t ReelsMultiplier(const MachineDefinition& definition, const Grid& window);
};

}  // namespace slotmaths

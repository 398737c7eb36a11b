#pragma once
// Machine 4, 5dedivev: see slotdef/classic/Rules_5dedivev.h; on the server the won series waits for the player's type
// (FreeSpinTypes), answers "dragonRandomFeature" with its draw, and the simulation picks each of the seven choices
// evenly.

#include "slotdef/classic/Rules_5dedivev.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_5dedivev final : public MachineRules {
public:
    static constexpr std::int32_t FirstType = slotdef::Rules_5dedivev::FirstType;
    static constexpr std::int32_t LastType = slotdef::Rules_5dedivev::LastType;
    static constexpr std::int32_t RandomType = slotdef::Rules_5dedivev::RandomType;

    std::int32_t AwardedFeatureMode() const override { return 0; }
    bool StartFreeSpins(const MachineDefinition& definition, std::int32_t requested, SeriesState& state,
                        SpinRandom& random) const override;
    std::vector<std::string> FeatureCommands() const override {
        return {slotdef::Rules_5dedivev::RandomFeature.Command};
    }
    FeatureAnswer Feature(const FeatureCall& call, const MachineDefinition& definition,
                          SeriesState& state) const override;
    void SimulateChoice(const MachineDefinition& definition, SeriesState& state, SpinRandom& random) const override;

    // The draw of "dragonRandomFeature" applied to state; the reply.
    static ProtoMessage::DragonRandomFeatureResp Draw(const MachineDefinition& definition, SeriesState& state,
                                                      SpinRandom& random);
};

}  // namespace slotmaths

#pragma once
// Machine 4's rules: a won free-spin series opens without a type; the player picks one of the definition's
// free-spin types 1 to 6 (FreeSpinTypes), whose free spins replace the award and whose type the series plays, or
// asks for a draw ("dragonRandomFeature"): one of the types' free-spin counts and a feature type 1 to 6, each
// drawn evenly. The simulation picks each of the seven choices evenly.

#include "tools/gameserver/maths/MachineRules.h"

namespace slotmaths {

class MachineRules_5dedivev final : public MachineRules {
public:
    static constexpr std::int32_t FirstType = 1;
    static constexpr std::int32_t LastType = 6;
    // The choice that asks the server for a draw.
    static constexpr std::int32_t RandomType = 7;

    std::int32_t AwardedFeatureMode() const override { return 0; }
    bool StartFreeSpins(const MachineDefinition& definition, std::int32_t requested, SeriesState& state,
                        SpinRandom& random) const override;
    std::vector<std::string> FeatureCommands() const override { return {"dragonRandomFeature"}; }
    FeatureAnswer Feature(const FeatureCall& call, const MachineDefinition& definition,
                          SeriesState& state) const override;
    void SimulateChoice(const MachineDefinition& definition, SeriesState& state, SpinRandom& random) const override;

    // The draw of "dragonRandomFeature" applied to state; the reply.
    static ProtoMessage::DragonRandomFeatureResp Draw(const MachineDefinition& definition, SeriesState& state,
                                                      SpinRandom& random);
};

}  // namespace slotmaths

#pragma once
// Machine 31, Zuvudederive: see slotdef/freespin/Rules_Zuvudederive.h; on the server the type waits in the series'
// FeatureMode, 0 until chosen. The choice comes as `ChoiceCommand` or as the first free spin's requested feature
// mode, whichever is first: type 1 doubles the spins left, type 2 draws every free spin on four rows per reel from
// the third strip set, evaluated on the ways of those rows. The room reply sends the third strip set as strip_info
// entry 2, the type in force as feature_mode and the gold scatter percentages. The simulation of the return chooses
// the types with equal chance.

#include <cstdint>
#include <string_view>

#include "slotdef/freespin/Rules_Zuvudederive.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_Zuvudederive final : public MachineRules {
public:
    static constexpr const char* ChoiceCommand = slotdef::Rules_Zuvudederive::FeatureCommand;

    // Reads the third strip set from the definition's text; throws DefinitionError when a reel lacks it.
    explicit MachineRules_Zuvudederive(std::string_view definitionText);

    // The choice of `type` for the series in `state` that awaits it, with `state` moved on; false (nothing changed)
    // when no series awaits its type or `type` is neither 1 nor 2.
    static bool Choose(std::int32_t type, SeriesState& state);

    std::int32_t AwardedFeatureMode() const override { return 0; }
    int RowsShown(const SeriesState& state, bool inFree) const override;
    std::vector<int> GrownRows() const override;
    bool SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree, bool freeStrips,
                    Strips& strips) const override;
    bool StartFreeSpins(const MachineDefinition& definition, std::int32_t requested, SeriesState& state,
                        SpinRandom& random) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
    std::vector<std::string> FeatureCommands() const override { return {ChoiceCommand}; }
    FeatureAnswer Feature(const FeatureCall& call, const MachineDefinition& definition,
                          SeriesState& state) const override;
    void SimulateChoice(const MachineDefinition& definition, SeriesState& state, SpinRandom& random) const override;

private:
    Strips superStrips_;
};

}  // namespace slotmaths

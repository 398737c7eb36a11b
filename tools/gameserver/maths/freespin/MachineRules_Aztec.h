#pragma once
// Machine 28, Aztec: see slotdef/freespin/Rules_Aztec.h; on the server the counters are the series' stored extension
// {fourth row, fifth row}: a base spin that wins free spins sets them, every free spin takes its counted scatters
// off them, and the next free spin is drawn on the rows they give; the five-row stage draws on the definition's
// third strip set, which the room reply sends as strip_info entry 2, with the counters in aztec_scatter so that a
// resumed client shows the rows the server plays.
#include <string_view>

#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_Aztec final : public MachineRules {
public:
    // Reads the third strip set from the definition's text; throws DefinitionError when a reel lacks it.
    explicit MachineRules_Aztec(std::string_view definitionText);

    int RowsShown(const SeriesState& state, bool inFree) const override;
    std::vector<int> GrownRows() const override;
    bool SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree, bool freeStrips,
                    Strips& strips) const override;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;

    // The row stage of the counters in `state` (0 without them).
    static std::int32_t StageOf(const SeriesState& state);

private:
    Strips extraStrips_;
};

}  // namespace slotmaths

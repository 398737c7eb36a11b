#pragma once
// Machine 26, Adventure: see slotdef/freespin/Rules_Adventure.h; on the server the mode is drawn from the triggering
// spin's own draw (its stops, mixed), so that a replay of the round draws the same mode and either mode comes as often,
// and an ice spin plays its frozen reels all wild. The frozen reels are the series' sticky list (SeriesState::Sticky
// holds reel indices on this machine, the room reply's sticky_list): empty before the first ice spin. The room reply
// sends the three strip sets (strip_info 0 to 2).

#include <string_view>

#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_Adventure final : public MachineRules {
public:
    // Reads the ice strips from the definition's text; a reel without a ValueFreeSpinExtra strip of at least its
    // rows, or a definition without a wild, throws DefinitionError.
    explicit MachineRules_Adventure(std::string_view definitionText);

    // The reels frozen in the next ice spin of `state`, ascending.
    static std::vector<std::int32_t> FrozenReels(const MachineDefinition& definition, const SeriesState& state);

    bool SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree, bool freeStrips,
                    Strips& strips) const override;
    std::int32_t AwardedFeatureMode(const MachineDefinition& definition, const Grid& window) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;

private:
    Strips ice_;
    std::int32_t wild_ = -1;
};

}  // namespace slotmaths

#pragma once
// Machine 47, RuvuzuvEzavevad: see slotdef/freespin/Rules_RuvuzuvEzavevad.h; on the server the multipliers are listed
// in the reply's wild_multipliers in reel order (its index the reel). The held wilds are SeriesState::Sticky (cell
// numbers); the room reply of a player in free spins lists the reels that hold one (sticky_list).

#include <array>
#include <cstdint>

#include "slotdef/freespin/Rules_RuvuzuvEzavevad.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_RuvuzuvEzavevad final : public MachineRules {
public:
    using Shared = slotdef::Rules_RuvuzuvEzavevad;
    struct Weighted {
        std::int32_t Multiplier = 1;
        std::uint32_t Weight = 0;
    };
    // The centre wild's multiplier, drawn by weight.
    static constexpr std::array<Weighted, 3> CentreMultipliers = {{{2, 60}, {3, 30}, {5, 10}}};

    bool OwnStickyCells() const override { return true; }
    bool PlaceStickyCells(const MachineDefinition& definition, Grid& window, SeriesState& state,
                          SpinRandom& random) const override;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
};

}  // namespace slotmaths

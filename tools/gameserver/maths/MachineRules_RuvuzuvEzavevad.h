#pragma once
// Machine 47, RuvuzuvEzavevad, on the server: a line machine of five reels of four rows. Every reel that shows a
// wild carries a multiplier, listed in the reply's wild_multipliers in reel order (its index the reel): the wild of
// the centre reel one drawn from 2, 3 and 5, every other wild 1. A line through wilds pays its pay times the
// multipliers of the reels where its counted cells are wild, and the reply lists the multiplied pay.
//
// Free spins hold every wild that lands on a reel without one (SeriesState::Sticky, cell numbers): a held wild of
// the first or last reel stays on its row; one of an inner reel moves at each free spin to a row drawn from those
// whose strip symbol is a plain symbol or a scatter, and on a scatter it stands as the wild-scatter 13. The room
// reply of a player in free spins lists the reels that hold one (sticky_list).

#include <array>
#include <cstdint>

#include "slotdef/Rules_RuvuzuvEzavevad.h"
#include "tools/gameserver/maths/MachineRules.h"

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

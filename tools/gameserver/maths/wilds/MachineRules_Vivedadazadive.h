#pragma once
// Machine 25, Vivedadazadive: see slotdef/wilds/Rules_Vivedadazadive.h; on the server these rules settle the scatters
// (Settle: the pay row looked up as the client looks it up; the first-and-last-reel line listed as the spin's bonus,
// which the client shows as a line tip of its own) and play the wild re-spins (PlayReSpin), the held reels kept in the
// series' Extension (one number, bit r = reel r held). The room reply of a player in the series lists the held reels
// (sticky_list, 0-based).

#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_Vivedadazadive final : public MachineRules {
public:
    // The reels held wild in the series in `state` (bit r = reel r); none when it holds no series of these rules.
    static std::optional<unsigned> HeldReels(const SeriesState& state);

    bool PlayReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                    SpinOutcome& out) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    bool OwnStickyCells() const override { return true; }
    bool PlaceStickyCells(const MachineDefinition&, Grid&, SeriesState&, SpinRandom&) const override { return true; }
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;

    // The scatter count, pay, free spins and first-and-last-reel line of `out.Window`, with its win reckoned anew.
    static void Settle(const MachineDefinition& definition, bool inFree, SpinOutcome& out);
};

}  // namespace slotmaths

#pragma once
// Machine 25, Vivedadazadive, on the server (slotdef::Rules_Vivedadazadive): the pairs pay through the definition's
// <PaysAs> traits; these rules settle the scatters and the wild re-spins.
//
// Scatters: the count takes one more for each reel that shows a wild once a scatter shows; the pay row for that
// count (its BonusAmount in bets times BaseBet, the row looked up as the client looks it up) pays times the
// scatter multiplier, and the free spins follow the definition's scatter rules for that count. A scatter pay with
// a gold member on both the first and the last reel also pays twice the bet, listed as the spin's bonus (the
// client shows it as a line tip of its own).
//
// Re-spins: a base spin that fills a reel with wilds opens ReSpinsOpened re-spins in which the filled reels hold
// wild (the series' Extension: one number, bit r = reel r held) and the others spin again; a re-spin that fills
// another reel holds it too. Free spins won by the opening spin or a re-spin start once
// the re-spins are over, their total opening with the last re-spin's win (the client's count). The room reply of a
// player in the series lists the held reels (sticky_list, 0-based). Wilds are not held through free spins.

#include "tools/gameserver/maths/MachineRules.h"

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

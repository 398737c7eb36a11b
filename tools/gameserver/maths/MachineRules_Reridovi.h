#pragma once
// Machine 35, Reridovi, on the server (slotdef::Rules_Reridovi): every reel whose drawn window shows the wild is
// played as a wild column, all its cells wild in the reply's symbols; the reply's stops are those of the drawn
// window, which the client shows. In free spins the series' sticky list (SeriesState::Sticky, reel indexes on
// this machine) holds the columns standing, from the first free spin on (the spin that won them leaves none); they
// stay wild to the series' end, and the room reply of a player in free spins lists them. A spin that makes four
// new columns pays the major pool of "reriDoviJackpot", five the grand pool, at the bet's proportion; the room
// reply's jackpot record gives the client the pools' multiple for each of the room's bets.

#include "tools/gameserver/maths/MachineRules.h"

namespace slotmaths {

class MachineRules_Reridovi final : public MachineRules {
public:
    void ShapeWindow(const MachineDefinition& definition, Grid& window, SeriesState& state, bool inFree) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    int JackpotTiers() const override;
    std::string JackpotCommand() const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
};

}  // namespace slotmaths

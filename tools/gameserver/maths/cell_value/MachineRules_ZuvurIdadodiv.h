#pragma once
// Machine 57, ZuvurIdadodiv: see slotdef/cell_value/Rules_ZuvurIdadodiv.h; on the server every spin moves its board
// (the free spins' in free spins, else the base game's) one row up, draws the new bottom row and collects each lantern
// then resting over a collect symbol; a series won opens the free spins' board as a copy of the base game's, and each
// jackpot is paid in a coin update of its own after the reply (PaysJackpots). Every reply lists both boards as the spin
// left them (lantern_list, lantern_list1), and so does the room reply.
//
// Stored state (SeriesState::Extension): the bet the base board was built at, then the base board's 20 cells and the
// free board's 20 (Rules_ZuvurIdadodiv::Kind, the server's cell order).

#include <array>
#include <cstdint>

#include "slotdef/cell_value/Rules_ZuvurIdadodiv.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_ZuvurIdadodiv final : public MachineRules {
public:
    using Shared = slotdef::Rules_ZuvurIdadodiv;
    using Board = std::array<std::int64_t, Shared::Cells>;
    static constexpr const char* PoolCommand = slotdef::Rules_ZuvurIdadodiv::JackpotPools.Command;

    // The boards kept in `state` (all empty before the first spin or for a state that does not hold them).
    static Board BaseBoard(const SeriesState& state);
    static Board FreeBoard(const SeriesState& state);
    // The board one row up with the drawn bottom row.
    static void Rise(Board& board, SpinRandom& random);
    // The lantern a cell entering the bottom row draws.
    static std::int64_t DrawLantern(SpinRandom& random);

    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    int JackpotTiers() const override { return Shared::Tiers; }
    std::string JackpotCommand() const override { return PoolCommand; }
    JackpotPayout PaysJackpots() const override {
        return {.Sent = JackpotPayout::Update::EachAfterReply, .Count = JackpotPayout::Counted::OutOfWin, .Announced = true};
    }
    std::int32_t PoolOfJackpot(const ProtoMessage::JackpotResult& listed) const override {
        return Shared::PoolOfType(listed.type);
    }
    void WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
};

}  // namespace slotmaths

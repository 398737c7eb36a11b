#pragma once
// Machine 85, Rozivozazaz: see slotdef/cell_value/Rules_Rozivozazaz.h; on the server free spins draw on the free-spin
// strips with every placeholder turned by the draw the series holds (no draw held: the wild). Every spin draws the next
// free spin's turn ahead and lists it (golden_peach_random_info); the room reply lists the one held.
//
// Every spin lists its fire tags (fire_indexes, the server's cell numbers) and a line jackpot won (jackpot_result: type
// its tier from the grand, index the line's number from 1); its coins are paid apart from the spin's win
// (PaysJackpots).
//
// Stored state (SeriesState::Extension): the next turn's reel and symbol, then the last spin's fire cells.

#include <cstdint>
#include <optional>
#include <vector>

#include "slotdef/cell_value/Rules_Rozivozazaz.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_Rozivozazaz final : public MachineRules {
public:
    MachineRules_Rozivozazaz();
    using Shared = slotdef::Rules_Rozivozazaz;
    static constexpr const char* PoolCommand = slotdef::Rules_Rozivozazaz::JackpotPools.Command;

    struct Turn {
        std::int32_t WildStrip = 0;
        std::int32_t RandomElement = 0;
    };
    // The turn the next free spin plays with; none before the first spin.
    static std::optional<Turn> NextTurn(const SeriesState& state);
    // The fire cells of the spin that left `state`.
    static std::vector<std::int32_t> FireCells(const SeriesState& state);
    // Draws a turn: a reel from 2 to 4 (index 1 to 3) and a plain symbol.
    static Turn DrawTurn(SpinRandom& random);
    // The pool (0 mini up) a draw of `drawn` (below the weights' sum) wins.
    static std::int32_t PoolOf(std::uint32_t drawn);

    bool SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree, bool freeStrips,
                    Strips& strips) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    int JackpotTiers() const override { return Shared::Tiers; }
    std::string JackpotCommand() const override { return PoolCommand; }
    // The jackpots' coins are stored with the spin and paid out of its win in one coin update of the pool command
    // before the reply (the client rolls them on itself as each pop-up closes), each announced.
    JackpotPayout PaysJackpots() const override {
        return {
            .Sent = JackpotPayout::Update::BeforeReply, .Count = JackpotPayout::Counted::OutOfWin, .Announced = true};
    }
    std::int32_t PoolOfJackpot(const ProtoMessage::JackpotResult& listed) const override {
        return Shared::PoolOfTier(listed.type);
    }
    void WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
};

}  // namespace slotmaths

#pragma once
// Machine 62, ZavoriZadozazo: see slotdef/cell_value/Rules_ZavoriZadozazo.h; on the server every spin draws the wilds'
// values (sticky_list) and the fifth reel's marks (fire_indexes). A collected Mini is listed as a jackpot of type 3
// with the line's LinePay::index; a minor, major or grand pool won is listed the same way (type from the grand) and
// paid apart from the win in one coin update of the pool command before the reply, each announced.
//
// Stored state (SeriesState::Extension): the last spin's marked cells' count, those cells, then its minis paid inside
// the win as pairs (line index, coins).

#include <cstdint>
#include <vector>

#include "slotdef/cell_value/Rules_ZavoriZadozazo.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_ZavoriZadozazo final : public MachineRules {
public:
    using Shared = slotdef::Rules_ZavoriZadozazo;
    static constexpr const char* PoolCommand = slotdef::Rules_ZavoriZadozazo::JackpotPools.Command;

    // The marked cells, and the minis paid inside the win, of the spin that left `state`.
    static std::vector<std::int32_t> MarkedCells(const SeriesState& state);
    static std::vector<ProtoMessage::JackpotResult> Minis(const SeriesState& state);
    // The pool (0 minor .. 2 grand, as Shared::JackpotWeights) a draw of `drawn` wins.
    static std::int32_t JackpotOf(std::uint32_t drawn);
    // The 15 cell values of a window: a drawn value on each wild, 0 elsewhere.
    static std::vector<std::int32_t> CellValues(const Grid& window, SpinRandom& random);

    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    int JackpotTiers() const override { return Shared::Tiers; }
    std::string JackpotCommand() const override { return PoolCommand; }
    JackpotPayout PaysJackpots() const override {
        return {.Sent = JackpotPayout::Update::BeforeReply, .Count = JackpotPayout::Counted::OutOfWin, .Announced = true};
    }
    std::int32_t PoolOfJackpot(const ProtoMessage::JackpotResult& listed) const override {
        return Shared::PoolOfTier(listed.type);
    }
    void WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const override;
};

}  // namespace slotmaths

#pragma once
// Machine 51, Diamond: see slotdef/cell_value/Rules_Diamond.h; on the server the reply lists the pool won
// (jackpot_result: type the pool, 0 for five diamonds up, value its coins, index the diamonds) and its coins as the
// diamond step's amount (jackpot_line, kept within 32 bits); the coins reach the player in a coin update of their own
// named by the pool command. Free spins are the definition's scatter series; a group pay is listed as a win of 11 or
// 12. Each reply of a run of free spins lists its multiplier (Shared::FreeSpinMultiplier) as its bonus; the run keeps
// it in the series' extension {multiplier, the last spin's bonus}.

#include "slotdef/cell_value/Rules_Diamond.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_Diamond final : public MachineRules {
public:
    using Shared = slotdef::Rules_Diamond;
    static constexpr const char* PoolCommand = slotdef::Rules_Diamond::JackpotPools.Command;

    // The diamonds on a window.
    static std::int32_t Diamonds(const Grid& window);
    // The group pays of a window: each pay line's win of 11 or 12 where it beats the line's own, in `out` (its
    // pays, their units and its win at the spin's multiplier).
    static void PayGroups(const MachineDefinition& definition, SpinOutcome& out);

    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    void WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const override;
    int JackpotTiers() const override { return Shared::Pools; }
    std::string JackpotCommand() const override { return PoolCommand; }
    JackpotPayout PaysJackpots() const override {
        return {.Sent = JackpotPayout::Update::BeforeReply};
    }
};

}  // namespace slotmaths

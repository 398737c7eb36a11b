#pragma once
// Machine 51, Diamond, on the server: a line machine of five reels whose diamonds (slotdef::Rules_Diamond) pay no
// line; five to nine of them on the window (more count as nine) win the pool of their count from the
// "diamondJackpot" pools, in proportion to the bet, in the base game and in free spins alike. The reply lists the
// pool won (jackpot_result: type the pool, 0 for five diamonds up, value its coins, index the diamonds) and its
// coins as the diamond step's amount (jackpot_line, kept within 32 bits); the coins reach the player in a coin
// update of their own named by the pool command. Free spins are the definition's scatter series.

#include "slotdef/Rules_Diamond.h"
#include "tools/gameserver/maths/MachineRules.h"

namespace slotmaths {

class MachineRules_Diamond final : public MachineRules {
public:
    using Shared = slotdef::Rules_Diamond;
    static constexpr const char* PoolCommand = "diamondJackpot";

    // The diamonds on a window.
    static std::int32_t Diamonds(const Grid& window);

    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    int JackpotTiers() const override { return Shared::Pools; }
    std::string JackpotCommand() const override { return PoolCommand; }
    JackpotPayout PaysJackpots() const override {
        return {.Sent = JackpotPayout::Update::BeforeReply, .ListsPools = true};
    }
};

}  // namespace slotmaths

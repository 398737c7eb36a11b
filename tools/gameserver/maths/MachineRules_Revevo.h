#pragma once
// Machine 49, Revevo, on the server (slotdef::Rules_Revevo): a ways machine whose gold shields, counted per row,
// win a jackpot from the pools of "revevoJackpot" (four tiers, paid in proportion to the bet), whose coins reach the
// player by a coin update of their own. In free spins reels 1 to 3 are drawn as one, on reel 2's free-spin strip,
// and show that column with its stop; its gold shields count once. A way of the shields' class is counted as the
// client counts it. Nothing is kept beyond the series itself.

#include "slotdef/Rules_Revevo.h"
#include "tools/gameserver/maths/MachineRules.h"

namespace slotmaths {

class MachineRules_Revevo final : public MachineRules {
public:
    static constexpr const char* PoolCommand = slotdef::Rules_Revevo::JackpotPools.Command;

    void ResolveWindow(const MachineDefinition& definition, Grid& window, bool inFree,
                       SpinRandom& random) const override;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    int JackpotTiers() const override;
    std::string JackpotCommand() const override { return PoolCommand; }
    JackpotPayout PaysJackpots() const override {
        return {
            .Sent = JackpotPayout::Update::BeforeReply, .Count = JackpotPayout::Counted::OutOfWin, .Announced = true};
    }
    int CountedCells(const MachineDefinition& definition, const Grid& window, std::int32_t symbol,
                     const std::int32_t* rows) const override;
};

}  // namespace slotmaths

#pragma once
// Machine 49, Revevo: see slotdef/progressive/Rules_Revevo.h; on the server: the draw of the window, in free spins
// reels 1 to 3 drawn as one, on reel 2's free-spin strip, showing that column with its stop, and the jackpot the gold
// shields win, paid from the pools. Nothing is kept beyond the series itself.

#include "slotdef/progressive/Rules_Revevo.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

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

#pragma once
// Machine 80, Ravivezo, on the server (slotdef::Rules_Ravivezo): a window whose big reel 0 is all wild gets the
// big wild's sticky wilds 15 on reels 2 to 5, drawn before it is evaluated, so that they pay as wilds. After the
// evaluation every pay symbol on the reels that carry values draws its coin value by the machine's tables; the
// reply lists one value per cell (chip_mutiplier, 0 for none). A value on a way win of its symbol pays its
// multiple of the bet in the spin's win, or, on reel 5, its pool of "lightningJackpot" (minor, major, grand) at the
// bet's proportion, listed as a jackpot result with its cell.
//
// Super free spins: every tenth series won in the base game (SuperFreeSpins, counted in the series' extension) is
// a super series, of type 2 (a plain one is of type 1), played at the average bet of its ten triggers, in which
// every pay symbol of reels 1 to 4 carries a value. The spin reply that wins a series lists the triggers counted
// (free_spin_count, 10 for the super one) and the super series' bet (average_bet); the room reply the same.

#include "tools/gameserver/maths/MachineRules.h"
#include "tools/gameserver/maths/SuperFreeSpins.h"

namespace slotmaths {

class MachineRules_Ravivezo final : public MachineRules {
public:
    void ResolveWindow(const MachineDefinition& definition, Grid& window, bool inFree,
                       SpinRandom& random) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    int JackpotTiers() const override;
    std::string JackpotCommand() const override;

    FreeSpinModes Modes() const override { return {1, 2}; }
    std::int32_t OpenFreeSpins(const MachineDefinition& definition, const Grid& window,
                               SeriesState& state) const override;
    void WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;

    // The count of triggers that leads to super free spins.
    static const SuperFreeSpins& Super();
};

}  // namespace slotmaths

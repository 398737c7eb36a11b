#pragma once
// Machine 80, Ravivezo, on the server (slotdef::Rules_Ravivezo): a window whose big reel 0 is all wild gets the
// big wild's sticky wilds 15 on reels 2 to 5, drawn before it is evaluated, so that they pay as wilds. After the
// evaluation every pay symbol on the reels that carry values draws its coin value by the machine's tables; the
// reply lists one value per cell (chip_mutiplier, 0 for none). A value on a way win of its symbol pays its
// multiple of the bet in the spin's win, or, on reel 5, its pool of "lightningJackpot" (minor, major, grand) at the
// bet's proportion, listed as a jackpot result with its cell. Nothing is kept beyond the series itself.

#include "tools/gameserver/maths/MachineRules.h"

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
};

}  // namespace slotmaths

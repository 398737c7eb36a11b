#pragma once
// Machine 55, DeraVozud, on the server: a line machine with its wild 13, its jackpot symbol 14 and its scatter 15
// (its definition), and the jackpot pick game (PickMachineRules) that a spin wins by chance, one spin in PickOdds,
// free spins included, played with "queenJackpotSelect" and paid from the "queenJackpot" pools at the bet that won
// the pick. The pick's tiers are those of the spin reply's list: 0 grand to 3 mini. The landed window is shown and
// paid with the wilds of slotdef::Rules_DeraVozud: copied between the blocks of the first two reels in the base
// game, grown over reels 2 to 4 in free spins.

#include "tools/gameserver/maths/PickMachineRules.h"

namespace slotmaths {

class MachineRules_DeraVozud final : public PickMachineRules {
public:
    // One spin in this many wins the pick game.
    static constexpr std::uint32_t PickOdds = 700;
    static constexpr const char* PickCommand = "queenJackpotSelect";
    static constexpr const char* PoolCommand = "queenJackpot";

    static PickGame::Settings Settings();

    MachineRules_DeraVozud();

    using MachineRules::ResolveWindow;
    void ResolveWindow(const MachineDefinition& definition, Grid& window, bool inFree,
                       SpinRandom& random) const override;
};

}  // namespace slotmaths

#pragma once
// Machine 16, VurivuzOdarazed, on the server: a ways machine whose collectable wild also counts as a scatter (its
// definition), and the jackpot pick game (PickMachineRules) that a spin wins by chance, one spin in PickOdds, free
// spins included, played with "eternityJackpotSelect" and paid from the "eternityJackpot" pools at the bet that
// won the pick.

#include "slotdef/Rules_VurivuzOdarazed.h"
#include "tools/gameserver/maths/PickMachineRules.h"

namespace slotmaths {

class MachineRules_VurivuzOdarazed final : public PickMachineRules {
public:
    // One spin in this many wins the pick game.
    static constexpr std::uint32_t PickOdds = 800;
    static constexpr const char* PickCommand = "eternityJackpotSelect";
    static constexpr const char* PoolCommand = slotdef::Rules_VurivuzOdarazed::JackpotPools.Command;

    static PickGame::Settings Settings();

    MachineRules_VurivuzOdarazed();
};

}  // namespace slotmaths

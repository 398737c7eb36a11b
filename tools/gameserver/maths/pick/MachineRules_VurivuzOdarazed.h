#pragma once
// Machine 16, VurivuzOdarazed: see slotdef/pick/Rules_VurivuzOdarazed.h; on the server: the jackpot pick game
// (PickMachineRules) that a spin wins by chance, one spin in PickOdds, played with "eternityJackpotSelect".

#include "slotdef/pick/Rules_VurivuzOdarazed.h"
#include "tools/gameserver/maths/features/PickMachineRules.h"

namespace slotmaths {

class MachineRules_VurivuzOdarazed final : public PickMachineRules {
public:
    // One spin in this many wins the pick game.
    static constexpr std::uint32_t PickOdds = 800;
    static constexpr const char* PickCommand = slotdef::Rules_VurivuzOdarazed::JackpotSelect.Command;
    static constexpr const char* PoolCommand = slotdef::Rules_VurivuzOdarazed::JackpotPools.Command;

    static PickGame::Settings Settings();

    MachineRules_VurivuzOdarazed();
};

}  // namespace slotmaths

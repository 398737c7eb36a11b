#pragma once
// Machine 60, ReDedUv, on the server: a ways machine whose reel 2 shows its big symbol whole whenever its window
// shows a part of it, whose closed symbols all open into one pay symbol drawn for the spin
// (slotdef::Rules_ReDedUv), and the jackpot pick game (PickMachineRules) that a spin wins by chance, one spin in
// PickOdds, free spins included, played with "zidudJackpotSelect" and paid from the "zidudJackpot" pools at the bet
// that won the pick.

#include "slotdef/Rules_ReDedUv.h"
#include "tools/gameserver/maths/PickMachineRules.h"

namespace slotmaths {

class MachineRules_ReDedUv final : public PickMachineRules {
public:
    using Rules = slotdef::Rules_ReDedUv;
    static constexpr std::uint32_t PickOdds = 700;
    static constexpr const char* PickCommand = "zidudJackpotSelect";
    static constexpr const char* PoolCommand = "zidudJackpot";

    static PickGame::Settings Settings();

    MachineRules_ReDedUv();

    using PickMachineRules::ResolveWindow;
    void ResolveWindow(const MachineDefinition& definition, Grid& window, SpinRandom& random) const override;
};

}  // namespace slotmaths

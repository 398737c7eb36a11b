#pragma once
// Machine 77, ReDedUv, on the server: a ways machine whose reel 2 shows its big symbol whole whenever its window
// shows a part of it, whose closed symbols all open into one pay symbol drawn for the spin
// (slotdef::Rules_ReDedUv), and the jackpot pick game (PickMachineRules) that a spin wins by chance, one spin in
// PickOdds, free spins included, played with "zidudJackpotSelect" and paid from the "zidudJackpot" pools at the bet
// that won the pick. A wild on reel 2 (BigReel) carries a multiplier drawn for the spin (WildMultiplierWeights):
// each way through it pays that many times its units, the reply marks the wild's cell with it (wild_multipliers
// {multiplier, cell}) and lists it with each such way (LinePay::multipliers: one entry per wild or wild-scatter
// cell of the way in reel order, 1 for every cell but that wild); a multiplier of 1 lists nothing.

#include <cstdint>
#include <vector>

#include "slotdef/Rules_ReDedUv.h"
#include "tools/gameserver/maths/PickMachineRules.h"

namespace slotmaths {

class MachineRules_ReDedUv final : public PickMachineRules {
public:
    using Rules = slotdef::Rules_ReDedUv;
    static constexpr std::uint32_t PickOdds = 700;
    static constexpr const char* PickCommand = "zidudJackpotSelect";
    static constexpr const char* PoolCommand = slotdef::Rules_ReDedUv::JackpotPools.Command;

    static PickGame::Settings Settings();

    MachineRules_ReDedUv();

    using PickMachineRules::ResolveWindow;
    void ResolveWindow(const MachineDefinition& definition, Grid& window, SpinRandom& random) const override;
    using PickMachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;

    // The multiplier the reel-2 wild of `outcome` carries (its cell's mark); 1 without one.
    static std::int32_t WildMultiplierOf(const SpinOutcome& outcome);
    // The multipliers the reply lists with one way of a ways win (PlayParts::WayMultipliers).
    static std::vector<std::int32_t> ListedWayMultipliers(const MachineDefinition& definition,
                                                          const SpinOutcome& outcome, const Evaluation::WayWin& win,
                                                          const int* rows);
};

}  // namespace slotmaths

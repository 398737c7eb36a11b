#pragma once
// Machine 77, ReDedUv: see slotdef/pick/Rules_ReDedUv.h; on the server: the filled big reel and the draw of the opened
// symbol and of the wild's multiplier, and the jackpot pick game (PickMachineRules) that a spin wins by chance, one
// spin in PickOdds, played with "zidudJackpotSelect". The wild's multiplier pays each way through it that many times
// its units; the reply marks the wild's cell with it (wild_multipliers {multiplier, cell}) and lists it with each such
// way (LinePay::multipliers: one entry per wild or wild-scatter cell of the way in reel order, 1 for every cell but
// that wild); a multiplier of 1 lists nothing.

#include <cstdint>
#include <vector>

#include "slotdef/pick/Rules_ReDedUv.h"
#include "tools/gameserver/maths/features/PickMachineRules.h"

namespace slotmaths {

class MachineRules_ReDedUv final : public PickMachineRules {
public:
    using Rules = slotdef::Rules_ReDedUv;
    static constexpr std::uint32_t PickOdds = 700;
    static constexpr const char* PickCommand = slotdef::Rules_ReDedUv::JackpotSelect.Command;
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

#pragma once
// Machine 84, Vizozozuv: see slotdef/progressive/Rules_Vizozozuv.h; on the server: the draw of the pools, each set back
// to its base once the spin is stored. The draw takes one number below DrawRange: the first PerRange.grand numbers win
// the grand pool, the next PerRange.major the major, the next PerRange.minor the minor, so a spin wins one pool at
// most. The pool's coins are paid apart from the spin's win, in a coin update sent before the spin's reply.
//
// In free spins every cell of the window carries a multiplier (CellMultiplier: mostly 1, sometimes 2 or 3); a line
// win lists the multipliers of its counted cells in reel order and pays its pay times their product. Nothing is
// kept beyond the series itself.

#include <array>
#include <cstdint>
#include <string>

#include "slotdef/progressive/Rules_Vizozozuv.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_Vizozozuv final : public MachineRules {
public:
    static constexpr int Tiers = 3;
    static constexpr const char* PoolCommand = slotdef::Rules_Vizozozuv::JackpotPools.Command;
    static constexpr std::uint32_t DrawRange = 100'000;
    // Winning numbers per DrawRange, minor to grand.
    static constexpr std::array<std::uint32_t, Tiers> PerRange = {{80, 6, 1}};
    // A free-spin cell's multiplier: a draw below MultiplierRange below Triple is 3, below Triple + Double 2,
    // else 1.
    static constexpr std::uint32_t MultiplierRange = 100;
    static constexpr std::uint32_t Triple = 2;
    static constexpr std::uint32_t Double = 8;

    static std::int32_t CellMultiplier(std::uint32_t drawn);
    // Multiplies the line wins of a free spin's `out` by the multipliers of their counted cells (`cells`, one per
    // window cell in the window's order), listing them, and raises the spin's win by the difference.
    static void MultiplyLines(const MachineDefinition& definition, const std::vector<std::int32_t>& cells,
                              SpinOutcome& out);

    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    int JackpotTiers() const override { return Tiers; }
    std::string JackpotCommand() const override { return PoolCommand; }
    JackpotPayout PaysJackpots() const override {
        return {
            .Sent = JackpotPayout::Update::BeforeReply, .Count = JackpotPayout::Counted::OutOfWin, .Announced = true};
    }
};

}  // namespace slotmaths

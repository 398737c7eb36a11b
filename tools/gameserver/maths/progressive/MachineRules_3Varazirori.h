#pragma once
// Machine 50, 3Varazirori: see slotdef/progressive/Rules_3Varazirori.h; on the server: the any bar's pay (PayAnyBars),
// and the draw of the pools, each set back to its base once the spin is stored. The draw takes one number below
// DrawRange: the first PerRange.major numbers win the major pool, the next PerRange.minor the minor, the next
// PerRange.mini the mini, so a spin wins one pool at most. The pool's coins are part of the spin's outcome (its stored
// balance and its return), listed in the reply's jackpot_result (type the pool, index -1) but not in its win_sum, and
// sent to the player in a coin update of their own, caused by the pool command, after the spin's reply (PaysJackpots).
// Free spins, and a spin that wins them, draw no pool.

#include <array>
#include <cstdint>
#include <string>

#include "slotdef/progressive/Rules_3Varazirori.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_3Varazirori final : public MachineRules {
public:
    static constexpr int Tiers = 3;
    static constexpr const char* PoolCommand = slotdef::Rules_3Varazirori::JackpotPools.Command;
    static constexpr std::uint32_t DrawRange = 100'000;
    // Winning numbers per DrawRange, mini to major. At the pools' bases (100, 500 and 2,000 bets) they return
    // about 7 % of the bets.
    static constexpr std::array<std::uint32_t, Tiers> PerRange = {{25, 5, 1}};

    // Pays every line whose any-bar run (slotdef::Rules_3Varazirori) pays more than its symbol win as the any bar:
    // the evaluation's line win replaced (or added, in line order) and the spin's win raised by the difference.
    static void PayAnyBars(const MachineDefinition& definition, SpinOutcome& out);
    // The pool a draw of `drawn` (below DrawRange) wins; -1 for none.
    static int PoolOf(std::uint32_t drawn);

    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    int JackpotTiers() const override { return Tiers; }
    std::string JackpotCommand() const override { return PoolCommand; }
    JackpotPayout PaysJackpots() const override {
        return {.Sent = JackpotPayout::Update::EachAfterReply, .Count = JackpotPayout::Counted::OutOfWinSum};
    }
};

}  // namespace slotmaths

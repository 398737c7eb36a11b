#include "tools/gameserver/maths/ReturnToPlayer.h"

namespace slotmaths {

ReturnToPlayer ReturnToPlayer::Simulate(const SlotMachine& machine, std::int64_t bet, std::int64_t spins,
                                        std::uint64_t seed) {
    ReturnToPlayer figures;
    SpinRandom random(seed);
    SeriesState state;
    SpinOutcome outcome;
    for (std::int64_t i = 0; i < spins; ++i) {
        machine.Play(state, bet, random, outcome);
        ++figures.Spins;
        figures.Staked += outcome.Cost;
        figures.Returned += outcome.Win;
        if (outcome.Win > 0) ++figures.Hits;
        if (state.InSeries()) ++figures.Triggers;
        while (state.InSeries()) {
            machine.Play(state, bet, random, outcome);
            ++figures.SeriesSpins;
            figures.Returned += outcome.Win;
        }
    }
    return figures;
}

}  // namespace slotmaths

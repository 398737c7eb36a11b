/*
 * Draws what the opened box holds and writes the prize straight into the series state. The
 * constructor adds up the weights once; Open draws one number below that sum and walks the weights
 * in order, the re-spins first and then the free-spin prizes. Awaits guards Open, so a state
 * without a waiting pick costs no random number.
 */
#include "tools/gameserver/maths/features/HoldAndSpinBoxPick.h"

#include <limits>
#include <stdexcept>

#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

HoldAndSpinBoxPick::HoldAndSpinBoxPick(Settings settings) : settings_(std::move(settings)) {
    // Added up in 64 bits, so that 32-bit weights with too large a sum are refused instead of
    // wrapping round to a small one.
    std::uint64_t sum = settings_.ReSpinWeight;
    for (const auto& prize : settings_.FreeSpins) sum += prize.Weight;
    if (sum == 0 || sum > std::numeric_limits<std::uint32_t>::max())
        throw std::invalid_argument("a box pick's weights add up to between 1 and 2^32 - 1");
    sum_ = static_cast<std::uint32_t>(sum);
}

bool HoldAndSpinBoxPick::Awaits(const SeriesState& state) { return MachineRules::AwaitsType(state); }

std::optional<ProtoMessage::ZorediMiniGameResp> HoldAndSpinBoxPick::Open(SeriesState& state, SpinRandom& random,
                                                                        const HoldAndSpin& hold, int cells) const {
    if (!Awaits(state)) return std::nullopt;
    ProtoMessage::ZorediMiniGameResp answer;
    std::uint32_t r = random.Below(sum_);
    if (r < settings_.ReSpinWeight) {
        // The free spins give way to the re-spins, which start with the grid clear of held chips.
        answer.is_re_spin = true;
        state.FreeLeft = state.FreeDone = 0;
        state.FreeWon = 0;
        state.FeatureMode = 0;
        state.Sticky.clear();
        hold.OpenEmpty(cells, state);
        return answer;
    }
    // With a ReSpinWeight of 30 and prizes weighing 50 and 20, a draw of 85 becomes 55 here,
    // passes the first prize as 5 and takes the second.
    r -= settings_.ReSpinWeight;
    for (const auto& prize : settings_.FreeSpins) {
        if (r >= prize.Weight) {
            r -= prize.Weight;
            continue;
        }
        answer.free_spin_num = prize.Count;
        answer.feature_mode = prize.Mode;
        state.FreeLeft = prize.Count;
        state.FeatureMode = prize.Mode;
        return answer;
    }
    return std::nullopt;  // not reached: the weights add up to the sum drawn below
}

}  // namespace slotmaths

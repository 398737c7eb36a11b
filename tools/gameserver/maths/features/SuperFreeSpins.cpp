#include "tools/gameserver/maths/features/SuperFreeSpins.h"

#include <algorithm>

#include "tools/gameserver/maths/features/StoredSeries.h"

namespace slotmaths {

namespace {

constexpr std::size_t Count = 0;
constexpr std::size_t BetSum = 1;
constexpr std::size_t Before = 2;
constexpr std::size_t Running = 3;

}  // namespace

std::int64_t SuperFreeSpins::At(const SeriesState& state, std::size_t i) const {
    const std::size_t at = settings_.Slot + i;
    if (at >= state.Extension.size()) return 0;
    // A count or coins beyond what a store keeps is a damaged store's, read as none, so that a bet added to it
    // stays in range.
    const std::int64_t value = state.Extension[at];
    return value > 0 && value <= StoredSeries::MaxCoins ? value : 0;
}

void SuperFreeSpins::Set(SeriesState& state, std::size_t i, std::int64_t value) const {
    const std::size_t at = settings_.Slot + i;
    if (state.Extension.size() <= at) state.Extension.resize(settings_.Slot + SlotCount, 0);
    state.Extension[at] = value;
}

std::int32_t SuperFreeSpins::Award(SeriesState& state, std::int64_t betUnit) const {
    const std::int64_t count = std::min<std::int64_t>(At(state, Count), settings_.Triggers - 1) + 1;
    const std::int64_t sum = At(state, BetSum) + state.Bet;
    if (count < settings_.Triggers) {
        Set(state, Count, count);
        Set(state, BetSum, sum);
        return settings_.PlainMode;
    }
    const std::int64_t unit = std::max<std::int64_t>(1, betUnit);
    Set(state, Before, state.Bet);
    Set(state, Running, 1);
    state.Bet = std::max(unit, sum / count / unit * unit);
    Set(state, Count, 0);
    Set(state, BetSum, 0);
    return settings_.SuperMode;
}

bool SuperFreeSpins::InSuper(const SeriesState& state) const {
    return state.FreeLeft > 0 && settings_.SuperMode != settings_.PlainMode && state.FeatureMode == settings_.SuperMode;
}

std::int32_t SuperFreeSpins::Shown(const SeriesState& state) const {
    // The count never reaches the triggers outside the super free spins; a damaged one shows them at most.
    return InSuper(state) ? settings_.Triggers
                          : static_cast<std::int32_t>(std::min<std::int64_t>(At(state, Count), settings_.Triggers));
}

std::int64_t SuperFreeSpins::BetBefore(const SeriesState& state) const {
    const std::int64_t before = At(state, Before);
    return At(state, Running) > 0 && before > 0 ? before : state.Bet;
}

void SuperFreeSpins::Settle(SeriesState& state) const {
    if (At(state, Running) > 0) Set(state, Running, 0);
}

}  // namespace slotmaths

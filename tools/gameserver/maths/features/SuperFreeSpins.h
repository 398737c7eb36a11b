#pragma once
// Free-spin triggers that lead to super free spins, for a machine whose every Triggers-th series won in the base game
// is a super series (a row of hearts, a counter of lamps): the triggers since the last super series and the sum of
// their bets are kept in the series' extension at Slot (SlotCount numbers), and the trigger that completes the
// count opens the super series at the average bet of the counted triggers (rounded down to a whole multiple of the
// definition's bet unit, at least one), remembering the bet in force when it was won. The replies name a plain
// series by PlainMode and a super series by SuperMode (MachineRules::FreeSpinModes).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/gameserver/maths/engine/SeriesState.h"

namespace slotmaths {

class SuperFreeSpins {
public:
    struct Settings {
        std::int32_t Triggers = 10;
        std::int32_t PlainMode = 1;
        std::int32_t SuperMode = 2;
        // The first of the extension's numbers the count keeps.
        std::size_t Slot = 0;
    };
    static constexpr std::size_t SlotCount = 4;

    explicit SuperFreeSpins(Settings settings) : settings_(settings) {}
    const Settings& Setup() const { return settings_; }

    // A series won in the base game at `state`'s bet: counts the trigger and gives the type the series opens with;
    // the trigger that completes the count makes it super, moves `state`'s bet to the average and starts the count
    // again.
    std::int32_t Award(SeriesState& state, std::int64_t betUnit) const;

    // Whether `state` plays (or is about to play) a super series.
    bool InSuper(const SeriesState& state) const;
    // Whether `state` is a super series just won, before its first free spin.
    bool JustWon(const SeriesState& state) const { return InSuper(state) && state.FreeDone == 0; }
    // The triggers to show: the full count during a super series, else the triggers since the last one.
    std::int32_t Shown(const SeriesState& state) const;
    // The bet in force when the last super series was won, from its award until the next spin outside free spins
    // (Settle), its last free spin included; the series' bet otherwise.
    std::int64_t BetBefore(const SeriesState& state) const;
    // A spin outside free spins: the last super series is over.
    void Settle(SeriesState& state) const;
    // The super series' bet (the average), 0 outside one.
    std::int64_t AverageBet(const SeriesState& state) const { return InSuper(state) ? state.Bet : 0; }

private:
    std::int64_t At(const SeriesState& state, std::size_t i) const;
    void Set(SeriesState& state, std::size_t i, std::int64_t value) const;

    Settings settings_;
};

}  // namespace slotmaths

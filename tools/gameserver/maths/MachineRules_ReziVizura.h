#pragma once
// Machine 66, ReziVizura, on the server: a ways machine with hold-and-spin chips (HoldAndSpinRules). The strips'
// chip blank 13 shows a chip drawn by weight from the table of ids 15 to 30: 15 to 26 worth their multiplier x the
// bet, 27 to 30 the mini, minor, major and grand pools of the pool command "chargeJackpot" (jackpot results typed by
// their pool, 0 the mini). Six chips or more open three charged re-spins (ChargedReSpins) of a kind drawn at even
// odds: kind 2 plays the chips as they are, kind 3 raises the extra multipliers of the held value chips from
// re-spin to re-spin (each held value chip grows by 1 to 3 with chance 1 in 4). A re-spin uses one up whether it
// lands a chip or not. A trigger may also win a count pick (chance 1 in 3): when the re-spins run out the series
// waits, uncollected, for the pick's command "chargeReSpin", which adds 1, 2 or 3 re-spins. A grid full of chips
// ends the series at once and collects every chip twice, also on an ordinary spin; each jackpot result names its
// chip's cell (index, row by row from the top-left). Outside a series a chip shows the charged look with chance
// 1 in 10 (the reply's extra_row lists those cells). Scatters win free spins of one type, whose total counts their
// own wins.

#include <cstdint>
#include <optional>

#include "tools/gameserver/maths/HoldAndSpinRules.h"

namespace slotmaths {

struct HoldAndSpin_ReziVizura {
    static constexpr int Code = 66;
    static constexpr std::int32_t ChipBlank = 13;
    static constexpr std::int32_t FirstChip = 15;
    static constexpr std::int32_t LastChip = 30;
    static constexpr int Tiers = 4;
    static constexpr int Cells = 15;
    static constexpr const char* PickCommand = "chargeReSpin";
    // The two kinds of a series.
    static constexpr std::int32_t PlainKind = 2;
    static constexpr std::int32_t ChargedKind = 3;

    static HoldAndSpin::Settings Settings();
    static ChargedReSpins::Settings ChargedSettings();
    static HoldAndSpinRules::Parameters Parameters();

    // The charged re-spins' words of a stored series; none when `state` holds none.
    static std::optional<ChargedReSpins::Tail> TailOf(const SeriesState& state) {
        return ChargedReSpins(ChargedSettings()).TailOf(state);
    }
    // The series waits for its count pick: no re-spin left, the pick due.
    static bool PickWaits(const SeriesState& state) { return ChargedReSpins(ChargedSettings()).PickWaits(state); }
};

}  // namespace slotmaths

#pragma once
// Machine 66, ReziVizura: see slotdef/hold/Rules_ReziVizura.h; on the server a ways machine with hold-and-spin chips
// (HoldAndSpinRules) whose re-spins are ChargedReSpins: when the re-spins run out with a count pick won, the series
// waits, uncollected, for the pick's command. The reply's extra_row lists the cells that show the charged look. The
// free spins' total counts their own wins.

#include <cstdint>
#include <optional>

#include "slotdef/hold/Rules_ReziVizura.h"
#include "tools/gameserver/maths/features/HoldAndSpinRules.h"

namespace slotmaths {

struct HoldAndSpin_ReziVizura {
    static constexpr int Code = slotdef::Rules_ReziVizura::Code;
    static constexpr std::int32_t ChipBlank = slotdef::Rules_ReziVizura::ChipBlank;
    static constexpr std::int32_t FirstChip = slotdef::Rules_ReziVizura::FirstChip;
    static constexpr std::int32_t LastChip = slotdef::Rules_ReziVizura::LastChip;
    static constexpr int Tiers = 4;
    static constexpr int Cells = 15;
    static constexpr const char* PickCommand = slotdef::Rules_ReziVizura::RespinAddCount.Command;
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

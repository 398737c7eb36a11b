#pragma once
// Start wheels of a hold-and-spin machine's series, an engine of its rules (HoldAndSpinRules) on the chips of its
// HoldAndSpin, as the server plays them. Two wheels, each answered by the machine's wheel command:
// - the unknown wheel: a series that opens holding the unknown chip waits for it. The chip every unknown chip
//   becomes is drawn by weight among Reveals as the series opens and stored with it; the command (the unknown
//   chips' cells in its index list) answers it (index) and turns the held unknown chips into it. A re-spin asked
//   for first turns them all the same, so the series pays the same whether or not the wheel was shown.
// - the all-chips wheel: a collection of a full grid pays Multipliers' drawn chip's table multiplier times, or,
//   for a jackpot chip, once and that chip's jackpot besides (nothing more when its tier does not play at the
//   series' bet). The chip is drawn and the coins paid with the spin that fills the grid; the command, answered
//   while the drawn chip is stored, reveals it (index) with the jackpot it paid (jackpot_result, typed as the
//   replies list it, cell -1) and pays nothing more.
// The command is refused while neither wheel waits. A stored wheel is three words after the hold-and-spin cells
// (its kind, 1 unknown or 2 all chips, its chip and the jackpot's coins); an all-chips wheel, once the series has
// ended, stands after its full board (the cell count, then every cell's chip), which the room reply lists while the
// wheel waits, so that a player back at the machine sees it turn again (its coins paid already). The next spin
// outside a series drops an all-chips wheel left unanswered. Immutable; any thread with the caller's random source
// and state.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/gameserver/maths/features/HoldAndSpin.h"
#include "tools/gameserver/maths/engine/MachineRules.h"
#include "tools/gameserver/maths/engine/SeriesState.h"
#include "tools/gameserver/maths/engine/SpinRandom.h"

namespace slotmaths {

class HoldAndSpinWheels {
public:
    struct Segment {
        std::int32_t Chip = 0;
        std::uint32_t Weight = 0;
    };
    struct Settings {
        int Code = 0;
        int Cells = 20;
        std::string Command;
        std::int32_t UnknownChip = 0;
        // What the unknown chip turns into, and the chips whose table multiplier a full grid's collection pays.
        std::vector<Segment> Reveals;
        std::vector<Segment> Multipliers;
        // The chips the all-chips wheel pays a pool for, each with its pool's tier (empty: the feature's jackpot
        // chips).
        std::vector<std::pair<std::int32_t, std::int32_t>> Jackpots;
    };
    enum class Kind : std::int64_t { None = 0, Unknown = 1, AllChips = 2 };
    struct Wheel {
        Kind Of = Kind::None;
        std::int32_t Chip = 0;
        std::int64_t Jackpot = 0;
        // An all-chips wheel's full board, by cell (the room reply lists it while the wheel waits).
        std::vector<std::int32_t> Board;
    };

    // Weights that add up to 0, or a segment whose chip the table lacks, throw std::invalid_argument.
    HoldAndSpinWheels(Settings settings, const HoldAndSpin& hold);

    const Settings& Parameters() const { return settings_; }

    // Splits a stored wheel off `state` (leaving the hold-and-spin words alone) and puts one back.
    static Wheel Take(SeriesState& state);
    static void Put(const Wheel& wheel, SeriesState& state);

    // A spin or re-spin has just been played on `state` (its wheel taken off): a series that opened holding the
    // unknown chip gets its unknown wheel; a collection of a full grid, which paid `collected` coins into `out`,
    // pays them multiplier - 1 times more, or its jackpot from `pools`, and leaves its all-chips wheel.
    Wheel Opened(const HoldAndSpin& hold, SeriesState& state, SpinRandom& random) const;
    Wheel Collected(const HoldAndSpin& hold, std::int64_t collected, SeriesState& state, SpinRandom& random,
                    ChipJackpots& pools, SpinOutcome& out) const;
    // Turns the held unknown chips of a running series into the wheel's chip.
    void Reveal(const Wheel& wheel, SeriesState& state) const;

    // The wheel command on `state` (its wheel taken off, `wheel`): the answer, with the state moved on and the
    // wheel answered. One that no wheel awaits throws FeatureRefused.
    MachineRules::FeatureAnswer Feature(const HoldAndSpin& hold, const MachineRules::FeatureCall& call, Wheel& wheel,
                                        SeriesState& state) const;

private:
    std::int32_t Draw(const std::vector<Segment>& segments, SpinRandom& random) const;
    // The pool a wheel's chip pays, none for a value chip.
    std::optional<std::int32_t> JackpotOf(const HoldAndSpin& hold, std::int32_t chip) const;
    std::size_t HoldWords() const { return static_cast<std::size_t>(settings_.Cells) + 1; }

    Settings settings_;
};

}  // namespace slotmaths

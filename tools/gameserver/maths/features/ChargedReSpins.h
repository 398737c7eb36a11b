#pragma once
// Charged re-spins with a count pick, an engine of a hold-and-spin machine's rules (HoldAndSpinRules) on the chips
// of its HoldAndSpin. A series opens as one of two kinds drawn at even odds (the reply's feature_mode while the
// series runs): the plain kind plays the chips as they are; the charged kind raises the extra multipliers of the
// held value chips from re-spin to re-spin (each held value chip grows by 1 to GrowMost with chance 1 in GrowOdds)
// before the re-spin lands, which the collection pays on top of the table multiplier; every reply of the series
// lists them by cell (chip_mutiplier). A trigger may also win a count pick (chance 1 in PickOdds, the reply's bonus
// 1 while it is due): when the re-spins run out the series waits, uncollected, for the pick's command, which adds
// 1 to PickMost re-spins (stored at once, so that a restart resumes the pick). Outside a series each chip of the
// window shows the charged look with chance 1 in LookOdds; the reply lists those cells (extra_row, row by row from
// the top-left), which a series' kind then turns to its own look.
//
// The series lives in the stored state: the hold-and-spin cells (the cell count and one chip id per cell), then
// the kind, the pick still due and one extra multiplier per cell; the room reply lists the held chips
// (sticky_list), the kind (feature_mode), the pick due (pepper_count) and the extra multipliers (chip_mutiplier).
// Immutable; any thread with the caller's random source, state and pools.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/ProtoMessages.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/features/HoldAndSpin.h"
#include "tools/gameserver/maths/engine/MachineRules.h"
#include "tools/gameserver/maths/engine/SeriesState.h"
#include "tools/gameserver/maths/engine/SpinRandom.h"

namespace slotmaths {

class ChargedReSpins {
public:
    struct Settings {
        // The machine code its logs name, and its window's cells.
        int Code = 0;
        int Cells = 15;
        // The count pick's command.
        std::string PickCommand;
        // The two kinds of a series.
        std::int32_t PlainKind = 2;
        std::int32_t ChargedKind = 3;
        std::uint32_t PickOdds = 3;
        std::uint32_t PickMost = 3;
        std::uint32_t GrowOdds = 4;
        std::uint32_t GrowMost = 3;
        std::uint32_t LookOdds = 10;
    };
    // The engine's words after the hold-and-spin cells.
    struct Tail {
        std::int32_t Kind = 0;
        bool PickDue = false;
        std::vector<std::int64_t> Extras;
    };

    explicit ChargedReSpins(Settings settings) : settings_(std::move(settings)) {}

    const Settings& Parameters() const { return settings_; }

    // The words of a stored series; none when `state` holds none.
    std::optional<Tail> TailOf(const SeriesState& state) const;
    // The series waits for its count pick: no re-spin left, the pick due.
    bool PickWaits(const SeriesState& state) const;

    // The steps of the rules, on the chips of `hold`.
    bool PlayReSpin(const HoldAndSpin& hold, const SlotMachine& machine, SeriesState& state, SpinRandom& random,
                    ChipJackpots& pools, SpinOutcome& out) const;
    void AfterSpin(const HoldAndSpin& hold, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const;
    void WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const;
    void WriteRoom(const HoldAndSpin& hold, const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const;
    // The count pick's command on `state`; one that is not due throws FeatureRefused.
    MachineRules::FeatureAnswer Feature(const MachineRules::FeatureCall& call, SeriesState& state) const;
    // The count pick a spin left due, played at random for the simulation of the return.
    void SimulatePick(SeriesState& state, SpinRandom& random) const;

private:
    // The hold-and-spin words: the cell count, then one chip id per cell; the engine's: the kind, the pick due,
    // one extra multiplier per cell.
    std::size_t HoldWords() const { return static_cast<std::size_t>(settings_.Cells) + 1; }
    std::size_t TailWords() const { return static_cast<std::size_t>(settings_.Cells) + 2; }
    Tail Opened() const;
    // Splits the engine's words off `state` (left holding the hold-and-spin cells alone) and puts them back.
    std::optional<Tail> TakeTail(SeriesState& state) const;
    void PutTail(const Tail& tail, SeriesState& state) const;
    // Adds the pick's re-spins to a waiting series; the count added.
    std::int32_t Pick(SeriesState& state, SpinRandom& random) const;

    Settings settings_;
};

}  // namespace slotmaths

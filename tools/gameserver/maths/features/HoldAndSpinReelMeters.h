#pragma once
// Reel meters kept per bet, an engine of HoldAndSpinRules (slotdef::Rules_Vazivirodizuv): every bet keeps a lucky
// count and a multiplier per reel, and the chip values of its last spin by cell. Outside the re-spins each value
// chip that lands is a lucky chip one time in LuckyOneIn; it steps its reel's meter (Rules::MeterStepped), and the
// reply shows it as the lucky chip with its value in the bet's record. When a series is collected, a reel that
// holds enough value chips pays them times its multiplier (the extra on top of the table's pay, each chip's coins
// rounded as the client rounds them), and a reel that holds fewer goes back to count 0 and multiplier 1.
//
// The meters live in front of the hold-and-spin feature's own numbers in SeriesState::Extension: their length,
// then the bet played last, then one record per bet (BetRecords: the bet, the multipliers, the counts, the chips).
// Take splits them off so that the feature reads its part alone, and Put sets them back in front. Immutable; any
// thread with the caller's state and random source.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "protocol/ProtoMessages.h"
#include "slotdef/ChipTable.h"
#include "slotdef/hold/Rules_Vazivirodizuv.h"
#include "tools/gameserver/maths/engine/SeriesState.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"
#include "tools/gameserver/maths/engine/SpinRandom.h"

namespace slotmaths {

class HoldAndSpinReelMeters {
public:
    using Rules = slotdef::Rules_Vazivirodizuv;
    using Meter = Rules::Meter;

    struct Settings {
        // A landed value chip is a lucky chip one time in this many (0: never).
        std::uint32_t LuckyOneIn = 10;
        // Bets whose meters are kept; a new bet beyond them takes the place of the oldest.
        std::size_t MaxBets = 32;
    };

    // The meters' numbers: the bet played last, then the records.
    using Numbers = std::vector<std::int64_t>;
    static constexpr std::size_t RecordSize = 1 + 2 * Rules::Reels + Rules::Cells;

    explicit HoldAndSpinReelMeters(Settings settings) : settings_(settings) {}

    // Splits the meters off the front of `state`'s extension (none there: empty), and sets them back.
    static Numbers Take(SeriesState& state);
    static void Put(SeriesState& state, const Numbers& meters);

    // The meter of a reel at a bet (none kept: count 0, multiplier 1).
    static Meter MeterOf(const Numbers& meters, std::int64_t bet, int reel);

    // A spin outside the re-spins landed `out.Window` (chips drawn): records its chips for its bet, draws its lucky
    // chips and steps their meters. Returns the lucky cells, which ShowLucky marks once the feature has read the
    // window.
    std::vector<int> Landed(Numbers& meters, const slotdef::ChipTable& chips, SpinRandom& random,
                            const SpinOutcome& out) const;
    static void ShowLucky(const std::vector<int>& cells, SpinOutcome& out);
    // The series at `bet` was collected over `out.Window`: pays the reels' multipliers into `out` and `state`, and
    // resets the meters of reels that held too few value chips.
    void Collected(Numbers& meters, const slotdef::ChipTable& chips, std::int64_t bet, SeriesState& state,
                   SpinOutcome& out) const;

    // The record of the bet played last, in a spin reply; every record, in a room reply. A bet beyond the
    // messages' 32-bit field is logged and left out.
    static void WriteSpinState(const Numbers& meters, ProtoMessage::SpinResp& reply);
    static void WriteRoom(const Numbers& meters, ProtoMessage::JoinRoomResp& reply);

private:
    Settings settings_;
};

}  // namespace slotmaths

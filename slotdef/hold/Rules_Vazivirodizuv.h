#pragma once
// Machine 83, Vazivirodizuv, as both sides count it: five reels of three rows on 25 pay lines, a wild (10), a
// scatter (11), the chip 12 (a value chip 15 to 25 drawn by weight, worth its multiplier x the bet), the lucky chip
// 13 (a value chip too, which the server names where a chip lands outside the re-spins) and the "+1" 14. Six chips
// or more open three re-spins in which the chips hold; every re-spin uses one up, and one that leaves a cell
// without a chip grants one more re-spin one time in PlusOneOneIn: the "+1", which the client shows on such a cell
// when a re-spin's reply leaves as many re-spins as there were before it. Three scatters or more win 8 free spins on
// the same strips, whose chips open series too. Pays are multiples of the line bet, scatter pays multiples of the
// whole bet; lumora-rtp prints its return to player.
//
// Each bet keeps a meter per reel: a lucky count (0 to 3) and a reel multiplier (1: none). A lucky chip that lands
// outside the re-spins steps its reel's meter (MeterStepped); when the re-spins are collected, a reel holding
// MultipliedChips value chips or more pays each of them times its multiplier (ReelMultiplies, CollectedCoins),
// and a reel holding fewer goes back to count 0 and multiplier 1. The server keeps the meters and sends them with
// every reply; the client shows them. Pure functions; any thread.

#include <algorithm>
#include <array>
#include <cstdint>

#include "slotdef/ChipTable.h"
#include "slotdef/FeaturePathRecord.h"
#include "slotdef/ReplyChipRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Vazivirodizuv {
public:
    static constexpr int Code = 83;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{FeaturePath::RetriggerOnLastFreeSpin,
                                                    FeaturePath::FullGridInFreeSpins, FeaturePath::LargestScatterCount,
                                                    FeaturePath::SeriesAtEveryBet};
    static constexpr int Reels = 5;
    static constexpr int Rows = 3;
    static constexpr int Cells = Reels * Rows;
    static constexpr std::int32_t Wild = 10;
    static constexpr std::int32_t Scatter = 11;
    static constexpr std::int32_t Chip = 12;
    static constexpr std::int32_t LuckyChip = 13;
    static constexpr std::int32_t PlusOne = 14;
    static constexpr std::int32_t FirstValueChip = 15;
    static constexpr std::int32_t LastValueChip = 25;
    static constexpr int TriggerChips = 6;
    static constexpr int ReSpins = 3;
    static constexpr std::uint32_t PlusOneOneIn = 2;
    // The lucky counts a meter shows (0 to LastCount), the value chips from which a reel's multiplier applies, and
    // the multipliers a meter climbs through, one step each time its count passes LastCount.
    static constexpr std::int32_t LastCount = 3;
    static constexpr int MultipliedChips = 3;
    static constexpr std::array<std::int32_t, 5> MultiplierSteps{1, 2, 3, 4, 5};
    // The most a multiplier number shows ("99x").
    static constexpr std::int32_t ShownMultiplierCap = 99;

    struct Meter {
        std::int32_t Count = 0;
        std::int32_t Multiplier = 1;
        bool operator==(const Meter&) const = default;
    };

    static constexpr bool IsValueChip(std::int32_t id) { return id >= FirstValueChip && id <= LastValueChip; }
    // The reel (0 at the left) of a server cell index (row-major from the top row).
    static constexpr int ReelOf(int cellIndex) { return cellIndex % Reels; }

    // A lucky chip landed on the meter's reel: the count steps on; past LastCount it starts again at 0 and the
    // multiplier climbs to the next step (it stays at the last one). A multiplier off the steps climbs from the
    // step below it.
    static constexpr Meter MeterStepped(Meter meter) {
        if (meter.Count < LastCount) {
            meter.Count = std::max<std::int32_t>(meter.Count, -1) + 1;
            return meter;
        }
        meter.Count = 0;
        std::int32_t next = MultiplierSteps.back();
        for (const std::int32_t step : MultiplierSteps) {
            if (step > meter.Multiplier) {
                next = step;
                break;
            }
        }
        meter.Multiplier = std::max(meter.Multiplier, next);
        return meter;
    }

    // Whether a reel that holds `valueChips` value chips at the collection pays them times `multiplier`.
    static constexpr bool ReelMultiplies(int valueChips, std::int32_t multiplier) {
        return valueChips >= MultipliedChips && multiplier > 1;
    }
    // What the collection pays for a chip of table multiplier `tableMultiplier` at `bet` on a reel whose multiplier
    // applies with `reelMultiplier` (1 where it does not): the product, its half going to the even coin.
    static std::int64_t CollectedCoins(double tableMultiplier, std::int64_t bet, std::int32_t reelMultiplier) {
        return ChipTable::Coins(tableMultiplier * static_cast<double>(std::max<std::int32_t>(reelMultiplier, 1)),
                                bet);
    }
    // The meter as shown: the count within 0 to LastCount, the multiplier within 1 to ShownMultiplierCap.
    static constexpr Meter Shown(Meter meter) {
        return {std::clamp<std::int32_t>(meter.Count, 0, LastCount),
                std::clamp<std::int32_t>(meter.Multiplier, 1, ShownMultiplierCap)};
    }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("Chip", Chip, SymbolType::Plain),
        Restated::Symbol("LuckyChip", LuckyChip, SymbolType::Plain),
        Restated::Symbol("PlusOne", PlusOne, SymbolType::Plain),
    };

    // The chips its replies show (ReplyChipRecord): value chips only.
    static constexpr ReplyChipRecord ReplyChips{.ValueChip = FirstValueChip};
};

}  // namespace slotdef

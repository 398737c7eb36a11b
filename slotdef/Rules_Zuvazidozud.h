#pragma once
// Machine 39, Zuvazidozud, as both sides compute it: the gold symbols of its first reel (ids GoldFrom and up, each
// the gold form of the ordinary symbol GoldOffset below it, counting like a wild on a line), the rows of the first
// reel as the spin reply names them (0 the top row), and the three forms of its free spins: the form a player takes
// (type 1, 2 or 3) is the feature mode it plays in and fixes how many free spins it plays.

#include <cstdint>

#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Zuvazidozud {
public:
    static constexpr int Code = 39;
    static constexpr std::int32_t Wild = 12;
    static constexpr std::int32_t Scatter = 13;
    // Ids from GoldFrom on are gold symbols; the gold form of ordinary symbol s is s + GoldOffset.
    static constexpr std::int32_t GoldFrom = 14;
    static constexpr std::int32_t GoldOffset = 20;
    // The gold scatter, counted as a scatter while the reels stop.
    static constexpr std::int32_t GoldScatter = Scatter + GoldOffset;
    // The rows of the first reel.
    static constexpr std::int32_t FirstReelRows = 3;
    static constexpr std::int32_t Types = 3;

    static constexpr bool IsGold(std::int32_t id) { return id >= GoldFrom; }
    // A cell of a pay line of `lineSymbol` that keeps its run going: the line's symbol, a wild or a gold symbol.
    static constexpr bool Counts(std::int32_t id, std::int32_t lineSymbol, bool wild) {
        return id == lineSymbol || wild || IsGold(id);
    }
    // The result index of reel 0 (0 the bottom row) of a gold position of the reply (0 the top row); -1 off the reel.
    static constexpr std::int32_t RowFromBottom(std::int32_t position) {
        return position < 0 || position >= FirstReelRows ? -1 : FirstReelRows - 1 - position;
    }
    // The free spins a form plays: 15, 10 or 5 (0 for a type that is none of them).
    static constexpr std::int32_t FreeSpinsOf(std::int32_t type) {
        switch (type) {
        case 1: return 15;
        case 2: return 10;
        case 3: return 5;
        default: return 0;
        }
    }
    // The feature mode a form plays in (its intrusion asked in that mode): the type itself, 0 for none.
    static constexpr std::int32_t ModeOf(std::int32_t type) { return FreeSpinsOf(type) > 0 ? type : 0; }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Count("FirstReelRows", FirstReelRows, Restated::Holds::FirstReelRows),
    };
};

}  // namespace slotdef

#pragma once
// Machine 39, Zuvazidozud (the desert sands): five reels of three rows, 25 pay lines, a wild (12) on reels 2 to 4
// and a scatter (13) that pays anywhere. Pays are multiples of the line bet, scatter pays multiples of the whole
// bet.
//
// The reel intrusion: before each spin the server names a theme symbol (the falcon 9, the sphinx 10 or the pharaoh
// 11) and the reels it lands on, one spin ahead (the next intrusion rides on every spin reply and on the answer of
// "sandsIntrusionResult"); each named reel shows the theme over its plain symbols in the window it pays on.
//
// The gold first reel: up to three cells of the first reel may land gold (ids GoldFrom and up, each the gold form
// of the ordinary symbol GoldOffset below it): wild on a line, hidden under the picture of their ordinary symbol
// until the other reels stop. The spin reply names the gold rows of the first reel (0 the top row).
//
// Free spins: three, four or five scatters win free spins, which the player takes in one of three forms: the form
// (type 1, 2 or 3) is the feature mode it plays in and fixes how many free spins it plays, 15, 10 or 5, whatever
// the scatters won; gold comes the more often the fewer they are.

#include <cstdint>

#include "slotdef/FeatureRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Zuvazidozud {
public:
    static constexpr int Code = 39;
    // Its feature command (FeatureRecord): the intrusion asked for (its feature mode; the room with a mode above zero).
    static constexpr FeatureRecord IntrusionResult{.Command = "sandsIntrusionResult",
                                                   .Message = "SandsIntrusionResultReq",
                                                   .Fields = {FeatureField::Number(1), FeatureField::GameRoom(2)},
                                                   .Logged = FeatureRecord::Log::WithParams};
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

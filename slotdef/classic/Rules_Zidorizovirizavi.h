#pragma once
// Machine 13, Zidorizovirizavi: five reels of three rows, 25 pay lines, a wild, and three pays that ignore the lines:
// the scatter (type 2), which also triggers the free spins (3 or more open the card pick), and the anywhere symbols
// RURUZARO (8) and ZIVURIZU (11), paid by their cells anywhere on the window from 5 cells (as the definition's traits
// say), their pay rows times the whole bet. A line paid as 12 is any mix of 1, 2 and 3, a line paid as 13 any mix of 4
// and 5. Line pays are multiples of the line bet, scatter and anywhere pays multiples of the whole bet.
//
// The card pick: twenty cards, three each of the values 5, 7, 10, 11, 15 and 20 and two 21s. The game ends when the
// third card of one value is up; its finish names that value's place k in Values (1 to 6), plus WildFinish when a 21
// was picked, and the free spins play the definition's free-spin type k (its six scatter entries without a Count: Type
// the type number, FreeSpinCount its spins, Multipler its factor): its FreeSpinCount spins, plus ExtraFreeSpinCount
// when a 21 was picked. Every win of a free spin of type k, the scatter and anywhere pays included, is multiplied by
// the type's factor, the Multipler that the client's win texts show (TypeMultipliers holds them for the server, whose
// definition does not read them).

#include <array>
#include <cstdint>

#include "slotdef/FeatureRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Zidorizovirizavi {
public:
    static constexpr int Code = 13;
    // Its feature command (FeatureRecord): the card the player turns (its index).
    static constexpr FeatureRecord CardPick{.Command = "card",
                                            .Message = "CardReq",
                                            .Fields = {FeatureField::Number(1)},
                                            .Logged = FeatureRecord::Log::WithParams};
    static constexpr int Cards = 20;
    static constexpr std::array<std::int32_t, 6> Values = {5, 7, 10, 11, 15, 20};
    static constexpr std::int32_t WildValue = 21;
    // Cards of one value that end the game.
    static constexpr int MatchCount = 3;
    // Added to a finish when a 21 was picked.
    static constexpr std::int32_t WildFinish = 10;
    static constexpr std::int32_t Ruruzaro = 8;
    static constexpr std::int32_t Zivurizu = 11;
    // The mixed line pays: 12 stands for any of 1, 2, 3 and 13 for any of 4, 5.
    static constexpr std::int32_t AnyFruit = 12;
    static constexpr std::int32_t AnyBar = 13;

    // The Multipler of free-spin types 1 to 6, as the definition gives them.
    static constexpr std::array<std::int32_t, 6> TypeMultipliers = {1, 2, 2, 3, 4, 5};

    // The free-spin type of a finish (k of k or of WildFinish + k); 0 stays 0.
    static constexpr std::int32_t FreeSpinType(std::int32_t finish) {
        return finish > WildFinish ? finish - WildFinish : finish;
    }
    // True for a finish that got a 21 (the series gets the definition's extra free spins).
    static constexpr bool IsWildFinish(std::int32_t finish) { return finish > WildFinish; }
    // The factor of the wins of a free spin of the series whose finish is `finish`; 1 for none.
    static constexpr std::int32_t Multiplier(std::int32_t finish) {
        const std::int32_t type = FreeSpinType(finish);
        return type >= 1 && type <= static_cast<std::int32_t>(TypeMultipliers.size())
                   ? TypeMultipliers[static_cast<std::size_t>(type - 1)]
                   : 1;
    }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("Ruruzaro", Ruruzaro, SymbolType::Plain),
        Restated::Symbol("Zivurizu", Zivurizu, SymbolType::Plain),
        Restated::Symbol("AnyFruit", AnyFruit, SymbolType::Plain),
        Restated::Symbol("AnyBar", AnyBar, SymbolType::Plain),
    };
};

}  // namespace slotdef

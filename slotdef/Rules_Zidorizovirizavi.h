#pragma once
// Machine 13, Zidorizovirizavi, as both sides read its card pick: twenty cards, three each of the values 5, 7, 10,
// 11, 15 and 20 and two 21s. The game ends when the third card of one value is up; its finish names that value's
// place k in Values (1 to 6), plus WildFinish when a 21 was picked, and the free spins play the definition's
// free-spin type k. RURUZARO (8) and ZIVURIZU (11) pay by their cells anywhere on the window, never along the lines,
// their pay rows times the whole bet. Every win of a free spin of type k, the scatter and anywhere pays included,
// is multiplied by the type's factor, the Multipler of the definition's free-spin type k that the client's win
// texts show (TypeMultipliers holds them for the server, whose definition does not read them).

#include <array>
#include <cstdint>

namespace slotdef {

class Rules_Zidorizovirizavi {
public:
    static constexpr int Code = 13;
    static constexpr int Cards = 20;
    static constexpr std::array<std::int32_t, 6> Values = {5, 7, 10, 11, 15, 20};
    static constexpr std::int32_t WildValue = 21;
    // Cards of one value that end the game.
    static constexpr int MatchCount = 3;
    // Added to a finish when a 21 was picked.
    static constexpr std::int32_t WildFinish = 10;
    static constexpr std::int32_t Ruruzaro = 8;
    static constexpr std::int32_t Zivurizu = 11;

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
};

}  // namespace slotdef

#pragma once
// Machine 14, Panda (shown as Rozaz): five reels of three rows, 25 pay lines, a wild, scatters anywhere (3, 4 or 5
// start 8, 10 or 12 free spins and pay the scatter pay), plain K, Q, J (7, 8, 9) and their marked forms (17, 18, 19). A
// marked letter pays and runs as its plain letter, as the definition's traits say. A won series takes part with the
// marked letters its window shows; their list picks one of eight strip sets (0 for none, the strips unchanged), in
// which each marked letter of the list becomes the gold panda (13) and each other marked letter its plain letter, on
// the strips of every free spin of the series. A trigger during the free spins keeps the running list. The gift record
// names the scatter so that its cells show the scatter pay; it names no reel, so nothing pays as a gift. Line pays are
// multiples of the line bet, scatter pays multiples of the whole bet.

#include <cstdint>
#include <vector>

#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Panda {
public:
    static constexpr int Code = 14;
    static constexpr std::int32_t FirstMarked = 17;  // K, then Q, then J
    static constexpr std::int32_t MarkedCount = 3;
    static constexpr std::int32_t MarkedToPlain = 10;
    static constexpr std::int32_t GoldPanda = 13;
    static constexpr std::int32_t StripSets = 8;

    static constexpr bool IsMarked(std::int32_t id) { return id >= FirstMarked && id < FirstMarked + MarkedCount; }
    // The strip set of a list of marked letters (0 when it names none of them), and the list of a set.
    static std::int32_t StripSet(const std::vector<std::int32_t>& marked);
    static std::vector<std::int32_t> Marked(std::int32_t stripSet);
    // What a strip symbol is in that strip set.
    static std::int32_t InStripSet(std::int32_t id, std::int32_t stripSet);

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("FirstMarked", FirstMarked, SymbolType::Plain),
        Restated::Symbol("MarkedToPlain", MarkedToPlain, SymbolType::Plain),
        Restated::Symbol("GoldPanda", GoldPanda, SymbolType::Plain),
    };
};

}  // namespace slotdef

#pragma once
// Machine 30, Vazoduzova: five reels of three rows, 25 pay lines, ten animals in five pairs, four cards, a scatter
// (16) and a wild (17). The pairs are k and k + 5 (k = 1 to 5), that run as one symbol on a pay line (the
// definition's PaysAs traits map k + 5 onto k); a win pays its row times 2^n, n being the low members k of the run
// plus, for an animal's win, the wilds 17 in it. Before every spin, free spins too, a stack of four lions (1) stands
// in each reel's strip at the position the previous reply named (africa_insert_result): a position p of 1 to the
// strip's length inserts the stack before entry p of the strip as the client holds it (the text's entries from the
// last to the first), 0 or less inserts none. A spin may play the lion change (type 1 to 4), which turns animals into
// lions: type t turns 2 to t + 1 into the lion 1 and 7 to t + 6 into 6; the changed animals are shown and paid as
// lions. Three scatters or more win 10 free spins on the same strips. Pays are multiples of the line bet, scatter
// pays multiples of the whole bet. lumora-rtp prints its return to player.

#include <cstdint>

#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Vazoduzova {
public:
    static constexpr int Code = 30;
    static constexpr std::int32_t Lion = 1;
    static constexpr std::int32_t HighLion = 6;
    static constexpr std::int32_t Pairs = 5;
    static constexpr std::int32_t DoublingWild = 17;
    static constexpr std::int32_t StackLength = 4;
    static constexpr std::int32_t LastChangeType = 4;

    // True for the animals (1 to 10).
    static constexpr bool IsAnimal(std::int32_t id) { return id >= 1 && id <= 2 * Pairs; }
    // The pair's low member of an animal.
    static constexpr std::int32_t LowOf(std::int32_t id) { return id > Pairs ? id - Pairs : id; }
    // True when both are animals of one pair.
    static constexpr bool SamePair(std::int32_t a, std::int32_t b) {
        return IsAnimal(a) && IsAnimal(b) && LowOf(a) == LowOf(b);
    }
    // What one cell adds to the doubling count of a win of `paid`, walking the run from reel 0; -1 ends the walk.
    static constexpr int Doubling(std::int32_t id, std::int32_t paid) {
        if (SamePair(id, paid)) return id <= Pairs ? 1 : 0;
        if (id == DoublingWild && paid <= 2 * Pairs) return 1;
        return -1;
    }
    // The symbol an id shows under lion change `type` (other types change nothing).
    static constexpr std::int32_t Changed(std::int32_t id, std::int32_t type) {
        if (type < 1 || type > LastChangeType) return id;
        if (id >= 2 && id <= type + 1) return Lion;
        if (id >= 2 + Pairs && id <= type + 1 + Pairs) return HighLion;
        return id;
    }
    // The index in the strip's text order before which a client position p stacks its lions on a strip of
    // `length` entries; -1 for no stack (p outside 1 to length).
    static constexpr std::int64_t TextIndexOf(std::int32_t p, std::int64_t length) {
        return p >= 1 && p <= length ? length - p : -1;
    }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("Lion", Lion, SymbolType::Plain),
        Restated::Symbol("HighLion", HighLion, SymbolType::Plain),
        Restated::Symbol("DoublingWild", DoublingWild, SymbolType::Wild),
    };
};

}  // namespace slotdef

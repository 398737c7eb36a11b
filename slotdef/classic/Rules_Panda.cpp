/*
 * One table, whose row index is the strip set number, serves the lookup from list to set, the way
 * back and the symbol swap, so reordering its rows renumbers the sets for all three.
 */
#include "slotdef/classic/Rules_Panda.h"

#include <algorithm>

namespace slotdef {

namespace {

// Per strip set, whether it turns 17, 18 and 19 into the gold panda.
constexpr bool kGold[Rules_Panda::StripSets][Rules_Panda::MarkedCount] = {
    {false, false, false}, {false, false, true}, {false, true, false}, {true, false, false},
    {false, true, true},   {true, false, true},  {true, true, false},  {true, true, true},
};

}  // namespace

std::int32_t Rules_Panda::StripSet(const std::vector<std::int32_t>& marked) {
    bool gold[MarkedCount] = {};
    for (const auto id : marked) {
        // Order and duplicates do not matter, and the check keeps the index inside `gold`: {19,
        // 17, 19} sets the first and last flags, which is set 5.
        if (IsMarked(id)) gold[id - FirstMarked] = true;
    }
    for (std::int32_t set = 0; set < StripSets; ++set) {
        if (std::equal(gold, gold + MarkedCount, kGold[set])) return set;
    }
    return 0;
}

std::vector<std::int32_t> Rules_Panda::Marked(std::int32_t stripSet) {
    std::vector<std::int32_t> marked;
    if (stripSet < 0 || stripSet >= StripSets) return marked;
    for (std::int32_t i = 0; i < MarkedCount; ++i) {
        if (kGold[stripSet][i]) marked.push_back(FirstMarked + i);
    }
    return marked;
}

std::int32_t Rules_Panda::InStripSet(std::int32_t id, std::int32_t stripSet) {
    // Set 0 must leave here, or its all-false row would turn 18 into 8; in set 5, 18 does become 8
    // and 17 becomes 13.
    if (stripSet <= 0 || stripSet >= StripSets || !IsMarked(id)) return id;
    return kGold[stripSet][id - FirstMarked] ? GoldPanda : id - MarkedToPlain;
}

}  // namespace slotdef

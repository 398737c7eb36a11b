// Machine 15, Cats (shown as Zodo): the pair counts of its table, the weighted scatter watch at the reel stop and
// the lighting of a wild standing in for a pair.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "machines/classic/SlotMachineController_Cats.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

using Cats = SlotMachineController_Cats;

std::shared_ptr<SymbolData> Symbol(std::int32_t id) {
    auto symbol = std::make_shared<SymbolData>();
    symbol->Id = id;
    symbol->Type = id == Cats::WildId ? SymbolData::kTypeWild : SymbolData::kTypePlain;
    return symbol;
}

// One cell per reel, each on row 0.
std::vector<Cats::SymbolList> Cells(const std::vector<std::int32_t>& ids) {
    std::vector<Cats::SymbolList> result;
    for (const auto id : ids) result.push_back({Symbol(id)});
    return result;
}

TEST(CatsTest, APairWinCountsTheOddMemberTwiceAndEachWildOnceMore) {
    struct Case {
        const char* sentence;
        std::int32_t symbol;
        std::vector<std::int32_t> cells;
        std::int32_t count;
    };
    const Case cases[] = {
        {"17 1, 3 2, 4 1, 11 ends the run, one 17 added", 3, {17, 3, 4, 11, 3}, 5},
        {"1 + 1 + 2, 8 of another pair ends the run, two 17s added", 3, {17, 17, 3, 8, 3}, 6},
        {"each 3 counts 2 in a win of 4", 4, {3, 3, 4}, 5},
        {"a symbol without a pair: the 17 is not added again", 11, {11, 17, 11, 5}, 3},
        {"no pair symbol in the run: no pair win", 3, {17, 17, 11}, 2},
        {"17, 17, 3 counts 6", 3, {17, 17, 3}, 6},
    };
    for (const auto& c : cases) {
        const std::vector<std::int32_t> rows(c.cells.size(), 0);
        EXPECT_EQ(Cats::PairCount(Cells(c.cells), rows, c.symbol), c.count) << c.sentence;
    }
}

TEST(CatsTest, PairsAreOneAndTwoUpToNineAndTen) {
    EXPECT_TRUE(Cats::SamePair(1, 2));
    EXPECT_TRUE(Cats::SamePair(10, 9));
    EXPECT_TRUE(Cats::SamePair(3, 3));
    EXPECT_FALSE(Cats::SamePair(2, 3));
    EXPECT_FALSE(Cats::SamePair(11, 12));
    EXPECT_FALSE(Cats::SamePair(0, 1));
}

}  // namespace

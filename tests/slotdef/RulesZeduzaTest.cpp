// Zeduza's chip blocks as both sides part them: the largest rectangles first, anchors from reel 0 and the top row
// down, no block one row high and wider than a reel; the collection order (single chips first); and what a block's
// multiplier text reads as.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "slotdef/hold/Rules_Zeduza.h"

namespace {

using Zeduza = slotdef::Rules_Zeduza;
using Block = Zeduza::Block;

// Kind indexes of Zeduza::Kinds.
constexpr int k53 = 0, k43 = 1, k32 = 6, k13 = 8, k12 = 9, k11 = 10;

// The held cells drawn as rows from the top ('x' a chip).
std::array<bool, Zeduza::Cells> Held(const std::array<const char*, 3>& rows) {
    std::array<bool, Zeduza::Cells> held{};
    // The array counts cells from the top left, reel + 5 * row, so the bottom cell of reel 4 is 4
    // + 5 * 2 = 14. Blocks count rows the other way, with row 2 on top.
    for (int row = 0; row < 3; ++row)
        for (int reel = 0; reel < 5; ++reel) held[static_cast<std::size_t>(reel + 5 * row)] = rows[row][reel] == 'x';
    return held;
}

// An expected block reads {kind, anchor reel, anchor row}, the anchor being its top left cell. The
// kinds' sizes must add up to the chips held: with reels 0-3 full and two chips on reel 4, 4 x 3 +
// 1 x 2 = 14. Three chips side by side stay three singles.
TEST(ZeduzaBlocks, HeldChipsPartLargestFirstFromReel0AndTheTopRow) {
    struct Case {
        const char* name;
        std::array<const char*, 3> rows;
        std::vector<Block> blocks;
    };
    const Case cases[] = {
        {"no chip", {".....", ".....", "....."}, {}},
        {"one chip", {".....", "..x..", "....."}, {{k11, 2, 1}}},
        {"fifteen chips", {"xxxxx", "xxxxx", "xxxxx"}, {{k53, 0, 2}}},
        {"reels 0-3 full, reel 4's top two", {"xxxxx", "xxxxx", "xxxx."}, {{k43, 0, 2}, {k12, 4, 2}}},
        {"3 x 2 and a single below", {"xxx..", "xxx..", "x...."}, {{k32, 0, 2}, {k11, 0, 0}}},
        {"side by side in a row", {".....", "xxx..", "....."}, {{k11, 0, 1}, {k11, 1, 1}, {k11, 2, 1}}},
        {"stacked, and one next to the top", {"xx...", "x....", "x...."}, {{k13, 0, 2}, {k11, 1, 2}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Zeduza::Partition(Held(c.rows)), c.blocks) << c.name;
}

TEST(ZeduzaBlocks, TheCollectionTakesSingleChipsFirstAndTheLargestBlockLast) {
    const auto blocks = Zeduza::Partition(Held({"xxxxx", "xxxxx", "xxxx."}));
    // The partition found the 4 x 3 block first; the collection takes it last.
    const std::vector<Block> order = {{k12, 4, 2}, {k43, 0, 2}};
    EXPECT_EQ(Zeduza::CollectionOrder(blocks), order);
    const auto singles = Zeduza::Partition(Held({"x.x..", "x....", "x...x"}));
    // Reel 0's full column is one block of three. The singles on reels 2 and 4 come before it, in
    // reel order, although its anchor lies further left.
    const std::vector<Block> first = {{k11, 2, 2}, {k11, 4, 0}, {k13, 0, 2}};
    EXPECT_EQ(Zeduza::CollectionOrder(singles), first) << "within a kind, reel 0 first, rows from the top";
    EXPECT_EQ(first.back().AnchorIndex(), 0);
    // An anchor index uses the held cells' numbering, so row 0, the bottom, is turned round: 4 + 5
    // * (2 - 0) = 14.
    EXPECT_EQ(first[1].AnchorIndex(), 14);
}

TEST(ZeduzaMultipliers, ATextIsATierNameAWholeNumberOrOneBetUnread) {
    struct Case {
        const char* text;
        int tier;
        std::int64_t times;
        bool read;
    };
    // Read tells a real value from the fallback of tier -1 and one bet: "0" is read and pays 0
    // times, while "x5" is unread and counts as 1. Tier names match in either letter case.
    // "1000001" would fit the integer type but is refused as too large.
    for (const Case& c : {Case{"5", -1, 5, true}, Case{"0", -1, 0, true}, Case{"mini", 0, 1, true},
                          Case{"Minor", 1, 1, true}, Case{"MAJOR", 2, 1, true}, Case{"grand", 3, 1, true},
                          Case{"", -1, 1, false}, Case{"x5", -1, 1, false}, Case{"-2", -1, 1, false},
                          Case{"2.5", -1, 1, false}, Case{"99999999999999999999", -1, 1, false},
                          Case{"1000001", -1, 1, false}, Case{" 5", -1, 1, false}}) {
        const auto m = Zeduza::ReadMultiplier(c.text);
        EXPECT_EQ(m.Tier, c.tier) << '"' << c.text << '"';
        EXPECT_EQ(m.Times, c.times) << '"' << c.text << '"';
        EXPECT_EQ(m.Read, c.read) << '"' << c.text << '"';
    }
    // A tier's text comes back in capitals, however it was written.
    EXPECT_EQ(Zeduza::MultiplierText(Zeduza::ReadMultiplier("minor")), "MINOR");
}

}  // namespace

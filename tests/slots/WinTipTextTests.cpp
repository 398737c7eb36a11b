// The texts of the win-line tip: a lines machine, a ways machine, a machine that shows no lines, and the gift.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "slots/engine/WinTipText.h"

namespace {

// Compares the win-line tip's texts with exact strings, one table row per kind of machine, and
// then the gift text. A group text is built from the amount, the wild product, the line count, two
// display flags and the line indexes.
TEST(WinTipTextTest, GroupTextsReadAsTheTipShowsThem) {
    struct Case {
        const char* says;
        std::int64_t amount, product, lines;
        bool showsLines, ways;
        std::vector<std::int32_t> indexes;
        std::string text;
    };
    // Line indexes count from 0 and are printed from 1, so 1, 4, 8 read as 2,5,9. The total
    // multiplies the factors shown: 1500 x 2 x 3 = 9000.
    const Case cases[] = {
        {"one line through no multiplied wild: the amount and its line", 1500, 1, 1, true, false, {4}, "1500 (line 5)"},
        {"three lines through a wild of 2", 1500, 2, 3, true, false, {1, 4, 8}, "1500 (x2) (x3) = 9000 (line 2,5,9)"},
        {"two lines, no multiplier", 40, 1, 2, true, false, {0, 2}, "40 (x2) = 80 (line 1,3)"},
        {"a ways machine shows no line list", 300, 1, 1, true, true, {7}, "300"},
        {"a ways machine multiplies", 300, 3, 1, true, true, {7}, "300 (x3) = 900"},
        {"a machine that shows no lines, through a wild of 2", 400, 2, 1, false, false, {0}, "400 (x2) = 800"},
        {"no lines shown: the line count counts as one", 400, 1, 3, false, false, {0, 1, 2}, "400 = 400"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WinTipText::Group(c.amount, c.product, c.lines, c.showsLines, c.ways, c.indexes), c.text) << c.says;
    }
}

TEST(WinTipTextTest, TheGiftTextShowsTheBetItsMultipleAndTheGift) {
    EXPECT_EQ(WinTipText::Gift(500, 10000), "500 (x20) = 10000");
    // 1000 / 300 is 3.33, and the multiple is cut to 3 while the gift itself stays exact.
    EXPECT_EQ(WinTipText::Gift(300, 1000), "300 (x3) = 1000") << "a whole multiple";
    EXPECT_EQ(WinTipText::Gift(0, 1000), "") << "no bet, no text";
}

}  // namespace

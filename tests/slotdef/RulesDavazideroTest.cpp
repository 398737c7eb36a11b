// Machine 70's pepper table: the row a count picks (the covering row, the last row past the table, a default
// without one) and the first sticky reel read as a number.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "slotdef/multi_grid/Rules_Davazidero.h"

namespace {

using Rules = slotdef::Rules_Davazidero;

// The first number of a row is the highest count it covers, and the rows stand in rising order, so
// the second row serves counts 3 to 5. The text 999 in the first two rows has to come out as
// NoSticky in the cases below.
const std::vector<Rules::Row> Table = {Rules::RowOf(2, 1, "999"), Rules::RowOf(5, 2, "999"), Rules::RowOf(9, 2, "5"),
                                       Rules::RowOf(999, 4, "4")};

TEST(RulesDavazideroTest, ACountTakesTheFirstRowThatCoversItAndPastTheTableItsLastRow) {
    struct Case {
        std::int32_t count;
        std::int32_t grids;
        std::int32_t stickyFrom;
        Rules::Found how;
    };
    // Count 3 is past the first row's 2 and takes the row up to 5; count 10 is past 9 and takes
    // the row up to 999. Counts 999 and 1000 give the same grids and reel, so only How tells a
    // covered count from one past the table.
    for (const auto& c : std::vector<Case>{{0, 1, Rules::NoSticky, Rules::Found::Covering},
                                           {2, 1, Rules::NoSticky, Rules::Found::Covering},
                                           {3, 2, Rules::NoSticky, Rules::Found::Covering},
                                           {9, 2, 5, Rules::Found::Covering},
                                           {10, 4, 4, Rules::Found::Covering},
                                           {999, 4, 4, Rules::Found::Covering},
                                           {1000, 4, 4, Rules::Found::Nearest}}) {
        const auto found = Rules::RowFor(Table, c.count);
        EXPECT_EQ(found.Chosen.Grids, c.grids) << c.count;
        EXPECT_EQ(found.Chosen.StickyFrom, c.stickyFrom) << c.count;
        EXPECT_EQ(found.How, c.how) << c.count;
    }
    // An empty table has no last row to fall back on, so the result is a default row marked
    // NoTable.
    const auto none = Rules::RowFor({}, 3);
    EXPECT_EQ(none.How, Rules::Found::NoTable);
    EXPECT_EQ(none.Chosen, (Rules::Row{0, 1, Rules::NoSticky})) << "one grid without sticky reels";
}

TEST(RulesDavazideroTest, TheStickyReelIsReadAsANumberAndTheGridsAreHeldToFour) {
    struct Case {
        const char* text;
        std::int32_t reel;
    };
    // Leading zeros and surrounding spaces are accepted. Text with a trailing letter, zero, a
    // negative number or one too large for 32 bits gives NoSticky, not a partly read number.
    for (const auto& c : std::vector<Case>{{"4", 4},
                                           {"04", 4},
                                           {" 5 ", 5},
                                           {"999", 999},
                                           {"1", 1},
                                           {"", Rules::NoSticky},
                                           {"0", Rules::NoSticky},
                                           {"-2", Rules::NoSticky},
                                           {"4a", Rules::NoSticky},
                                           {"four", Rules::NoSticky},
                                           {"99999999999", Rules::NoSticky}}) {
        EXPECT_EQ(Rules::StickyReel(c.text), c.reel) << '"' << c.text << '"';
    }
    // A grid count outside the range moves to the nearer end: 0 becomes 1 and 7 becomes MaxGrids.
    EXPECT_EQ(Rules::RowOf(3, 0, "5").Grids, 1);
    EXPECT_EQ(Rules::RowOf(3, 7, "5").Grids, Rules::MaxGrids);
    EXPECT_EQ(Rules::RowOf(3, 2, "05"), Rules::RowOf(3, 2, "5")) << "the same row, whatever the text";
}

}  // namespace

// The rising chips of machine 65 as both sides count them: the order chips are visited in, which chips a collector
// takes, the values a collector gathers and the chips that turn big hold, what a series pays, and the chip texts
// the player's record keeps.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "slotdef/pick/Rules_VureridUvavu.h"

namespace {

using Rules = slotdef::Rules_VureridUvavu;
using Chip = Rules::RisingChip;

TEST(RulesVureridUvavuTest, ChipsAreVisitedByKindThenByCellOrBigCollectorsByValue) {
    Rules::ChipList chips = {{2, 9, 1}, {3, 0, 8}, {1, 0, 4}, {0, 5, 7}, {2, 3, 0}, {0, 2, 2}, {2, 0, 6}, {2, 0, 5}};
    Rules::SortByKind(chips);
    std::vector<std::int32_t> cells;
    for (const auto& chip : chips) cells.push_back(chip.Index);
    // Value chips by cell, the collector, big collectors by value (both 0: by cell), the marker last.
    EXPECT_EQ(cells, (std::vector<std::int32_t>{2, 7, 4, 5, 6, 0, 1, 8}));
}

TEST(RulesVureridUvavuTest, ACollectorTakesValueChipsAndABigCollectorEveryChipButMarkers) {
    struct Case {
        std::int32_t collector, chip;
        bool takes;
    };
    for (const Case c : {Case{1, 0, true}, Case{1, 1, false}, Case{1, 2, false}, Case{1, 3, false}, Case{2, 0, true},
                         Case{2, 1, true}, Case{2, 2, true}, Case{2, 3, false}, Case{0, 0, false}, Case{3, 0, false}}) {
        EXPECT_EQ(Rules::Collects(c.collector, c.chip), c.takes) << c.collector << " takes " << c.chip;
    }
    // A collector landing beside value chips of 2 and 5 and another collector gathers 7 (21 coins at multiplier 3),
    // not itself; a big collector also takes the collector's value.
    const Rules::ChipList board = {{0, 2, 0}, {0, 5, 3}, {1, 4, 6}, {1, 0, 9}, {3, 0, 11}};
    EXPECT_EQ(Rules::Gathered(board, board[3]), 7);
    EXPECT_EQ(Rules::Gathered(board, Chip{2, 0, 12}), 11);
    EXPECT_EQ(Rules::Gathered({}, Chip{2, 0, 12}), 0);
}

TEST(RulesVureridUvavuTest, ChipsTurnBigInTheAnswersOrderEachHoldingTheBoardAtItsTurn) {
    const Rules::ChipList board = {{0, 10, 3}, {0, 20, 5}, {1, 30, 12}};
    const auto turned = Rules::TurnBig(board, {12, 3});
    // Cell 12 first: cell 5's 20 (cell 3, still to turn, counts nothing); then cell 3: 20 and cell 12's 20.
    EXPECT_EQ(turned, (Rules::ChipList{{2, 40, 3}, {0, 20, 5}, {2, 20, 12}}));
    EXPECT_EQ(Rules::TurnBig(board, {}), board);
    EXPECT_EQ(Rules::TurnBig(board, {7}), board) << "a cell without a chip turns nothing";
    EXPECT_EQ(Rules::Units(turned), 80);
    EXPECT_EQ(Rules::Units({{0, 10, 0}, {3, 0, 1}, {2, 0, 2}}), 10) << "markers and empty collectors pay nothing";
}

TEST(RulesVureridUvavuTest, AChipTextReadsBackOnlyAsTwoWholeNumbers) {
    EXPECT_EQ(Rules::ChipText({2, 350, 4}), "2_350");
    struct Case {
        const char* text;
        std::optional<std::pair<std::int32_t, std::int32_t>> read;
    };
    for (const Case& c : {Case{"2_350", std::pair{2, 350}}, Case{"0_-1", std::pair{0, -1}}, Case{"0", std::nullopt},
                          Case{"1_2_3", std::nullopt}, Case{"_5", std::nullopt}, Case{"a_5", std::nullopt},
                          Case{"1_99999999999", std::nullopt}}) {
        const auto chip = Rules::ParseChipText(c.text);
        ASSERT_EQ(chip.has_value(), c.read.has_value()) << c.text;
        if (chip) {
            EXPECT_EQ(chip->Type, c.read->first) << c.text;
            EXPECT_EQ(chip->Value, c.read->second) << c.text;
        }
    }
}

TEST(RulesVureridUvavuTest, CellsRunRowByRowFromTheTop) {
    EXPECT_EQ(Rules::CellOf(0, 2), 0);
    EXPECT_EQ(Rules::CellOf(4, 0), 14);
    EXPECT_EQ(Rules::ReelOf(7), 2);
    EXPECT_EQ(Rules::RowOf(7), 1);
    EXPECT_EQ(Rules::ArtOf(0), Rules::Chip);
    EXPECT_EQ(Rules::ArtOf(3), Rules::MarkerArt);
    EXPECT_EQ(Rules::ArtOf(7), Rules::Chip);
}

}  // namespace

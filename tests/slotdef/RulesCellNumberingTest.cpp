// The machines' own cell numbers, both ways: the server's lists run row by row from the top-left, the reels count
// their rows from the bottom. Each function is held at the window's corners, the first and the last number, where
// a row counted from the wrong end shows (the middle row of a three-row window reads the same either way).

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "slotdef/wheel/Rules_DareVazezOvu.h"
#include "slotdef/wilds/Rules_Ridaduv.h"
#include "slotdef/cell_value/Rules_Rozivozazaz.h"
#include "slotdef/hold/Rules_RudareduZarero.h"
#include "slotdef/cell_value/Rules_VaraVaviv.h"
#include "slotdef/progressive/Rules_Vevarivodaviz.h"
#include "slotdef/cell_value/Rules_ZavoriZadozazo.h"
#include "slotdef/hold/Rules_Zeduza.h"
#include "slotdef/cell_value/Rules_ZuvurIdadodiv.h"

namespace {

// A cell of a machine's window: its reel and its row counted from the bottom, and the number the server gives it.
struct Corner {
    int Reel;
    int RowFromBottom;
    int Number;
};

// The four corners of a window of `reels` by `rows`, numbers written out by the caller in the order bottom-left,
// bottom-right, top-left, top-right.
struct Numbering {
    std::string Machine;
    int (*NumberOf)(int reel, int rowFromBottom);
    std::vector<Corner> Corners;
};

TEST(RulesCellNumbering, EachMachinesNumberOfACellCountsItsRowsFromTheTop) {
    const std::vector<Numbering> table = {
        {"VaraVaviv 5x5", [](int r, int w) { return slotdef::Rules_VaraVaviv::IndexOf(r, w); },
         {{0, 0, 20}, {4, 0, 24}, {0, 4, 0}, {4, 4, 4}}},
        {"ZuvurIdadodiv 5x4", [](int r, int w) { return slotdef::Rules_ZuvurIdadodiv::CellOf(r, w); },
         {{0, 0, 15}, {4, 0, 19}, {0, 3, 0}, {4, 3, 4}}},
        {"Ridaduv 5x4", [](int r, int w) { return slotdef::Rules_Ridaduv::ListIndex(r, w); },
         {{0, 0, 15}, {4, 0, 19}, {0, 3, 0}, {4, 3, 4}}},
        {"Zeduza 5x3", [](int r, int w) { return slotdef::Rules_Zeduza::CellIndex(r, w); },
         {{0, 0, 10}, {4, 0, 14}, {0, 2, 0}, {4, 2, 4}}},
        {"RudareduZarero 5x3", [](int r, int w) { return slotdef::Rules_RudareduZarero::CellIndex(r, w); },
         {{0, 0, 10}, {4, 0, 14}, {0, 2, 0}, {4, 2, 4}}},
        // The cell number of a row counted from the top: the machine turns its rows before it asks.
        {"ZavoriZadozazo 5x3 (row from the top)",
         [](int r, int w) { return static_cast<int>(slotdef::Rules_ZavoriZadozazo::Cell(r, w)); },
         {{0, 2, 10}, {4, 2, 14}, {0, 0, 0}, {4, 0, 4}}},
    };
    for (const auto& machine : table)
        for (const auto& corner : machine.Corners)
            EXPECT_EQ(machine.NumberOf(corner.Reel, corner.RowFromBottom), corner.Number)
                << machine.Machine << ": reel " << corner.Reel << " row " << corner.RowFromBottom;

    // Rozivozazaz numbers the cells of its fire reel, the fifth of its 5 x 4 window.
    for (const auto& [row, number] : std::vector<std::pair<int, int>>{{0, 19}, {3, 4}})
        EXPECT_EQ(slotdef::Rules_Rozivozazaz::FireCell(row), number) << "fire reel row " << row;
}

TEST(RulesCellNumbering, OutsideTheWindowThereIsNoNumber) {
    for (const auto& [reel, row] : std::vector<std::pair<int, int>>{{-1, 0}, {5, 0}, {0, -1}, {0, 3}})
        EXPECT_EQ(slotdef::Rules_Zeduza::CellIndex(reel, row), -1) << "reel " << reel << " row " << row;
}

// From a number of the server's list back to the reel and the row from the bottom.
TEST(RulesCellNumbering, EachMachinesCellOfANumberCountsItsRowsFromTheBottom) {
    const std::vector<Corner> window = {{0, 2, 0}, {4, 2, 4}, {0, 0, 10}, {4, 0, 14}};
    for (const auto& corner : window) {
        const auto dare = slotdef::Rules_DareVazezOvu::CellOf(corner.Number);
        ASSERT_TRUE(dare) << "DareVazezOvu number " << corner.Number;
        EXPECT_EQ(dare->Reel, corner.Reel) << "DareVazezOvu number " << corner.Number;
        EXPECT_EQ(dare->RowFromBottom, corner.RowFromBottom) << "DareVazezOvu number " << corner.Number;
        int reel = -7, row = -7;
        ASSERT_TRUE(slotdef::Rules_Vevarivodaviz::CellOf(corner.Number, 5, 3, reel, row))
            << "Vevarivodaviz number " << corner.Number;
        EXPECT_EQ(reel, corner.Reel) << "Vevarivodaviz number " << corner.Number;
        EXPECT_EQ(row, corner.RowFromBottom) << "Vevarivodaviz number " << corner.Number;
    }
    for (const int outside : {-1, 15}) {
        int reel = 0, row = 0;
        EXPECT_FALSE(slotdef::Rules_DareVazezOvu::CellOf(outside)) << "DareVazezOvu number " << outside;
        EXPECT_FALSE(slotdef::Rules_Vevarivodaviz::CellOf(outside, 5, 3, reel, row)) << "Vevarivodaviz " << outside;
    }
    // VaraVaviv's 5 x 5 card.
    for (const auto& corner : std::vector<Corner>{{0, 4, 0}, {4, 4, 4}, {0, 0, 20}, {4, 0, 24}}) {
        EXPECT_EQ(slotdef::Rules_VaraVaviv::ReelOf(corner.Number), corner.Reel) << "VaraVaviv number " << corner.Number;
        EXPECT_EQ(slotdef::Rules_VaraVaviv::RowOf(corner.Number), corner.RowFromBottom)
            << "VaraVaviv number " << corner.Number;
    }
}

}  // namespace

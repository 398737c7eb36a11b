// The chip table of a hold-and-spin definition: numbers read from the symbols' names, and the weighted pick.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "slotdef/ChipTable.h"
#include "slotdef/DefinitionError.h"

namespace {

using slotdef::ChipTable;

TEST(ChipTable, ReadsNumbersFromNamesAndPicksByRunningWeight) {
    const std::string text = R"(<SlotData><SymbolsData>
      <SymbolData Id="16" Name="a" NName="x_5_50_7" /><SymbolData Id="17" Name="b" NName="x_10_30_0" />
      <SymbolData Id="18" Name="c" NName="x_20_20_3" /><SymbolData Id="19" Name="bad" NName="x_5_abc_1" />
      <SymbolData Id="20" Name="short" NName="x_5" /><SymbolData Id="21" Name="huge" NName="x_999999999_1_1" />
      <SymbolData Id="22" Name="decimal" NName="x_2.5_0_0" /><SymbolData Id="23" Name="bad" NName="x_2.x_1_1" />
      <SymbolData Id="16" Name="second of an id" NName="x_1_1_1" /><SymbolData Id="40" NName="x_1_1_1" />
      </SymbolsData></SlotData>)";
    const auto table = ChipTable::Read(text, 16, 28, ChipTable::Weights::Second);
    std::vector<std::int32_t> ids;
    for (const auto& chip : table.Chips()) ids.push_back(chip.Id);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{16, 17, 18, 20, 22}));
    EXPECT_EQ(table.Of(22)->Multiplier, 2);
    EXPECT_DOUBLE_EQ(table.Of(22)->MultiplierD, 2.5);
    EXPECT_DOUBLE_EQ(table.Of(16)->MultiplierD, 5.0);
    EXPECT_EQ(table.Of(16)->Name, "a");
    EXPECT_EQ(table.Of(16)->Multiplier, 5);
    EXPECT_EQ(table.Of(20)->Multiplier, 0);
    EXPECT_EQ(table.Of(20)->Weight, 0);
    EXPECT_EQ(table.Of(19), nullptr);

    EXPECT_EQ(table.Sum(), 100);
    const std::vector<std::pair<std::int64_t, std::int32_t>> picks = {{0, 16}, {49, 16}, {50, 17}, {79, 17},
                                                                      {80, 18}, {99, 18}};
    for (const auto& [r, id] : picks) EXPECT_EQ(table.Pick(r)->Id, id) << r;
    // The second weights 7, 0, 3: chip 17 is never picked.
    EXPECT_EQ(table.Sum(ChipTable::Weights::Second), 10);
    EXPECT_EQ(table.Pick(6, ChipTable::Weights::Second)->Id, 16);
    EXPECT_EQ(table.Pick(7, ChipTable::Weights::Second)->Id, 18);

    ChipTable zero;
    EXPECT_EQ(zero.Pick(0), nullptr);
    zero.Add({16, "a", 5, 0, 0});
    zero.Add({17, "b", 10, 0, 0});
    EXPECT_EQ(zero.Pick(0)->Id, 16);

    // Weights past the 32-bit sum: the chip is kept but never drawn.
    ChipTable heavy;
    heavy.Add({16, "a", 5, 2'000'000'000, 0});
    heavy.Add({17, "b", 10, 2'000'000'000, 0});
    heavy.Add({18, "c", 1, 10, 0});
    EXPECT_EQ(heavy.Sum(), 2'000'000'010);
    EXPECT_NE(heavy.Of(17), nullptr);
    EXPECT_EQ(heavy.Pick(2'000'000'005)->Id, 18);

    // Ids far apart, one past the range a lookup indexes, are found alike; ids the table lacks are none.
    ChipTable wide;
    wide.Add({5000, "far", 3, 1, 0});
    wide.Add({2, "near", 4, 1, 0});
    const ChipTable copied = wide;
    EXPECT_EQ(copied.Of(5000)->Multiplier, 3);
    EXPECT_EQ(copied.Of(2)->Multiplier, 4);
    for (const std::int32_t lacking : {-1, 0, 3, 1023, 1024, 4999}) EXPECT_EQ(copied.Of(lacking), nullptr) << lacking;

    EXPECT_THROW(ChipTable::Read("<SlotData>", 16, 28), slotdef::DefinitionError);
}

// A chip's coins: multiplier x bet, a fraction rounded to the nearest coin with a half to the even neighbour; whole
// multipliers exact, a product past 64 bits at the top.
TEST(ChipTable, CoinsRoundAFractionHalfToEven) {
    constexpr auto top = std::numeric_limits<std::int64_t>::max();
    struct Case {
        double Multiplier;
        std::int64_t Bet, Coins;
    };
    const Case cases[] = {
        {0.5, 25, 12},      {0.5, 27, 14},      {0.5, 5, 2},   {0.5, 10, 5},   {1.5, 5, 8},     {0.5, 1, 0},
        {0.25, 10, 2},      {0.75, 10, 8},      {0.7, 10, 7},  {2.5, 3, 8},    {2, 3000, 6000}, {0, 100, 0},
        {0.5, 0, 0},        {100000, top, top}, {0.5, top, top / 2 + 1},
    };
    for (const Case& c : cases) EXPECT_EQ(ChipTable::Coins(c.Multiplier, c.Bet), c.Coins) << c.Multiplier << " x " << c.Bet;
    // A whole multiplier past 2^53 x bet stays exact.
    EXPECT_EQ(ChipTable::Coins(4, 3'000'000'000'000'000'001), top);
    EXPECT_EQ(ChipTable::Coins(3, 1'000'000'000'000'000'001), 3'000'000'000'000'000'003);
}

}  // namespace

// The chip value table: chips read from the symbols' second names, running weight sums, and the weighted pick
// drawn from the engine's seeded random source.

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/core/Random.h"
#include "slots/engine/data/ChipSymbolStatistics.h"
#include "slots/engine/data/SymbolsData.h"
#include "tests/slots/SlotTestSupport.h"

namespace {

using slottest::SlotFixture;

// The second name carries the chip's values as text parted by underscores: a label, the
// multiplier, then the weight. "b_2_20" is worth 2 and weighs 20.
std::shared_ptr<SymbolData> Symbol(int id, const std::string& nname) {
    auto symbol = std::make_shared<SymbolData>();
    symbol->Id = id;
    symbol->Name = "chip" + std::to_string(id);
    symbol->NName = nname;
    return symbol;
}

// Ids run from 20 in the order of the names, so the second chip is 21. Refresh has to come after
// the last Add, because it builds the running sums the pick draws from.
ChipSymbolStatistics Table(const std::vector<std::string>& nnames) {
    ChipSymbolStatistics table;
    table.Intial();
    int id = 20;
    for (const auto& nname : nnames) table.Add(Symbol(id++, nname));
    table.Refresh();
    return table;
}

struct NameCase {
    const char* what;
    const char* nname;
    bool added;
    std::int64_t multiplier;
    double multiplierD;
    std::int32_t weight;
};

class ChipNameTest : public SlotFixture, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ChipNameTest, ReadsTheChipFromTheSecondName) {
    const NameCase& c = GetParam();
    // No Refresh here: Add alone reads the name and decides whether the chip is kept.
    ChipSymbolStatistics table;
    table.Intial();
    table.Add(Symbol(21, c.nname));
    // A refused name leaves the table empty and logs one line; there is no chip to compare, so the
    // case ends here.
    if (!c.added) {
        EXPECT_TRUE(table.ChipSymbolDatas.empty()) << c.what;
        EXPECT_EQ(logged.size(), 1u) << c.what;
        return;
    }
    ASSERT_EQ(table.ChipSymbolDatas.size(), 1u) << c.what;
    const ChipSymbolData& chip = *table.ChipSymbolDatas[0];
    EXPECT_EQ(chip.Id, 21);
    EXPECT_EQ(chip.Name, "chip21");
    EXPECT_EQ(chip.Multiplier, c.multiplier) << c.what;
    EXPECT_DOUBLE_EQ(chip.MultiplierD, c.multiplierD) << c.what;
    EXPECT_EQ(chip.Probability, c.weight) << c.what;
}

// Too few parts and a part that cannot be read are treated differently: "chip_5" still adds a
// chip, with value and weight 0, while "chip_five_30" adds none.
INSTANTIATE_TEST_SUITE_P(
    Names, ChipNameTest,
    ::testing::Values(NameCase{"a whole multiplier and a weight", "chip_5_30", true, 5, 5.0, 30},
                      NameCase{"a decimal multiplier keeps its fraction, the whole part rounds down", "chip_2.5_10",
                               true, 2, 2.5, 10},
                      NameCase{"parts after the third are ignored", "chip_7_3_extra", true, 7, 7.0, 3},
                      NameCase{"two parts give a chip of value and weight 0", "chip_5", true, 0, 0.0, 0},
                      NameCase{"no parts at all give a chip of value and weight 0", "", true, 0, 0.0, 0},
                      NameCase{"a multiplier that is not a number leaves the chip out", "chip_five_30", false, 0, 0.0,
                               0},
                      NameCase{"a weight that is not a number leaves the chip out", "chip_5_heavy", false, 0, 0.0, 0},
                      NameCase{"a decimal beyond the 64-bit range leaves the chip out", "chip_99999999999999999999.5_1",
                               false, 0, 0.0, 0}));

TEST_F(SlotFixture, RunningSumsFollowTheChipOrder) {
    const ChipSymbolStatistics table = Table({"a_1_10", "b_2_20", "c_3_70"});
    EXPECT_EQ(table.ProbabilitySum, 100);
    // An entry is the sum of the weights up to and including its chip: 10, 10 + 20 = 30, 30 + 70 =
    // 100. The last one equals ProbabilitySum.
    EXPECT_EQ(table.ProbabilityList, (std::vector<std::int32_t>{10, 30, 100}));
    EXPECT_EQ(table.ChipSymbolData_Id(21)->Multiplier, 2);
    EXPECT_EQ(table.ChipSymbolData_Id(99), nullptr);
}

TEST_F(SlotFixture, WeightedPickTakesTheChipWhoseRangeHoldsTheDraw) {
    const ChipSymbolStatistics table = Table({"a_1_10", "b_2_20", "c_3_70"});
    // The draws the pick makes: the same seeded sequence of r from 0 to 99.
    constexpr int kDraws = 3000;
    // The draws are taken ahead and the seed is set again before the picks, so pick i sees draw i.
    // This holds as long as a pick makes exactly one draw, over 0 to 99; a second draw would put
    // the two sequences out of step.
    engine::Random::InitState(1234);
    std::vector<int> draws;
    for (int i = 0; i < kDraws; ++i) draws.push_back(engine::Random::Range(0, 100));
    ASSERT_EQ(std::set<int>(draws.begin(), draws.end()).size(), 100u) << "every r from 0 to 99 comes up";

    engine::Random::InitState(1234);
    for (int i = 0; i < kDraws; ++i) {
        const int r = draws[static_cast<std::size_t>(i)];
        // A chip is taken when r is below its running sum and not below the one before: r = 9
        // gives 20, r = 10 and r = 29 give 21, r = 30 gives 22.
        const int expected = r < 10 ? 20 : (r < 30 ? 21 : 22);
        ASSERT_EQ(table.ChipSymbolData_Random()->Id, expected) << "r = " << r;
    }
}

TEST_F(SlotFixture, PickWithoutWeightsOrChips) {
    // All weights 0: always the first chip.
    const ChipSymbolStatistics zero = Table({"a_1_0", "b_2_0"});
    for (int i = 0; i < 20; ++i) EXPECT_EQ(zero.ChipSymbolData_Random()->Id, 20);
    // An empty table.
    const ChipSymbolStatistics empty = Table({});
    // Callers must be ready for null from an empty table.
    EXPECT_EQ(empty.ChipSymbolData_Random(), nullptr);
    EXPECT_EQ(empty.ChipSymbolData_Id(20), nullptr);
}

TEST_F(SlotFixture, ChipsAddedAfterRefreshAreNotDrawnUntilTheNextRefresh) {
    ChipSymbolStatistics table = Table({"a_1_0"});
    // The late chip is in the list at once, but the running sums are still those of the single
    // chip with weight 0, so the pick stays with chip 20.
    table.Add(Symbol(30, "late_4_50"));
    EXPECT_EQ(table.ChipSymbolDatas.size(), 2u);
    engine::Random::InitState(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(table.ChipSymbolData_Random()->Id, 20);
    table.Refresh();
    // Chip 20's range is empty, since no r is below 0, so every draw from 0 to 49 falls to chip
    // 30.
    EXPECT_EQ(table.ProbabilityList, (std::vector<std::int32_t>{0, 50}));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(table.ChipSymbolData_Random()->Id, 30);
}

TEST_F(SlotFixture, WeightsBeyondThe32BitRangeStopTheSums) {
    const ChipSymbolStatistics table = Table({"a_1_2000000000", "b_1_2000000000", "c_1_5"});
    // The second weight would bring the sum to 4000000000, above the 32-bit limit of 2147483647,
    // so the sum stays at the first chip's weight.
    EXPECT_EQ(table.ProbabilitySum, 2000000000);
    // Adding stops for good at the chip that does not fit: the third, with a weight of 5, would
    // fit but gets no entry either. One line is logged, and the first chip is the only one that
    // can be drawn.
    EXPECT_EQ(table.ProbabilityList, (std::vector<std::int32_t>{2000000000}));
    EXPECT_EQ(logged.size(), 1u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(table.ChipSymbolData_Random()->Id, 20);
}

}  // namespace

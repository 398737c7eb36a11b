// The hold-and-spin chip table: the band of chips read from the definition with whole multipliers and one or two
// weights, the draws by either weight, a locked top tier kept off the feeding draw, and the labels.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "machines/kit/hold/HoldChipTable.h"
#include "platform/engine/core/Random.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/data/SymbolsData.h"
#include "tests/slots/SlotTestSupport.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace {

using slottest::SlotFixture;

// Both layouts begin at id 16 and keep ids 26 to 28 as jackpot chips. The layout with a second
// weight runs on to id 33, the other ends at the last jackpot chip.
HoldChipTable::Layout Band(bool secondWeight) {
    HoldChipTable::Layout layout;
    layout.FirstChip = 16;
    layout.LastChip = secondWeight ? 33 : 28;
    layout.JackpotChips = {26, 27, 28};
    layout.SecondWeight = secondWeight;
    return layout;
}
const HoldChipTable::Layout kOneWeight = Band(false);
const HoldChipTable::Layout kTwoWeights = Band(true);

// The map is keyed by id, so symbols enter the definition in ascending id order however a test
// lists them. Ids 26 to 28 take a tier name as their Name, which the label test relies on; any
// other id gets a plain one such as "chip17".
SlotData Definition(const std::map<int, std::string>& nnames) {
    SlotData data;
    data.SymbolsData = std::make_shared<SymbolsData>();
    // The symbol list has to be created before the loop can push into it.
    data.SymbolsData->SymbolData.emplace();
    for (const auto& [id, nname] : nnames) {
        auto symbol = std::make_shared<SymbolData>();
        symbol->Id = id;
        // The range test guards the subscript: id - 26 is 0 to 2 only for the three jackpot ids.
        symbol->Name = id >= 26 && id <= 28 ? std::vector<std::string>{"Mini", "Minor", "Grand"}[id - 26]
                                            : "chip" + std::to_string(id);
        symbol->NName = nname;
        data.SymbolsData->SymbolData->push_back(symbol);
    }
    return data;
}

// The definition is a temporary that ends with the Build call, so later checks read what the table
// itself kept.
HoldChipTable Built(const HoldChipTable::Layout& layout, const std::map<int, std::string>& nnames) {
    HoldChipTable table(layout);
    table.Build(Definition(nnames));
    return table;
}

// The three numbers are compared only when added is true; in the rows of dropped chips they are
// fillers.
struct NameCase {
    const char* what;
    bool secondWeight;
    const char* nname;
    bool added;
    std::int64_t multiplier;
    std::int32_t weight;
    std::int32_t weight2;
};

// Two failures end differently. Too few parts still add a chip, but with every number 0: "x_5"
// gives multiplier 0, not 5. Enough parts with one that is not a whole number add no chip at all.
// How many parts are enough depends on the layout, so "x_8_30" falls short only where two weights
// are asked for.
TEST_F(SlotFixture, HoldChipsReadTheirNumbersFromTheSecondName) {
    const NameCase cases[] = {
        {"three parts", false, "x_5_100", true, 5, 100, 0},
        {"a weight that is not a number drops the chip", false, "x_5_abc", false, 0, 0, 0},
        {"a decimal multiplier is not a whole number", false, "x_2.5_10", false, 0, 0, 0},
        {"too few parts: a chip of value and weight 0", false, "x_5", true, 0, 0, 0},
        {"four parts with the second weight", true, "x_8_30_70", true, 8, 30, 70},
        {"three parts are too few for two weights", true, "x_8_30", true, 0, 0, 0},
        {"a second weight that is not a number", true, "x_8_30_z", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto table = Built(c.secondWeight ? kTwoWeights : kOneWeight, {{17, c.nname}});
        const auto chip = table.ChipSymbolData_Id(17);
        // The fatal check ends the test on a mismatch, so past the next line chip is known to be
        // set.
        ASSERT_EQ(chip != nullptr, c.added) << c.what;
        if (!chip) continue;
        EXPECT_EQ(chip->Multiplier, c.multiplier) << c.what;
        EXPECT_EQ(chip->Probability, c.weight) << c.what;
        EXPECT_EQ(chip->Probability2, c.weight2) << c.what;
    }
}

// Ids 12 and 29 fall outside 16 to 28 and must leave no trace in the sums either. The list holds
// running sums, not weights: 50, then 50 + 30 = 80, then 80 + 20 = 100, and the last one equals
// the total.
TEST_F(SlotFixture, HoldChipsAreReadInIdOrderWithinTheBand) {
    const auto table = Built(kOneWeight, {{18, "x_3_20"}, {16, "x_1_50"}, {17, "x_2_30"}, {29, "x_9_99"}, {12, ""}});
    std::vector<int> ids;
    for (const auto& chip : table.ChipSymbolDatas) ids.push_back(chip->Id);
    EXPECT_EQ(ids, (std::vector<int>{16, 17, 18}));
    EXPECT_EQ(table.ProbabilityList, (std::vector<std::int32_t>{50, 80, 100}));
    EXPECT_EQ(table.ProbabilitySum, 100);
}

TEST_F(SlotFixture, HoldChipDrawsFollowTheRunningSumsOfTheirWeight) {
    const auto table = Built(kTwoWeights, {{16, "x_1_50_0"}, {17, "x_2_30_5"}, {18, "x_3_20_5"}});
    // Chip 16 has second weight 0, so its running sum is 0 and no roll from 0 up lies below it; by
    // this weight it is never drawn.
    EXPECT_EQ(table.ProbabilityList2, (std::vector<std::int32_t>{0, 5, 10}));
    constexpr int kDraws = 400;
    // The expected rolls are taken first, then the seed is set again so the table meets the same
    // sequence. This holds only while a draw uses exactly one Range call with these bounds, and
    // while the 400 first-weight draws come before the 400 second-weight ones.
    engine::Random::InitState(99);
    std::vector<int> first, second;
    for (int i = 0; i < kDraws; ++i) first.push_back(engine::Random::Range(0, 100));
    for (int i = 0; i < kDraws; ++i) second.push_back(engine::Random::Range(0, 10));
    engine::Random::InitState(99);
    for (int r : first) {
        // A roll belongs to the first chip whose running sum is greater than it: 49 gives chip 16,
        // while 50 already gives chip 17 and 80 gives chip 18.
        const int expected = r < 50 ? 16 : r < 80 ? 17 : 18;
        ASSERT_EQ(table.ChipSymbolData_RandomByReel(false)->Id, expected) << "r = " << r;
    }
    for (int r : second) ASSERT_EQ(table.ChipSymbolData_RandomByReel(true)->Id, r < 5 ? 17 : 18) << "r = " << r;

    // With all weights 0 the total is 0 and the first chip of the band comes out every time. A
    // table without chips answers null, which callers have to expect.
    const auto zero = Built(kOneWeight, {{16, "x_1_0"}, {17, "x_2_0"}});
    for (int i = 0; i < 20; ++i) EXPECT_EQ(zero.ChipSymbolData_Random()->Id, 16);
    EXPECT_EQ(Built(kOneWeight, {}).FeedDraw(true), nullptr);
}

// Only chip 28 carries weight, so each draw lands on it and whatever else shows was put in its
// place. An even split over 400 draws would be about 200 each; the limit of 150 leaves room for
// chance, and the fixed seed makes the run repeatable.
TEST_F(SlotFixture, ALockedTopTierShowsAsTheLowerJackpotChipsWhileFeeding) {
    const auto table = Built(kOneWeight, {{26, "x_0_0"}, {27, "x_0_0"}, {28, "x_0_10"}});
    engine::Random::InitState(5);
    std::map<int, int> shown;
    for (int i = 0; i < 400; ++i) ++shown[table.FeedDraw(true)->Id];
    EXPECT_EQ(shown.count(28), 0u);
    EXPECT_GT(shown[26], 150);
    EXPECT_GT(shown[27], 150);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(table.FeedDraw(false)->Id, 28);
    // Without its stand-ins in the definition the drawn chip stays.
    const auto alone = Built(kOneWeight, {{28, "x_0_10"}});
    EXPECT_EQ(alone.FeedDraw(true)->Id, 28);
}

// Chip 16 is worth 5 x 2,000 = 10,000. Chip 27 has a multiplier of 7, yet its value is 0 rather
// than 14,000, because a jackpot chip is paid by its tier's result and not by the bet.
TEST_F(SlotFixture, AChipIsLabelledWithItsValueAtTheBetOrItsTierName) {
    const auto table = Built(kOneWeight, {{16, "x_5_10"}, {27, "x_7_10"}});
    const auto value = table.Label(*table.ChipSymbolData_Id(16), 2000);
    EXPECT_FALSE(value.IsJackpot);
    EXPECT_EQ(value.Value, 10000);
    const auto jackpot = table.Label(*table.ChipSymbolData_Id(27), 2000);
    EXPECT_TRUE(jackpot.IsJackpot);
    EXPECT_EQ(jackpot.JackpotName, "Minor");
    EXPECT_EQ(table.Value(*table.ChipSymbolData_Id(27), 2000), 0);
    EXPECT_EQ(IconNumberAuto::NormalNumberString(value.Value), "10K");
}

// A tier name makes the mark a jackpot, and an amount beside it makes it combined. A negative
// amount without a tier leaves the text empty.
TEST(HoldChipLabelTest, ACellMarkShowsItsValueItsTierOrBothCombined) {
    const struct {
        std::int64_t value;
        const char* tier;
        bool jackpot, combined;
        const char* text;
    } cases[] = {{2500, "", false, false, "2,500"},
                 {0, "mini", true, false, "mini"},
                 {2500, "major", true, true, "2,500 major"},
                 {-5, "", false, false, ""}};
    for (const auto& c : cases) {
        const auto label = HoldChipTable::ChipLabel::Mark(c.value, c.tier);
        EXPECT_EQ(label.IsJackpot, c.jackpot) << c.text;
        EXPECT_EQ(label.IsCombined(), c.combined) << c.text;
        EXPECT_EQ(label.Text(), c.text);
    }
}

}  // namespace

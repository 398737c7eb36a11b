/*
 * Checks how the event records start out, what Intial resets on a spin record, and how the generic
 * record finds its named values. A new record leaves its lists and strings unset, while Intial
 * leaves several of them present but empty, so code that reads them has to handle both states.
 * Each test builds its own records; the one piece of shared state read here is a static Instance
 * pointer.
 */
#include "app/bus/CommonEventData.h"
#include "app/bus/GenericEventData.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/BonusHourlyEventData.h"
#include "app/payloads/JackpotResultEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/payloads/StoreSpecialTimeLimitEventData.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

namespace {

TEST(PayloadTest, NewPayloadsHaveNullListsAndStrings) {
    const CommonEventData common;
    EXPECT_FALSE(common.Name.has_value());
    EXPECT_FALSE(common.Args.has_value());
    EXPECT_FALSE(common.Args_Int.has_value());
    EXPECT_EQ(common.Arg_Long, 0);
    const BetEventData bet;
    EXPECT_FALSE(bet.TestData.has_value());
    const JackpotResultEventData jackpot;
    EXPECT_FALSE(jackpot.JackpotList_D.has_value());
    const BonusHourlyEventData hourly;
    EXPECT_EQ(hourly.TimeLeft.count(), 0);
    EXPECT_EQ(BonusHourlyEventData::IndexMaxSet, 4);
    // Static, so this holds only while nothing that ran earlier in the same process has set it.
    EXPECT_EQ(StoreSpecialTimeLimitEventData::Instance, nullptr);
    const SpinEventData spin;
    EXPECT_FALSE(spin.GameName.has_value());
    EXPECT_FALSE(spin.JackpotResultTypes.has_value());
    EXPECT_EQ(spin.BetLine, 0);
}

// Three AddArg calls leave two entries: "count" matches "Count" whatever the case, and the later 9
// is dropped rather than replacing 3.
TEST(GenericEventDataTest, NamesIgnoreCaseAndTheFirstValueWins) {
    GenericEventData data;
    EXPECT_TRUE(data._argumentMap.empty());
    data.AddArg("Count", 3);
    data.AddArg("count", 9);
    data.AddArg("Title", std::string("Jackpot"));
    EXPECT_EQ(data._argumentMap.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(data.GetArg("COUNT")), 3);
    EXPECT_EQ(data.GetArg<int>("cOuNt"), 3);
    EXPECT_EQ(data.GetArg<std::string>("title"), "Jackpot");
    EXPECT_FALSE(data.GetArg("missing").has_value());
    // The typed form returns a zero or empty value for a missing name, so a stored 0 looks the
    // same; the untyped form tells them apart through has_value().
    EXPECT_EQ(data.GetArg<int>("missing"), 0);
    EXPECT_EQ(data.GetArg<std::string>("missing"), "");
    // The literal 3 was stored as int, and any_cast needs the exact type, so even a widening read
    // as long throws.
    EXPECT_THROW(data.GetArg<long>("count"), std::bad_any_cast);
}

// Each field gets a value unlike its reset value first, so a field that Intial skips shows up.
TEST(SpinEventDataTest, IntialResetsThePerVisitStateAndKeepsTheRest) {
    SpinEventData spin;
    // A record used by an earlier visit.
    spin.GameName = "Zoredi";
    spin.BetIndex = 4;
    spin.Bet = 5000;
    spin.BetMultiplier = 10;
    spin.BetLine = 50;
    spin.BetBase = 25;
    spin.IsSpinning = true;
    spin.SpinResultWin = 7;
    spin.IsFreeSpin = true;
    spin.FreeSpinCount = 3;
    spin.IsFreeSpinFeature = true;
    spin.JackpotResultList.emplace();
    spin.IntialAlpha = 0.5f;
    spin.IsIntialAlpha = true;
    spin.ReSpinCount = 2;
    spin.IsReSpinning = true;
    spin.JackpotResultTypes = std::vector<std::int32_t>{1, 2};
    spin.JackpotResultSelected = std::vector<std::int32_t>{3};
    spin.FreeGameTypes = std::vector<std::int32_t>{4};
    spin.BonusValue = std::vector<std::int64_t>{5};
    spin.IsGotJackpotResult = true;
    spin.FreeSpinAmountSum = 100;
    spin.ReSpinAmountSum = 200;
    spin.IsSuperSpinData = true;
    spin.SuperSpinCount = 6;
    spin.SuperSpinAmountSum = 300;
    spin.ScatterCount = 2;
    spin.FeatureType = 8;
    spin.WildReels = std::vector<std::int32_t>{0, 4};
    spin.ChipCount = 9;
    spin.AverageBet = 1200;
    spin.IsWheeling = true;

    spin.Intial();

    EXPECT_EQ(spin.GameName, std::optional<std::string>(""));
    EXPECT_EQ(spin.BetIndex, 0);
    EXPECT_EQ(spin.Bet, 0);
    EXPECT_EQ(spin.BetMultiplier, 0);
    // These two restart at 1, not 0, although BetLine is 0 in a newly built record.
    EXPECT_EQ(spin.BetLine, 1);
    EXPECT_EQ(spin.BetBase, 1);
    EXPECT_FALSE(spin.IsSpinning);
    EXPECT_EQ(spin.SpinResultWin, 0);
    EXPECT_FALSE(spin.IsFreeSpin);
    EXPECT_EQ(spin.FreeSpinCount, 0);
    // This list goes back to unset, whereas the integer lists below become present and empty.
    EXPECT_FALSE(spin.JackpotResultList.has_value());
    EXPECT_FALSE(spin.IsIntialAlpha);
    EXPECT_EQ(spin.IntialAlpha, 0.0f);
    EXPECT_EQ(spin.ReSpinCount, 0);
    EXPECT_FALSE(spin.IsReSpinning);
    EXPECT_FALSE(spin.IsGotJackpotResult);
    for (const auto* list : {&spin.JackpotResultTypes, &spin.JackpotResultSelected, &spin.FreeGameTypes}) {
        // An assertion, because reading through an unset optional on the next line would be
        // undefined.
        ASSERT_TRUE(list->has_value());
        EXPECT_TRUE((*list)->empty());
    }
    ASSERT_TRUE(spin.BonusValue.has_value());
    EXPECT_TRUE(spin.BonusValue->empty());

    // Carried over.
    EXPECT_TRUE(spin.IsFreeSpinFeature);
    // The running sums survive, so a caller that wants them at zero must clear them itself.
    EXPECT_EQ(spin.FreeSpinAmountSum, 100);
    EXPECT_EQ(spin.ReSpinAmountSum, 200);
    EXPECT_TRUE(spin.IsSuperSpinData);
    EXPECT_EQ(spin.SuperSpinCount, 6);
    EXPECT_EQ(spin.SuperSpinAmountSum, 300);
    EXPECT_EQ(spin.ScatterCount, 2);
    EXPECT_EQ(spin.FeatureType, 8);
    EXPECT_EQ(spin.WildReels, (std::vector<std::int32_t>{0, 4}));
    EXPECT_EQ(spin.ChipCount, 9);
    EXPECT_EQ(spin.AverageBet, 1200);
    EXPECT_TRUE(spin.IsWheeling);
}

}  // namespace

// The presentation of a spin's result at 45 frames per second with scripted replies: the order of the win groups
// and their texts, the spin-over states, the gift step's period, the free-spin trigger's timing, the big win one
// period after its predecessors, the rating prompt after a big win, the level-up without a top bar, the refused
// spin's page, the bankrupt check's wait in game time, free-spin series with additions and re-spins inside them,
// the pop-up watchdog, and auto-spin with its pauses and stop.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/config/ConfigSettingModel.h"
#include "app/configrecords/Bankrupt.h"
#include "app/configrecords/PromotesConfig.h"
#include "app/configrecords/RateUsGuide.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinAutoEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_ExpsLevelUpEventData.h"
#include "app/services/IPurchaseService.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/time/Time.h"
#include "slots/engine/ISlotMachineServices.h"
#include "tests/slots/PresentationTestSupport.h"

namespace {

using slottest::MachineFixture;
using slottest::Pay;
using slottest::PresentationStage;
using slottest::PresentationTest;
using slottest::ReadyPurchases;
using slottest::RecordingServices;
using slottest::ReplyEdit;

// Top row all crowns (the big-effect symbol, line 2), middle row three cherries (line 1).
ReplyEdit CrownsAndCherries() {
    // The fifteen elements run row by row from the top, five reels to a row, while the grid is
    // indexed by reel and then by row from the bottom. The first five values therefore end up at
    // row 2 of reels 0 to 4, and the next five at row 1.
    return [](ProtoMessage::SpinResp& r) {
        r.element = {8, 8, 8, 8, 8, 1, 1, 1, 4, 5, 6, 7, 2, 3, 4};
        r.line_pay = {Pay(0, 1, 2), Pay(1, 8, 40)};
        // The sum has to agree with the two pays at the fixture's bet: 100 on 20 lines gives a
        // multiplier of 5, so 2 * 5 + 40 * 5 = 210.
        r.win_sum = 210;
    };
}

// Checks the order of the groups in the grid's lists, then the timing and text of the tips, and
// last which cells were marked. The third tip is awaited as well, because it proves that the turn
// wraps round to the first group.
TEST_F(PresentationTest, TheBigEffectSymbolsGroupComesFirstAndTheGroupsTurnWithTheirTexts) {
    BuildAndBet();
    // The edit must be queued before the spin. Step takes the front of the script when a spin has
    // been in flight for four frames, and answers with a plain losing reply if the script is empty
    // by then.
    script.push_back(CrownsAndCherries());
    const long long landed = Land();
    ASSERT_EQ(machine->Grid().CurLineGroupKeyList.size(), 2u);
    // The group key starts with the symbol, so its first two characters are enough to tell the
    // crowns, symbol 8, from the cherries, symbol 1.
    EXPECT_EQ(machine->Grid().CurLineGroupKeyList.front().substr(0, 2), "8_") << "the crowns first";
    EXPECT_EQ(machine->Grid().CurLineKeyList,
              (std::vector<SpinResultDecoding::WinPosition>{SpinResultDecoding::WinPosition{1},
                                                            SpinResultDecoding::WinPosition{0}}));
    // The bet multiplier is 5: 100 on 20 default lines.
    EXPECT_EQ(scene.FrameOf("line:5:200 (line 2)"), landed) << "the first step comes with the landing";
    // Three tips take two periods of 2 s after the landing, which fits within the 5 s allowed. The
    // result is not asserted here, since the comparison of the whole list below fails if a tip is
    // absent.
    StepUntil([&] { return LineTips().size() >= 3; }, 5.0f);
    EXPECT_EQ(LineTips(),
              (std::vector<std::string>{"line:5:200 (line 2)", "line:3:10 (line 1)", "line:5:200 (line 2)"}));
    // Two seconds are 90 frames at 45 per second, and one more passes before the step runs, hence
    // 91 with a frame of tolerance.
    EXPECT_NEAR(static_cast<double>(scene.FrameOf("line:3:10 (line 1)") - landed), 91, 1) << "one period (2 s) later";
    EXPECT_FLOAT_EQ(scene.iconScale, 0.14f);
    EXPECT_EQ(Count("LineEffectSymbolBig"), 1) << "asked for once, at the first group";
    for (int reel = 0; reel < 5; ++reel) {
        EXPECT_TRUE(machine->Grid().CurReelSymbolResultListDic[reel][2]->IsRewardEffect)
            << "crown marked, reel " << reel;
        // The middle row is 1, 1, 1, 4, 5: the cherries stand on reels 0 to 2, and the two cells
        // after them must stay unmarked although the line crosses them.
        EXPECT_EQ(machine->Grid().CurReelSymbolResultListDic[reel][1]->IsRewardEffect, reel < 3)
            << "cherry, reel " << reel;
        EXPECT_FALSE(machine->Grid().CurReelSymbolResultListDic[reel][0]->IsRewardEffect)
            << "bottom row, reel " << reel;
    }
}

// The gift step goes ahead of the line groups and has two separate times: its completion flag
// turns on after about 0.16 s, while the first line group has to wait 3.2 s from the landing.
TEST_F(PresentationTest, TheGiftStepComesFirstItsWorkEndsSoonAndTheNextStepWaitsLonger) {
    // BuildAndBet replaces this fragment in the definition text before the machine is built, and
    // asserts that the fragment is there. If the bundle's wording of the element changes, this
    // string must change with it.
    BuildAndBet(R"(<GiftSymbolsData Gift="false" />)",
                R"(<GiftSymbolsData Gift="true" Id=".5." NeedInReel="01234" />)");
    // The shared reply is applied first and the bonus added on top, so the spin has both a gift
    // and line wins, and the order between them can be observed.
    script.push_back([](ProtoMessage::SpinResp& r) {
        CrownsAndCherries()(r);
        r.bonus = 10000;
    });
    const long long landed = Land();
    // The double colon comes from the empty count that the recording stage joins into its entry.
    // The text is the bet times the factor: 100 * 100 = 10000, the bonus of the reply.
    EXPECT_EQ(scene.FrameOf("line::100 (x100) = 10000"), landed) << "the shared tip, no count, bet 100";
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsGiftSymbolEffectComplete; }, 2.0f));
    // The tolerance of 0.05 s is a little over two frames, so the flag may turn on roughly between
    // 5 and 9 frames after the landing.
    EXPECT_NEAR(static_cast<double>(engine::Time::frameCount() - landed) / 45.0, 0.16, 0.05);
    ASSERT_TRUE(StepUntil([&] { return LineTips().size() >= 2; }, 5.0f));
    EXPECT_EQ(LineTips()[1], "line:5:200 (line 2)");
    // 3.2 s are 144 frames, plus the one in which the step runs: 145.
    EXPECT_NEAR(static_cast<double>(scene.FrameOf("line:5:200 (line 2)") - landed), 145, 1)
        << "3.2 s after the gift step";
}

// No reply is scripted, so Step answers with the default losing one.
TEST_F(PresentationTest, ALosingSpinShowsTheSpinOverStatesInItsLandingFrameAndNothingMore) {
    BuildAndBet();
    const long long landed = Land();
    // A condition that is never true makes StepUntil run out its time, here 225 frames. The tests
    // use this to give something unwanted the chance to happen before they assert that it did not.
    StepUntil([] { return false; }, 5.0f);
    // The whole log is compared, so a repeated spin-over state or a stray win tip during those
    // five seconds would fail the test too.
    EXPECT_EQ(scene.log, (std::vector<std::string>{"top:over", "line:over"}));
    EXPECT_EQ(scene.FrameOf("line:over"), landed);
}

// The big win must not hang on the line effect: nothing in the test answers "LineEffectSymbolBig",
// yet both completion flags have to turn on within ten seconds.
TEST_F(PresentationTest, AMachineWithoutItsBigLineEffectStillCompletesTheStepAndItsBigWin) {
    BuildAndBet();
    script.push_back([](ProtoMessage::SpinResp& r) {
        CrownsAndCherries()(r);
        r.big_win = 1;
    });
    const long long landed = Land();
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsBigWinEffectComplete; }, 10.0f));
    EXPECT_TRUE(machine->SpinRecord()->IsLineBigEffectComplete);
    // With a big line effect the pop-up follows the effect's step without a period of its own: 1.8 s after the
    // first group, then the next frame's delivery of "BigWinEffect".
    EXPECT_NEAR(static_cast<double>(scene.FrameOf("bigwin") - landed), 1.8 * 45 + 2, 2.0);
}

// The reply carries a win sum and a big-win class but adds no line pays. The pop-up is due 2 s, or
// 90 frames, after the landing, plus one frame: 91.
TEST_F(PresentationTest, APlainBigWinOpensOnePeriodAfterTheStepsBeforeIt) {
    BuildAndBet();
    script.push_back([](ProtoMessage::SpinResp& r) {
        r.big_win = 2;
        r.win_sum = 5000;
    });
    const long long landed = Land();
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsBigWinEffectComplete; }, 10.0f));
    EXPECT_NEAR(static_cast<double>(scene.FrameOf("bigwin") - landed), 2.0 * 45 + 1, 1.0);
}

TEST_F(PresentationTest, TheRatingPromptFollowsABigWinOfClassTwoOrMoreFromTheSecondLaunch) {
    // One row of the table below. `rated` and `launches` are written to the user model before the
    // machine is built, whereas `justAsked` plays an extra big win first so that a prompt has
    // already been shown when the measured spin comes.
    struct Case {
        const char* says;
        int bigWin;
        int launches;
        bool rated;
        bool justAsked;
        bool prompts;
    };
    const Case cases[] = {
        {"a class 1 big win never asks", 1, 5, false, false, false},
        {"the first launch is not asked", 2, 1, false, false, false},
        {"class 2 from the second launch asks", 2, 2, false, false, true},
        {"class 3 asks", 3, 2, false, false, true},
        {"a player who rated is not asked", 3, 2, true, false, false},
        {"not again within the interval", 2, 2, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        // The framework has already run SetUp once before the body, so each case closes the
        // fixture that is open and starts a new one. The last SetUp is matched by the framework's
        // own TearDown. The settings of a case must come after this pair, because SetUp replaces
        // the recorders and clears the script.
        TearDown();
        SetUp();
        ConfigSettingModel::Instance()->RateUsGuide = std::make_shared<RateUsGuide>();
        ConfigSettingModel::Instance()->RateUsGuide->MinuteSpace = 60;
        UserModel::Instance()->LaunchCount = c.launches;
        UserModel::Instance()->IsRated = c.rated;
        BuildAndBet();
        // This first win is of class 2 at the second launch, the combination that asks in the
        // third case. The measured spin then follows it within seconds, against a MinuteSpace of
        // 60.
        if (c.justAsked) {
            script.push_back([](ProtoMessage::SpinResp& r) {
                r.big_win = 2;
                r.win_sum = 5000;
            });
            Land();
            ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsBigWinEffectComplete; }, 10.0f));
            // Drops the prompt of the first win, so that the comparison at the end sees just what
            // the measured spin opened.
            services.scenes.clear();
        }
        // The edit holds `c` by reference, which is sound because Land below plays it within the
        // same turn of the loop.
        script.push_back([&](ProtoMessage::SpinResp& r) {
            r.big_win = c.bigWin;
            r.win_sum = 5000;
        });
        Land();
        ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsBigWinEffectComplete; }, 10.0f));
        // A case that expects a prompt needs exactly one opened scene, "Rate"; a second prompt or
        // another scene beside it would not match.
        EXPECT_EQ(services.scenes == std::vector<std::string>{"Rate"}, c.prompts);
    }
}

// The effect is raised once in both runs. What differs is who completes it: without a top bar the
// machine does so itself, with one the flag stays off until "LevelUpEffectEnd" arrives.
TEST_F(PresentationTest, ALevelUpWithoutATopBarEndsAtOnceAndOneWithATopBarWaitsForItsEnd) {
    for (const bool topBar : {false, true}) {
        SCOPED_TRACE(topBar ? "with a top bar" : "without a top bar");
        TearDown();
        SetUp();
        // Has to follow SetUp, which assigns a fresh RecordingServices whose topBar is false.
        services.topBar = topBar;
        ClientBase::Svr_ExpsLevelUpEventData_N = std::make_shared<Svr_ExpsLevelUpEventData>();
        ClientBase::Svr_ExpsLevelUpEventData_N->IsLevelUp = true;
        BuildAndBet();
        // The spin is started by hand instead of through Land, since the level-up must arrive
        // while the spin is in flight. LandQueued then waits for that same spin without asking for
        // another.
        Dispatcher::Dispatch("Spin");
        Step();
        Dispatcher::Dispatch("Svr_ExpsLevelUp");
        LandQueued();
        StepUntil([&] { return Count("LevelUpEffect") > 0; }, 2.0f);
        // One more second after the effect was raised, so that a second "LevelUpEffect" would show
        // up in the count.
        StepUntil([] { return false; }, 1.0f);
        EXPECT_EQ(Count("LevelUpEffect"), 1);
        EXPECT_TRUE(ClientBase::Svr_ExpsLevelUpEventData_N->IsLevelUpEffect);
        EXPECT_EQ(machine->SpinRecord()->IsLevelUpEffectComplete, !topBar);
        if (topBar) {
            Dispatcher::Dispatch("LevelUpEffectEnd");
            Step();
            EXPECT_TRUE(machine->SpinRecord()->IsLevelUpEffectComplete);
        }
    }
}

// The player has 50 coins against a bet of 100, and the test sets up no offer, so the refusal ends
// at the plain "Store" scene.
TEST_F(PresentationTest, ARefusedSpinStopsAutoSpinAndOpensTheStoreWhenNoOfferApplies) {
    ReadyPurchases purchases;
    ScopedService<IPurchaseService> installed(&purchases);
    // Lowers the million coins SetUp put into the reply; `zone` is the same object that ClientBase
    // holds, so the machine sees the change.
    zone->chips = 50;
    BuildAndBet();
    Dispatcher::Dispatch("Spin");
    // Half a second is 22 frames, as 22.5 is cut to a whole number. A spin that was going to start
    // would have done so by then.
    StepUntil([] { return false; }, 0.5f);
    EXPECT_EQ(Count("SpinStart"), 0) << "the spin does not start";
    EXPECT_EQ(Count("SpinAutoStop"), 1);
    EXPECT_EQ(services.scenes, (std::vector<std::string>{"Store"}));
}

namespace {

// The special store of a refused spin whose offer art is still coming: it takes the wait and then shows.
class PendingOfferServices : public RecordingServices {
public:
    // Turns true with the first accepted wait, which is how the second tap finds the special store
    // already open.
    bool IsStoreSpecialShow() const override { return pending > 0; }
    // Returning true tells the caller that the wait was taken. The counter, not a flag, lets the
    // test notice a second request.
    bool OpenBankruptOfferPending(const std::shared_ptr<PromoteConfig>& config) override {
        offer = config;
        ++pending;
        return true;
    }
    int pending = 0;
    std::shared_ptr<PromoteConfig> offer;
};

}  // namespace

TEST_F(PresentationTest, ARefusedSpinBeforeTheOfferArtWaitsInTheSpecialStoreAndLaterTapsAreNotReportedAgain) {
    ReadyPurchases purchases;
    ScopedService<IPurchaseService> installed(&purchases);
    PendingOfferServices pendingServices;
    // Takes the place of the fixture's `services` for this test, so opened scenes are recorded in
    // `pendingServices.scenes`, and that is the list to check.
    ScopedService<ISlotMachineServices> special(&pendingServices);
    engine::GameObject::Create("Client")->AddComponent<ClientGameSlot>();
    auto entry = std::make_shared<PromoteConfig>();
    entry->PromoteName = "BankruptOffer";
    entry->PromoteVersion = 4;
    ConfigSettingModel::Instance()->PromotesConfig = std::make_shared<PromotesConfig>();
    // The configured offer is what separates this test from the previous one, where the same
    // refusal led to the coin store.
    ConfigSettingModel::Instance()->PromotesConfig->PromoteConfig.emplace(1, entry);
    zone->chips = 50;
    BuildAndBet();
    Listen({"Svr_Send"});
    Dispatcher::Dispatch("Spin");
    StepUntil([] { return false; }, 0.5f);
    Dispatcher::Dispatch("Spin");
    StepUntil([] { return false; }, 0.5f);
    EXPECT_EQ(Count("SpinStart"), 0);
    // Both refused taps stop auto-spin, although just the first one opens a wait.
    EXPECT_EQ(Count("SpinAutoStop"), 2);
    EXPECT_EQ(pendingServices.pending, 1) << "one wait for both taps";
    // Compares pointers: the service must be handed the configured entry itself.
    EXPECT_EQ(pendingServices.offer, entry);
    EXPECT_TRUE(pendingServices.scenes.empty()) << "no coin store over the wait";
}

// "SpinAutoStop" serves as the sign that the bankrupt check has acted. The wait is measured in
// frames, which go on while the clock is stopped, so the time at scale 0 adds to the result.
TEST_F(PresentationTest, TheBankruptClaimWaitsOneSecondOfGameTime) {
    ConfigSettingModel::Instance()->Bankrupt = std::make_shared<Bankrupt>();
    ConfigSettingModel::Instance()->Bankrupt->MinChip = 1000;
    // Exactly the bet, so the spin is accepted; it is the drop to 20 during the spin that makes
    // the player bankrupt.
    zone->chips = 100;
    zone->bankrupt_bonus_left_count = 1;
    zone->bankrupt_bonus = 500;
    BuildAndBet();
    // The reply leaves the player with 20 coins, below the bet.
    Dispatcher::Dispatch("Spin");
    // Three steps put the spin in flight but cannot bring its reply, which needs four counted
    // frames. The coins therefore change after the spin was accepted and before it is answered.
    for (int i = 0; i < 3; ++i) Step();
    zone->chips = 20;
    const long long landed = LandQueued();
    // The clock stopped for half a second stops the wait with it.
    engine::Time::SetTimeScale(0.0f);
    StepUntil([] { return false; }, 0.5f);
    EXPECT_EQ(Count("SpinAutoStop"), 0);
    engine::Time::SetTimeScale(1.0f);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinAutoStop") > 0; }, 3.0f));
    // About 22 frames at scale 0 and 45 at scale 1 give some 67 frames, or 1.5 s.
    const double waited = static_cast<double>(engine::Time::frameCount() - landed) / 45.0;
    EXPECT_NEAR(waited, 1.5, 0.3) << "1 s of game time after the landing, plus the half second at scale 0";
}

// Scatters that pay by count, 2, 10 and 50 times the bet for three, four and five: six take the row of five.
TEST_F(PresentationTest, SixScattersLightTheFiveTheirPayRowCountsAndTheTipShowsThatRow) {
    // The element's self-closing end is replaced by an open one, so that the three reward rows can
    // be nested inside it.
    BuildAndBet(R"(Effect="Symbol10" Effect_Animations="win" />)",
                R"(Effect="Symbol10" Effect_Animations="win"><SymbolRewardData Count="3" BonusAmount="2" />)"
                R"(<SymbolRewardData Count="4" BonusAmount="10" /><SymbolRewardData Count="5" BonusAmount="50" />)"
                R"(</SymbolData>)");
    script.push_back([](ProtoMessage::SpinResp& r) {
        // Top row first: scatters on reel 1 (top and middle), 2 (middle), 3 (top), 4 (middle) and 5 (bottom).
        r.element = {10, 4, 10, 5, 6, 10, 10, 7, 10, 4, 5, 6, 4, 7, 10};
        // The row for five pays 50 times the bet of 100. With six scatters on the grid no row
        // matches their number exactly, so the win and the tip must both come from the row of
        // five.
        r.win_sum = 5000;
    });
    Land();
    // The count in the tip is 5, the count of the pay row, and not the 6 scatters that landed.
    ASSERT_TRUE(StepUntil([&] { return scene.FrameOf("line:5:5000") >= 0; }, 5.0f));
    // The cells by reel and row from the bottom: the first five scatters from the first reel on, each reel's from
    // its top, are lit; the sixth, on the last reel, is not.
    const std::vector<std::pair<int, int>> lit = {{0, 2}, {0, 1}, {1, 1}, {2, 2}, {3, 1}};
    for (const auto& [reel, row] : lit)
        EXPECT_TRUE(machine->Grid().CurReelSymbolResultListDic[reel][row]->IsLineRewardEffect) << reel << ", " << row;
    EXPECT_FALSE(machine->Grid().CurReelSymbolResultListDic[4][0]->IsLineRewardEffect) << "the sixth scatter";
}

// Auto-spin with a count of 3 triggers a series of 3 free spins, the second of which adds 2. That
// makes one trigger, five free spins and two remaining auto-spins: eight starts in all. The test
// plays the bottom bar and the start pop-up by dispatching their end events itself.
TEST_F(PresentationTest, AFreeSpinSeriesStartsAddsAndEndsWithoutUsingTheAutoCount) {
    BuildAndBet();
    // The stage now reports that the start pop-up shows, so the machine waits for
    // "SpinFreeStartEndTip". The end pop-up still reports false, and the series can return to the
    // game without the test closing anything.
    scene.startShows = true;
    script.push_back([](ProtoMessage::SpinResp& r) { r.free_spin_num = 3; });
    // The second free spin adds two more and wins 300.
    script.push_back([](ProtoMessage::SpinResp& r) { r.win_sum = 100; });
    script.push_back([](ProtoMessage::SpinResp& r) {
        r.free_spin_num = 2;
        r.win_sum = 300;
    });
    auto autoSpin = std::make_shared<SpinAutoEventData>();
    autoSpin->AutoSpinCount = 3;
    Dispatcher::Dispatch("SpinAuto", autoSpin);
    const long long landed = LandQueued();
    // The trigger used one of the three auto-spins; this 2 must still stand when the free spins
    // are over.
    EXPECT_EQ(machine->SpinRecord()->AutoSpinCount, 2);

    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStart") > 0; }, 3.0f));
    const long long freeStart = engine::Time::frameCount();
    EXPECT_NEAR(static_cast<double>(freeStart - landed), 1.8 * 45 + 1, 1.0) << "1.8 s after the scatter step";
    ASSERT_TRUE(StepUntil([&] { return scene.CountOf("free:start") > 0; }, 1.0f));
    EXPECT_FLOAT_EQ(scene.clockAtStart, 0.0f) << "the start pop-up stops the game clock";
    // StepUntil counts frames and not game time, so these two seconds pass even though the clock
    // is stopped.
    StepUntil([] { return false; }, 2.0f);
    EXPECT_EQ(Count("SpinStart"), 1) << "nothing spins while the start pop-up shows";
    Dispatcher::Dispatch("SpinFreeStartEndTip");
    Step();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(machine->SpinRecord()->IsFreeSpin);
    EXPECT_TRUE(machine->SpinRecord()->IsFreeSpinning);

    // The addition: counts grow, no second start pop-up, and the loop waits for the bottom bar's display.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStart") == 2; }, 30.0f));
    EXPECT_NEAR(static_cast<double>(engine::Time::frameCount() - landedAt), 0.2 * 45 + 1, 1.0)
        << "0.2 s after the scatter step during free spins";
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeAddEffect") > 0; }, 1.0f));
    // Three awarded and two added make five; two of them have been played, which leaves the three
    // checked next.
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCountSum, 5);
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCount, 3);
    const int startedBeforeAdd = Count("SpinStart");
    StepUntil([] { return false; }, 2.0f);
    EXPECT_EQ(Count("SpinStart"), startedBeforeAdd);
    Dispatcher::Dispatch("SpinFreeAddEffectEnd");
    Step();
    const long long addEnded = engine::Time::frameCount();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") > startedBeforeAdd; }, 3.0f));
    // 0.8 s at 45 frames per second are 36 frames. This is a lower bound, as the pause may end a
    // few frames later.
    EXPECT_GE(engine::Time::frameCount() - addEnded, 36) << "at least 0.8 s after the addition's display";
    EXPECT_EQ(scene.CountOf("free:start"), 1);

    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndBackToGame") > 0; }, 60.0f));
    EXPECT_EQ(Count("SpinStart"), 6) << "the trigger and five free spins";
    EXPECT_EQ(machine->SpinRecord()->AutoSpinCount, 2) << "free spins leave the auto count alone";
    // The wins of 100 and 300; once the script is used up, the remaining free spins lose.
    EXPECT_EQ(scene.endTotal, 400) << "the total of the series, read before it is cleared";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    const auto end = std::find(events.begin(), events.end(), "SpinFreeEndBackToGame");
    // Guards the step back to the previous entry below. `events` holds the events listened to, so
    // "before" means before among those.
    ASSERT_NE(end, events.begin());
    EXPECT_EQ(*(end - 1), "Svr_ChipsUpdate") << "the stored coin update, then back to the game";
    EXPECT_FALSE(machine->SpinRecord()->IsFreeSpin);

    // Auto-spin takes up its two spins left.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 8 && !machine->SpinRecord()->IsSpinning; }, 20.0f));
    // Three seconds are far longer than the pause between auto-spins, so a ninth spin would have
    // started.
    StepUntil([] { return false; }, 3.0f);
    EXPECT_EQ(Count("SpinStart"), 8);
    EXPECT_FALSE(machine->SpinRecord()->IsAutoSpin);
}

// Five replies are played in this order: trigger, first free spin, its two re-spins, second free
// spin. While the re-spins run, the count of free spins left must stand still, and their wins must
// reach the series' total without being added twice.
TEST_F(PresentationTest, ReSpinsInsideFreeSpinsHoldTheFreeLoopAndTheTriggerWinCountsOnce) {
    BuildAndBet();
    script.push_back([](ProtoMessage::SpinResp& r) { r.free_spin_num = 2; });
    // The first free spin wins 50 and awards two re-spins, which win 10 and 20.
    script.push_back([](ProtoMessage::SpinResp& r) {
        r.win_sum = 50;
        r.re_spin_num = 2;
    });
    script.push_back([](ProtoMessage::SpinResp& r) { r.win_sum = 10; });
    script.push_back([](ProtoMessage::SpinResp& r) { r.win_sum = 20; });
    script.push_back([](ProtoMessage::SpinResp& r) { r.win_sum = 7; });
    Land();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReStart") > 0; }, 20.0f));
    // Both values are taken as the re-spins begin, to be compared again when they end.
    const int freeLeft = machine->SpinRecord()->FreeSpinCount;
    const int chipsBefore = Count("Svr_ChipsUpdate");
    // The bottom bar counts the free spins' total and the series' together during the series: the trigger's win
    // once.
    const auto counted = [&] {
        return machine->SpinRecord()->FreeSpinAmountSum + machine->SpinRecord()->ReSpinAmountSum;
    };
    EXPECT_EQ(counted(), 50);
    // The third start is the first re-spin, so the win it adds is the 10 of the third reply.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 3 && !machine->SpinRecord()->IsSpinning; }, 20.0f));
    EXPECT_EQ(counted(), 50 + 10);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReEndBackToGame") > 0; }, 30.0f));
    EXPECT_EQ(Count("SpinStart"), 4) << "the trigger, the free spin and its two re-spins";
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCount, freeLeft) << "the free loop waited";
    EXPECT_EQ(Count("Svr_ChipsUpdate"), chipsBefore) << "no coin update at a re-spin end inside free spins";
    ASSERT_TRUE(StepUntil([&] { return scene.CountOf("free:end") > 0; }, 30.0f));
    EXPECT_EQ(Count("SpinStart"), 5);
    // 87 in all. The 50 is the one at risk of counting twice, since that spin belongs to the free
    // spins and also triggers the re-spins.
    EXPECT_EQ(scene.endTotal, 50 + 10 + 20 + 7) << "each win once";
}

// Here the trigger itself wins, so the total must open at 80 and reach 110 after the two free
// spins.
TEST_F(PresentationTest, AWinningTriggerOpensTheFreeSpinTotalWhichEachFreeSpinAddsTo) {
    BuildAndBet();
    script.push_back([](ProtoMessage::SpinResp& r) {
        r.free_spin_num = 2;
        r.win_sum = 80;
    });
    script.push_back([](ProtoMessage::SpinResp& r) { r.win_sum = 10; });
    script.push_back([](ProtoMessage::SpinResp& r) { r.win_sum = 20; });
    Land();
    ASSERT_TRUE(StepUntil([&] { return scene.CountOf("free:end") > 0; }, 60.0f));
    EXPECT_EQ(Count("SpinStart"), 3);
    EXPECT_EQ(scene.endTotal, 80 + 10 + 20) << "the trigger's win once, then each free spin's";
}

// A machine whose re-spin tips show until the test closes them.
class ReSpinTipMachine : public SlotMachineController {
public:
    bool ReSpinTipShows() const override { return true; }
};

// The room reports two re-spins left and one already played, so the machine resumes a series of
// three when it is built. An award during it must extend that series and not begin a new one.
TEST_F(PresentationTest, AResumedReSpinSeriesAddsAnAwardToTheReSpinsLeft) {
    // The room has to be filled in before BuildAndBet, because the machine is built there with the
    // series already resumed.
    room->respin_left_count = 2;
    room->already_respin_count = 1;
    machineOf = [this] { return Build<ReSpinTipMachine>(); };
    BuildAndBet();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "the resumed series' start tip holds the clock";
    Dispatcher::Dispatch("SpinReStartEndTip");
    script.push_back([](ProtoMessage::SpinResp& r) { r.re_spin_num = 3; });
    // The resumed series spins by itself once its tip is closed, so the test waits for the spin
    // and does not press Spin.
    LandQueued();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReStart") > 0; }, 2.0f));
    Step();
    // Two were left and the spin just played used one, which leaves one plus the three awarded: 4.
    // The sum counts the played ones as well: 1 + 2 + 3 = 6.
    EXPECT_EQ(machine->SpinRecord()->ReSpinCount, 1 + 3) << "the one left and the three awarded";
    EXPECT_EQ(machine->SpinRecord()->ReSpinCountSum, 3 + 3);
    // BuildAndBet attaches the listeners after the machine is built, so this count covers the time
    // from then on, in which the award arrives.
    EXPECT_EQ(Count("SpinReStartStartTip"), 0) << "no second start";
}

// The test shows the start pop-up and deliberately sends no "SpinFreeStartEndTip"; the free spins
// must begin all the same, with the clock running again.
TEST_F(PresentationTest, AStartPopUpThatNeverClosesIsClosedAfterItsTimeout) {
    BuildAndBet();
    scene.startShows = true;
    script.push_back([](ProtoMessage::SpinResp& r) { r.free_spin_num = 1; });
    Land();
    ASSERT_TRUE(StepUntil([&] { return scene.CountOf("free:start") > 0; }, 3.0f));
    const long long shown = scene.FrameOf("free:start");
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsFreeSpinning; }, 40.0f));
    // Measured in frames, because the pop-up holds the game clock at 0: a timeout counted in game
    // time would not run out.
    EXPECT_NEAR(static_cast<double>(engine::Time::frameCount() - shown) / 45.0, machine->TipCloseTimeoutSet, 0.1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

// Three pauses are covered: 0.6 s after a loss, none that ends while the win counter still runs,
// and 2 s from the counter's arrival after a win. The stop comes with two of the five auto-spins
// still unplayed.
TEST_F(PresentationTest, AutoSpinPausesAfterLossesAndWinsAndAStopLetsTheRunningSpinFinish) {
    BuildAndBet();
    script.push_back([](ProtoMessage::SpinResp&) {});
    script.push_back([](ProtoMessage::SpinResp& r) { r.win_sum = 100; });
    auto autoSpin = std::make_shared<SpinAutoEventData>();
    autoSpin->AutoSpinCount = 5;
    Dispatcher::Dispatch("SpinAuto", autoSpin);
    const long long lost = LandQueued();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 2; }, 5.0f));
    EXPECT_NEAR(static_cast<double>(engine::Time::frameCount() - lost) / 45.0, 0.6, 0.05) << "0.6 s after a loss";

    // The win: the next spin waits for the win counter, then 2 s.
    scene.winCounterDone = false;
    const long long won = LandQueued();
    // Longer than the 2 s pause on purpose: if the pause were counted from the landing, the next
    // spin would start within this time.
    StepUntil([] { return false; }, 3.0f);
    EXPECT_EQ(Count("SpinStart"), 2) << "the win counter has not arrived";
    scene.winCounterDone = true;
    const long long arrived = engine::Time::frameCount();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 3; }, 5.0f));
    EXPECT_GT(arrived, won);
    EXPECT_NEAR(static_cast<double>(engine::Time::frameCount() - arrived) / 45.0, 2.0, 0.05) << "2 s after a win";

    // A stop while the reels run: that spin lands, no other starts.
    Step();
    // Makes sure the stop meets a running spin; a stop between two spins would test something
    // else.
    ASSERT_TRUE(machine->SpinRecord()->IsSpinning);
    Dispatcher::Dispatch("SpinAutoStop");
    LandQueued();
    StepUntil([] { return false; }, 5.0f);
    EXPECT_EQ(Count("SpinStart"), 3);
    EXPECT_FALSE(machine->SpinRecord()->IsAutoSpin);
}

// The count includes the first spin. Auto-spin is switched off as the last one starts, not when it
// lands, so with a count of 1 it is already off during the single spin.
TEST_F(PresentationTest, AnAutoSpinCountOfNPlaysNSpinsTheLastWithAutoSpinAlreadyOff) {
    for (const int n : {1, 3}) {
        SCOPED_TRACE(n);
        TearDown();
        SetUp();
        BuildAndBet();
        auto autoSpin = std::make_shared<SpinAutoEventData>();
        autoSpin->AutoSpinCount = n;
        Dispatcher::Dispatch("SpinAuto", autoSpin);
        // Returns at the step in which the last start is counted, so the flag is read while that
        // spin has just begun.
        StepUntil([&] { return Count("SpinStart") == n; }, 10.0f);
        EXPECT_FALSE(machine->SpinRecord()->IsAutoSpin) << "off at the start of the last";
        // Leaves time for the last spin to land and for the 0.6 s pause after a loss, when a spin
        // too many would start.
        StepUntil([] { return false; }, 5.0f);
        EXPECT_EQ(Count("SpinStart"), n);
    }
}

}  // namespace

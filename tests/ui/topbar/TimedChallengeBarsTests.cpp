// The three timed challenge bars: which bar a zone reply starts, the page copy they wait for, the show flag, the
// bet check with its minimum-bet tip, the egg-energy fill with its collect view, and the card bar's power fill
// that stops auto-spin and opens the card page after the spin.

#include <gtest/gtest.h>

#include "ChallengeBarsFixture.h"
#include "app/payloads/BetEventData.h"

namespace topbartest {
namespace {

using TimedChallengeBarsTest = ChallengeBarsTest;

// Payload of a Bet event. It carries the step's index, and the amount comes from the room: in a
// room of 50, 100 and 200, BetStep(0) is a bet of 50.
std::shared_ptr<BetEventData> BetStep(std::int32_t index) {
    auto bet = std::make_shared<BetEventData>();
    bet->BetIndex = index;
    return bet;
}

TEST_F(TimedChallengeBarsTest, TheZoneReplyStartsTheBarItNamesWithItsLevelDisplay) {
    struct Case {
        std::int32_t activity;
        const char* shown;
        bool smallLevel;
    };
    for (const Case& c :
         {Case{2, "DiamondBarRect", true}, Case{3, "EggBarRect", true}, Case{4, "LPowerBarRect", false}}) {
        SCOPED_TRACE(c.activity);
        // All three records are stored in every pass, so the zone's number alone decides which bar
        // appears.
        SpinCollectRecord(12, 100);
        EggsRecord(0, 0, 0);
        CardRecord(40, 0);
        StartedWith(c.activity, "Home");
        const std::vector<std::pair<std::string, engine::Ref<engine::RectTransform>>> bars = {
            {"DiamondBarRect", bar->DiamondBar->BarRect},
            {"EggBarRect", bar->EggBar->BarRect},
            {"LPowerBarRect", bar->LPowerBar->BarRect}};
        for (const auto& [name, rect] : bars) EXPECT_EQ(Shown(rect), name == c.shown) << name;
        // The diamond and egg bars go with the small level display, the card bar with the big one,
        // and exactly one of the two is active.
        EXPECT_EQ(bar->Small.LevelBar->activeSelf(), c.smallLevel);
        EXPECT_EQ(bar->Big.LevelBar->activeSelf(), !c.smallLevel);
        // The old screen has to be gone before the next pass builds its own, and the extra frame
        // lets the destruction finish.
        engine::Object::Destroy(screenRoot);
        Frames(1);
    }
    // Collected over all three passes: one load per pass, so the bars that were not named loaded
    // nothing.
    EXPECT_EQ(bundles.loaded,
              (std::vector<std::string>{"lumoraeventspincollectchallenge", "lumoraeventluckyeggschallenge",
                                        "lumoraeventlumorachallenge"}));
}

TEST_F(TimedChallengeBarsTest, ABarWaitsForItsRecordAndStaysHiddenWithoutAPage) {
    // Set before the start, as the page is looked for when the bundle's copy is made.
    pages.withPage = false;
    zone->top_bar_activity = 2;
    Started("Home");
    Seconds(1.0f);
    EXPECT_TRUE(bundles.loaded.empty()) << "no build before the record arrives";
    SpinCollectRecord(12, 100);
    Seconds(2.0f);
    // Exactly one load shows that the build ran once the record came and was not tried again for
    // the missing page.
    EXPECT_EQ(bundles.loaded.size(), 1u);
    EXPECT_FALSE(Shown(bar->DiamondBar->BarRect)) << "a bundle without the page leaves the bar hidden";
}

TEST_F(TimedChallengeBarsTest, ARecordWithoutTimeLeftHidesTheBarAndItsTimeEndRefreshes) {
    auto record = SpinCollectRecord(12, 100);
    StartedWith(2, "Home");
    ASSERT_TRUE(Shown(bar->DiamondBar->BarRect));
    EXPECT_EQ(bar->DiamondBar->DiamondTex->text, "12");
    // The bar holds no copy of its own that would go stale: the change to the shared record is
    // picked up when the event makes it refresh.
    record->TimeLeft = std::chrono::microseconds(0);
    Raise("SpinCollectChallenge_TimeEnd");
    EXPECT_FALSE(Shown(bar->DiamondBar->BarRect));
    EXPECT_EQ(bar->DiamondBar->DiamondBtnIma->sprite, bar->DiamondBar->DiamondBtnOffSpr);
}

TEST_F(TimedChallengeBarsTest, APageLackingOneSpriteKeepsTheScenesOwnForIt) {
    // Three sprites are given and the button's off sprite is left out, so each is seen to be
    // replaced or kept on its own.
    pages.art.TopBar_Bg_Area = engine::Sprite::Placeholder("PageBg", 10, 10);
    pages.art.TopBar_Ico_Diamon_Small = engine::Sprite::Placeholder("PageIcon", 10, 10);
    pages.art.TopBar_Ico_Diamon_Small_Off = engine::Sprite::Placeholder("PageIconOff", 10, 10);
    SpinCollectRecord(12, 100);
    StartedWith(2, "Home");
    const SpinCollectChallengeBar& diamonds = *bar->DiamondBar;
    EXPECT_EQ(diamonds.DiamondBtnOnSpr, pages.art.TopBar_Bg_Area);
    EXPECT_EQ(diamonds.DiamondBtnOffSpr->name, "DiamondBtn_Off");
    EXPECT_EQ(diamonds.DiamondIconOffSpr, pages.art.TopBar_Ico_Diamon_Small_Off);
}

TEST_F(TimedChallengeBarsTest, ABetBelowTheMinimumGreysTheBarAndShowsTheTipOnce) {
    InMachine({50, 100, 200});
    // Step 1 of this room is 100, equal to the minimum, so the comparison has to accept an equal
    // bet.
    machine.betIndex = 1;
    SpinCollectRecord(12, 100);
    StartedWith(2);
    SpinCollectChallengeBar& diamonds = *bar->DiamondBar;
    EXPECT_EQ(diamonds.DiamondBtnIma->sprite, diamonds.DiamondBtnOnSpr) << "step 1 bets the minimum";

    // Step 0 is 50, below 100: the button greys at once, and the tip follows within half a second.
    Raise("Bet", BetStep(0));
    EXPECT_EQ(diamonds.DiamondBtnIma->sprite, diamonds.DiamondBtnOffSpr);
    Seconds(0.5f);
    EXPECT_TRUE(Shown(diamonds.TipRect));
    EXPECT_EQ(diamonds.TipTex->text, "Min Bet $100 to \nplay the Challenge");
    // By now 4.5 seconds have passed since the bet, and the tip has closed by itself.
    Seconds(4.0f);
    EXPECT_FALSE(Shown(diamonds.TipRect));
    Raise("Bet", BetStep(0));
    Seconds(1.0f);
    EXPECT_FALSE(Shown(diamonds.TipRect)) << "the tip shows once until a qualifying bet clears its flag";

    // A bet of 200 qualifies and clears the flag, so the next low bet may show the tip again.
    Raise("Bet", BetStep(2));
    EXPECT_EQ(diamonds.DiamondBtnIma->sprite, diamonds.DiamondBtnOnSpr);
    Raise("Bet", BetStep(0));
    Seconds(0.5f);
    EXPECT_TRUE(Shown(diamonds.TipRect));
}

TEST_F(TimedChallengeBarsTest, ABetCheckWithoutARoomStepChangesNothing) {
    // With no bet steps at all, every index is out of range, the machine's own index 1 at the
    // start included. The bar must keep its on sprite instead of treating a missing bet as a low
    // one.
    InMachine({});
    SpinCollectRecord(12, 100);
    StartedWith(2);
    SpinCollectChallengeBar& diamonds = *bar->DiamondBar;
    for (std::int32_t index : {0, 7}) {
        Raise("Bet", BetStep(index));
        EXPECT_EQ(diamonds.DiamondBtnIma->sprite, diamonds.DiamondBtnOnSpr);
    }
    // Swaps the room under the running bar. Index 7 is still past the end of a list of two.
    InMachine({50, 100});
    Raise("Bet", BetStep(7));
    EXPECT_EQ(diamonds.DiamondBtnIma->sprite, diamonds.DiamondBtnOnSpr) << "a step outside the room's list is refused";
}

TEST_F(TimedChallengeBarsTest, DiamondsEachShowAPlusOne) {
    auto record = SpinCollectRecord(12, 100);
    StartedWith(2, "Home");
    SpinCollectChallengeBar& diamonds = *bar->DiamondBar;
    for (int i = 1; i <= 3; ++i) {
        // The record is raised first and the event follows, because the handler reads the new
        // total from the record.
        record->Diamond += 1;
        Raise("SpinCollectChallenge_GetDiamondComplete");
        EXPECT_EQ(diamonds.DiamondTex->text, std::to_string(12 + i));
        EXPECT_TRUE(Shown(diamonds.AddTexRect));
        EXPECT_EQ(diamonds.AddTex->text, "+1");
        Seconds(0.5f);
    }
    // Three seconds after the last diamond the +1 is gone. The half-second steps in the loop are
    // shorter than that, so each new +1 arrives while the previous one may still show.
    Seconds(2.5f);
    EXPECT_FALSE(Shown(diamonds.AddTexRect));
}

TEST_F(TimedChallengeBarsTest, ATapOpensTheMainViewExceptInFreeSpinsOrWithTheEventsSceneOpen) {
    InMachine();
    SpinCollectRecord(12, 100);
    StartedWith(2);
    // The two blocks are tried one at a time, so each is shown to stop the tap by itself.
    machine.spin->IsFreeSpin = true;
    bar->DiamondBar->OnBarClick();
    machine.spin->IsFreeSpin = false;
    events.open = true;
    bar->DiamondBar->OnBarClick();
    EXPECT_TRUE(pages.openings.empty());
    events.open = false;
    bar->DiamondBar->OnBarClick();
    // One opening after three taps: the refused taps were dropped, not kept for later.
    ASSERT_EQ(pages.openings.size(), 1u);
    EXPECT_EQ(pages.openings[0].Type, "LumoraEventSpinCollectChallenge");
    EXPECT_EQ(pages.openings[0].Args, 2);
    ASSERT_NE(pages.openings[0].Config, nullptr);
    EXPECT_EQ(pages.openings[0].Config->Name, "LumoraEventSpinCollectChallenge");
    ASSERT_NE(pages.openings[0].SpinCollectData, nullptr);
    EXPECT_EQ(pages.openings[0].SpinCollectData->DownloadVersion, 3) << "the build wrote the art version";
}

TEST_F(TimedChallengeBarsTest, AnUnclaimedSpinCollectRewardOpensTheCollectViewInTheLobby) {
    InLobby();
    // Must be set before the start. Activity 0 names no timed bar, so this field is what leads to
    // the collect view here.
    zone->spin_collect_rewad = 1;
    auto record = SpinCollectRecord(12, 100);
    // The challenge is over, yet its reward can still be collected.
    record->TimeLeft = std::chrono::microseconds(0);
    StartedWith(0, "Home");
    EXPECT_FALSE(Shown(bar->DiamondBar->BarRect));
    Seconds(3.0f);
    ASSERT_EQ(pages.openings.size(), 1u);
    EXPECT_EQ(pages.openings[0].Args, 4);
}

// ---------------------------------------------------------------- lucky eggs

TEST_F(TimedChallengeBarsTest, TheEggFillReachesARefreshAtOnceAndASpinResultAfterItsDelay) {
    // 500 of the 1000 that egg 0 needs gives a fill of 0.5, and the first display does not wait
    // for the delay.
    auto record = EggsRecord(0, 500, 3);
    StartedWith(3, "Home");
    LuckyEggsChallengeBar& eggs = *bar->EggBar;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(eggs.EggEnergy.Process, 0.5f);
    EXPECT_EQ(eggs.EggEnergyTex->text, "50.00%");

    record->EggEnergy = 1000;
    Raise("Svr_LuckyEggs_BetResult_EggEnergy");
    Seconds(1.4f);
    EXPECT_FLOAT_EQ(eggs.EggEnergy.Process, 0.5f) << "the fill waits 1.5 s after a result";
    // 2.6 seconds after the result, the 1.5 second wait and the fill itself are both over.
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(eggs.EggEnergy.Process, 1.0f);
    // A full egg reads 99.99%, not 100%.
    EXPECT_EQ(eggs.EggEnergyTex->text, "99.99%");

    record->EggEnergy = 300;  // the next egg: below the fill shown
    // 300 of 1000 is 0.3, lower than the 1.0 shown. The fill drops to 0 at once and, after the
    // same delay, climbs to 0.3 instead of running backwards.
    Raise("Svr_LuckyEggs_BetResult_EggEnergy");
    EXPECT_FLOAT_EQ(eggs.EggEnergy.Process, 0.0f) << "a lower fill restarts from 0";
    Seconds(2.6f);
    EXPECT_FLOAT_EQ(eggs.EggEnergy.Process, 0.3f);
}

TEST_F(TimedChallengeBarsTest, ANeedOfZeroKeepsTheFillEndAndEggSevenIsTheFifthEgg) {
    InMachine({100, 400, 500, 1000});
    machine.betIndex = 2;
    // Type 7 is past the last index and is read as egg 4, whose minimum bet is 100 x 5 = 500. Step
    // 2 of this room bets exactly that, so the icon starts in its on state.
    auto record = EggsRecord(7, 5000, 0);
    StartedWith(3);
    LuckyEggsChallengeBar& eggs = *bar->EggBar;
    EXPECT_EQ(eggs.MinBet(), 500);
    EXPECT_EQ(eggs.EggIconOnSpr, eggs.EggIconOnSprs[4]);
    EXPECT_EQ(eggs.EggIconIma->sprite, eggs.EggIconOnSprs[4]);
    // Step 1 bets 400, below 500, so the icon changes to the off sprite of the same fifth egg.
    Raise("Bet", BetStep(1));
    EXPECT_EQ(eggs.EggIconIma->sprite, eggs.EggIconOffSprs[4]);

    const float end = eggs.EggEnergy.ProcessEnd;
    // A need of zero cannot be divided by, so the end of the fill must stay as it was.
    record->EggEnergyNeed = 0;
    eggs.OnEggEnergySet(true);
    EXPECT_FLOAT_EQ(eggs.EggEnergy.ProcessEnd, end);
}

TEST_F(TimedChallengeBarsTest, TheTenthHammerWithAFullEggOpensTheCollectView) {
    InMachine();
    // Egg 1 needs 2000, so the energy is full from the start and the hammers alone are short.
    auto record = EggsRecord(1, 2000, 8);
    StartedWith(3);
    record->Hammer = 9;
    Raise("Svr_LuckyEggs_BetResult_EggEnergyHammer");
    Seconds(3.0f);
    EXPECT_TRUE(pages.openings.empty()) << "nine hammers break nothing";

    // Now the other condition fails: enough hammers, but 1500 of 2000 energy.
    record->Hammer = 10;
    record->EggEnergy = 1500;
    Raise("Svr_LuckyEggs_BetResult_EggEnergyHammer");
    Seconds(3.0f);
    EXPECT_TRUE(pages.openings.empty()) << "an egg short of its energy breaks nothing";

    // Hammers and energy are both met from here on, so the page already there is the one thing
    // holding the view back.
    record->EggEnergy = 2000;
    pages.eventType = "LumoraEventLuckyEggsChallenge";
    Raise("Svr_LuckyEggs_BetResult_EggEnergyHammer");
    Seconds(3.0f);
    EXPECT_TRUE(pages.openings.empty()) << "the lucky-eggs page is already there";

    pages.eventType.clear();
    Raise("Svr_LuckyEggs_BetResult_EggEnergyHammer");
    // The view opens two seconds after the event: not at 1.9, but by 2.1.
    Seconds(1.9f);
    EXPECT_TRUE(pages.openings.empty());
    Seconds(0.2f);
    ASSERT_EQ(pages.openings.size(), 1u);
    EXPECT_EQ(pages.openings[0].Type, "LumoraEventLuckyEggsChallenge");
    EXPECT_EQ(pages.openings[0].Args, 4);
}

// After the fifth egg the record reads that egg's energy as full: with hammers held, the in-machine routine opens no
// collect view, while a full fifth egg still opens it.
TEST_F(TimedChallengeBarsTest, AMachineOpensTheCollectViewOnlyWhileAnEggIsLeft) {
    InMachine();
    auto record = EggsRecord(5, 5000, 12);
    StartedWith(3);
    // Type 4 has to come last, because the openings are not cleared between passes. The energy
    // need of 5000 set for type 5 also fits egg 4, so only the type changes.
    for (const std::int32_t type : {5, 7, 4}) {
        SCOPED_TRACE("egg type " + std::to_string(type));
        record->EggType = type;
        Raise("Svr_LuckyEggs_BetResult_EggEnergyHammer");
        Seconds(3.0f);
        EXPECT_EQ(pages.openings.size(), type == 4 ? 1u : 0u);
    }
}

// The lobby's reward routine: the same test at the bar's start.
TEST_F(TimedChallengeBarsTest, PastTheFifthEggTheLobbyOpensNoCollectView) {
    InLobby();
    // Twelve hammers and 5000 of 5000 energy would meet the other conditions; type 5, with no egg
    // left, is what stops the view.
    EggsRecord(5, 5000, 12);
    StartedWith(3, "Home");
    Seconds(5.0f);
    EXPECT_TRUE(pages.openings.empty());
}

TEST_F(TimedChallengeBarsTest, AFullFifthEggOpensTheLobbysCollectView) {
    InLobby();
    // The same numbers as in the case before, with type 4 in place of 5, so the two together mark
    // the border at the fifth egg.
    EggsRecord(4, 5000, 12);
    StartedWith(3, "Home");
    Seconds(5.0f);
    ASSERT_EQ(pages.openings.size(), 1u);
    EXPECT_EQ(pages.openings[0].Args, 4);
}

// ---------------------------------------------------------------- card challenge

TEST_F(TimedChallengeBarsTest, AnEarnedCardFillsToOneStopsAutoSpinOnceAndOpensThePageAfterTheSpin) {
    InMachine();
    auto record = CardRecord(40, 0);
    StartedWith(4);
    LumoraChallengeBar& card = *bar->LPowerBar;
    Seconds(0.5f);
    ASSERT_FLOAT_EQ(card.LPower.Process, 0.4f);
    BusEvents stops;
    stops.Watch("SpinAutoStop");
    // The spin must still be running when the card is earned, or the page could open before the
    // waiting is tested.
    machine.spin->IsSpinningEnd = false;

    record->CountLeft = 1;
    // Earning a card uses up the power, so the record drops to 0 while the bar must first run up
    // to 1.
    record->LPower = 0;
    Raise("Svr_LumoraChallenge_BetResult_LPower");
    // The speed is the distance left, 1.0 - 0.4 = 0.6, so the fill takes about one second. Half a
    // second in it stands near 0.7.
    EXPECT_FLOAT_EQ(card.LPower.ProcessSpeed, 0.6f);
    Seconds(0.5f);
    EXPECT_LT(card.LPower.Process, 1.0f);
    // The count shown waits for the fill to arrive and only then takes the new value from the
    // record.
    EXPECT_EQ(card.LPowerLeftCount, 0);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(card.LPower.Process, 1.0f);
    EXPECT_EQ(card.LPowerLeftCount, 1);
    EXPECT_EQ(card.LPowerLeftCountTex->text, "1");
    Seconds(1.0f);
    EXPECT_TRUE(pages.openings.empty()) << "the spin is still running";
    machine.spin->IsSpinningEnd = true;
    // The spin has ended, but its big win counts as still on show until IsBigWinEffectComplete is
    // set, so the page has to wait for both.
    machine.spin->IsBigWinData = true;
    Seconds(1.0f);
    EXPECT_TRUE(pages.openings.empty()) << "a big win is being presented";
    machine.spin->IsBigWinEffectComplete = true;
    Seconds(0.3f);
    ASSERT_EQ(pages.openings.size(), 1u);
    EXPECT_EQ(pages.openings[0].Type, "LumoraEventLumoraChallenge");
    EXPECT_EQ(pages.openings[0].Args, 2);
    // Counted at the end, so a second stop sent during the waiting would show up here too.
    EXPECT_EQ(stops.Count("SpinAutoStop"), 1);
}

TEST_F(TimedChallengeBarsTest, WaitingCardsKeepThePowerBarFullUntilTheLastIsOpened) {
    auto record = CardRecord(30, 2);
    StartedWith(4, "Home");
    LumoraChallengeBar& card = *bar->LPowerBar;
    Seconds(1.5f);
    // The record's power is only 30 of 100, but waiting cards override it and show a full bar.
    EXPECT_FLOAT_EQ(card.LPower.Process, 1.0f);
    ASSERT_EQ(pages.openings.size(), 1u) << "a bar that starts with cards waiting opens the card page (lobby: at once)";
    record->CountLeft = 1;
    Raise("LumoraChallenge_LeftCountRefresh");
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(card.LPower.Process, 1.0f);
    // With no card waiting, the bar goes back to the record's own power, 30 / 100 = 0.3.
    record->CountLeft = 0;
    Raise("LumoraChallenge_LeftCountRefresh");
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(card.LPower.Process, 0.3f);
    EXPECT_EQ(card.LPowerLeftCountTex->text, "0");
}

TEST_F(TimedChallengeBarsTest, ACardStepOutsideOneToFiveHidesTheBar) {
    // The two values just outside the valid range of 1 to 5. The record is otherwise running, so
    // the step alone hides the bar.
    for (std::int32_t step : {0, 6}) {
        SCOPED_TRACE(step);
        CardRecord(10, 0, step);
        StartedWith(4, "Home");
        EXPECT_FALSE(Shown(bar->LPowerBar->BarRect));
        engine::Object::Destroy(screenRoot);
        Frames(1);
    }
}

TEST_F(TimedChallengeBarsTest, TheBetHintHoldsOnlyAtTheLowestStepThatCounts) {
    // The minimum is 200, so step 1 is the lowest bet that counts; step 0 is too low and step 2,
    // at 500, is above it.
    InMachine({100, 200, 500});
    machine.betIndex = 1;
    CardRecord(10, 0, 1, 200);
    StartedWith(4);
    LumoraChallengeBar& card = *bar->LPowerBar;
    EXPECT_TRUE(card.IsLPowerBarTipBetNeedShow);
    Raise("Bet", BetStep(2));
    EXPECT_FALSE(card.IsLPowerBarTipBetNeedShow);
    EXPECT_EQ(card.LPowerProcessIma->sprite, card.LPowerProcessOnSpr);
    // Set by hand, since the previous bet left it false. A low bet that cleared the flag would
    // otherwise go unnoticed.
    card.IsLPowerBarTipBetNeedShow = true;
    Raise("Bet", BetStep(0));
    EXPECT_EQ(card.LPowerProcessIma->sprite, card.LPowerProcessOffSpr);
    EXPECT_TRUE(card.IsLPowerBarTipBetNeedShow) << "below the minimum the condition keeps its value";
}

TEST_F(TimedChallengeBarsTest, TheCardBarSitsLowerWhileMachineSevenIsPlayed) {
    InMachine();
    machine.code = 7;
    CardRecord(10, 0);
    StartedWith(4);
    const engine::Vector2 at = bar->LPowerBar->BarRect->anchoredPosition;
    EXPECT_FLOAT_EQ(at.y, bar->LPowerBar->LPowerBarRectPos.y - 100.0f);
    machine.code = 2;
    // Changing the code alone moves nothing; the event makes the bar refresh and place itself
    // again. The record still has time left, so the bar stays in use.
    Raise("LumoraChallenge_TimeEnd");
    EXPECT_FLOAT_EQ(bar->LPowerBar->BarRect->anchoredPosition.y, bar->LPowerBar->LPowerBarRectPos.y);
}

TEST_F(TimedChallengeBarsTest, AForcedCardTapOpensThePageDuringFreeSpins) {
    InMachine();
    CardRecord(10, 0);
    StartedWith(4);
    machine.spin->IsFreeSpin = true;
    // The argument says whether the tap is forced. An ordinary tap is dropped in free spins as on
    // the diamond bar, and only the forced one passes.
    bar->LPowerBar->OnLPowerBarClick(false);
    EXPECT_TRUE(pages.openings.empty());
    bar->LPowerBar->OnLPowerBarClick(true);
    ASSERT_EQ(pages.openings.size(), 1u);
    EXPECT_EQ(pages.openings[0].Args, 2);
}

}  // namespace
}  // namespace topbartest

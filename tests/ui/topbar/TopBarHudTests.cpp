// The bar's frame and head-up display: the jump to the zone reply, the coin roll and its "+" text, the
// experience fill and its text, the level-up panel's timeline and the connection indicator.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TopBarFixture.h"
#include "app/payloads/CoinGetEffectEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_ExpsLevelUpEventData.h"
#include "app/replies/Svr_ExpsUpdateEventData.h"
#include "app/replies/Svr_NetworkEventData.h"
#include "app/text/UIExtension.h"
#include "ui/effects/numbers/NumberStep.h"

namespace topbartest {
namespace {

// Builds a coin update. With `toTar` the number jumps straight to `finalChips`; without it the
// number rolls there. `change` is the amount in the "+" text, which needs `addEffect` and a roll.
std::shared_ptr<Svr_ChipsUpdateEventData> Chips(std::int64_t finalChips, std::int64_t change, bool toTar,
                                                bool addEffect) {
    auto update = std::make_shared<Svr_ChipsUpdateEventData>();
    update->IsToTar = toTar;
    update->IsAmountAddEffect = addEffect;
    update->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
    update->UpdateChipsResp_N->finalChips = finalChips;
    update->UpdateChipsResp_N->changeChips = change;
    return update;
}

// Builds an experience update. `toTar` sets the bar at once instead of filling it over time, and
// `upgrade` marks a level-up, whose `need` becomes the total that later plain updates are measured
// against.
std::shared_ptr<Svr_ExpsUpdateEventData> Exps(std::int32_t level, std::int64_t exp, std::int64_t need, bool toTar,
                                              bool upgrade) {
    auto update = std::make_shared<Svr_ExpsUpdateEventData>();
    update->IsToTar = toTar;
    update->UpdateExpResp_N = std::make_shared<ProtoMessage::UpdateExpResp>();
    update->UpdateExpResp_N->isupgrade = upgrade;
    update->UpdateExpResp_N->gamelevel = level;
    update->UpdateExpResp_N->exp = exp;
    update->UpdateExpResp_N->needexp = need;
    return update;
}

using TopBarHudTest = TopBarTest;

TEST_F(TopBarHudTest, TheZoneReplyMakesTheBarJumpToTheBalanceAndLevel) {
    Attach();
    // One frame is enough, because the bar starts at the frame after it is attached and jumps to
    // the reply instead of rolling.
    Frames(1);
    EXPECT_EQ(bar->CoinNumberStep->CurNumber, 1234567);
    EXPECT_EQ(bar->CoinNumberStep->CurText->text, UIExtension::CoinNumberString(1234567));
    EXPECT_EQ(bar->Small.LevelTex->text, "12");
    EXPECT_EQ(bar->Big.LevelTex->text, "12");
    // The fixture's reply holds 50 of 200 experience: 50 / 200 = 0.25, shown with two decimals in
    // the text and as the fill amount of the image.
    EXPECT_EQ(bar->Small.ExpTex->text, "25.00%");
    EXPECT_FLOAT_EQ(bar->Small.ExpIma->fillAmount(), 0.25f);
    EXPECT_EQ(screen.Last("TopBar/Coins"), UIExtension::CoinNumberString(1234567));
    EXPECT_EQ(screen.Last("TopBar/Level"), "12");
    // The lobby's buttons.
    EXPECT_TRUE(bar->BtnProfile->activeSelf());
    EXPECT_FALSE(bar->BtnHome->activeSelf());
}

TEST_F(TopBarHudTest, WithoutAZoneReplyTheBarWaitsAndShowsNothingStale) {
    Attach();
    // Attach stores the reply, so it is taken away again here, before the first frame in which the
    // bar could read it.
    ClientBase::JoinZoneResp_N = nullptr;
    Seconds(1.0f);
    EXPECT_EQ(bar->CoinNumberStep->CurNumber, 0);
    EXPECT_EQ(screen.Last("TopBar/Coins"), "");
    ClientBase::JoinZoneResp_N = zone;
    // The late reply is picked up without any event, which shows that the bar keeps looking for it
    // after its start.
    Frames(2);
    EXPECT_EQ(bar->CoinNumberStep->CurNumber, 1234567);
}

// Each step adds a tenth of what is still missing. From 1000 to 2000 the first step adds 100
// (1100), and the next adds 90 of the remaining 900 (1190), so the roll slows down towards its
// end.
TEST_F(TopBarHudTest, ARollMovesATenthOfTheGapAndShowsThePlusTextForItsTime) {
    Started();
    // The jump gives the roll a round starting value. It also asks for the added effect, to show
    // that a jump ignores that request.
    Raise("Svr_ChipsUpdate", Chips(1000, 0, true, true));
    EXPECT_EQ(bar->CoinNumberStep->CurNumber, 1000);
    EXPECT_FALSE(bar->CoinAddTex->gameObject()->activeSelf()) << "a jump shows no plus text";

    Dispatcher::Dispatch("Svr_ChipsUpdate", Chips(2000, 1000, false, true));
    Frames(2);  // delivery, then the first step at once
    EXPECT_EQ(bar->CoinNumberStep->CurNumber, 1100);
    EXPECT_EQ(bar->CoinAddTex->text, "+" + UIExtension::CoinNumberString(1000));
    EXPECT_TRUE(bar->CoinAddTex->gameObject()->activeSelf());
    Seconds(0.1f);
    EXPECT_EQ(bar->CoinNumberStep->CurNumber, 1190);
    // About 2.3 seconds after the roll began the "+" text is gone, while the number itself is
    // still allowed to be rolling; the two end independently.
    Seconds(2.2f);
    EXPECT_EQ(bar->CoinAddTex->text, "");
    EXPECT_FALSE(bar->CoinAddTex->gameObject()->activeSelf());
    Seconds(6.0f);
    EXPECT_EQ(bar->CoinNumberStep->CurNumber, 2000);
    EXPECT_EQ(screen.Last("TopBar/Coins"), UIExtension::CoinNumberString(2000)) << "reported when it settles";

    // A payload without a reply is ignored.
    auto empty = std::make_shared<Svr_ChipsUpdateEventData>();
    // The update here has a null UpdateChipsResp_N. The handler must leave before reading it, and
    // the target of the last good update stays.
    Raise("Svr_ChipsUpdate", empty);
    EXPECT_EQ(bar->CoinNumberStep->TarNumber, 2000);
}

// 99999 of 100000 is 99.999%, which rounding to two places would turn into 100.00%, and 100 of 100
// is exactly that. Both must read 99.99%, in the small and the big group alike.
TEST_F(TopBarHudTest, TheExperienceTextNeverReadsAFullBar) {
    Started();
    struct Case {
        const char* what;
        std::int64_t exp;
        std::int64_t need;
        const char* text;
    };
    for (const Case& c : {Case{"nearly full", 99999, 100000, "99.99%"}, Case{"full", 100, 100, "99.99%"},
                          Case{"a third", 1, 3, "33.33%"}, Case{"empty", 0, 100, "0.00%"}}) {
        Raise("Svr_ExpsUpdate", Exps(3, c.exp, c.need, true, false));
        EXPECT_EQ(bar->Small.ExpTex->text, c.text) << c.what;
        EXPECT_EQ(bar->Big.ExpTex->text, c.text) << c.what;
    }
}

// The updates build on each other, so their order matters: each check depends on the fill end or
// total left by the update before it.
TEST_F(TopBarHudTest, PlainUpdatesKeepTheFillEndOrTheLevelUpsTotal) {
    Started();
    Raise("Svr_ExpsUpdate", Exps(3, 40, 100, true, false));
    EXPECT_FLOAT_EQ(bar->ProcessEnd, 0.4f);

    // needexp 0 keeps the previous fill end.
    Raise("Svr_ExpsUpdate", Exps(3, 10, 0, true, false));
    // With needexp 0 there is nothing to divide by, so the 40 / 100 from the update before stays.
    EXPECT_FLOAT_EQ(bar->ProcessEnd, 0.4f);

    // A level-up sets the total; a later plain update reads it, not its own needexp.
    Raise("Svr_ExpsUpdate", Exps(4, 20, 400, false, true));
    EXPECT_EQ(bar->TotalExp, 400);
    Raise("Svr_ExpsUpdate", Exps(4, 100, 999, false, false));
    // 100 / 400 = 0.25 with the total from the level-up; the update's own 999 would have given
    // about 0.1.
    EXPECT_FLOAT_EQ(bar->ProcessEnd, 0.25f);
}

// The fill starts at 0.8 of level 5 and ends at 0.3 of level 7. At 0.1 a second that is 2 seconds
// for the remaining 0.2, 10 for the whole of level 6 and 3 for the last 0.3, so the levels change
// at about 2 and 12 seconds and the fill stops at about 15.
TEST_F(TopBarHudTest, ALevelUpByTwoFillsOldThenWholeThenNewLevelAtATenthASecond) {
    Started();
    Raise("Svr_ExpsUpdate", Exps(5, 80, 100, true, false));
    Raise("Svr_ExpsUpdate", Exps(7, 30, 100, false, true));
    EXPECT_FLOAT_EQ(bar->ProcessSpeed, 0.1f) << "a fill that goes back runs at 0.1 a second";
    // The waits land just before and just after each change: 1.9 and 2.1 seconds around the first,
    // 11.9 and 12.2 around the second, 14.8 and 15.2 around the end.
    Seconds(1.9f);
    EXPECT_EQ(bar->CurLevel, 5);
    Seconds(0.2f);
    EXPECT_EQ(bar->CurLevel, 6);
    EXPECT_EQ(bar->Small.LevelTex->text, "6");
    Seconds(9.8f);
    EXPECT_EQ(bar->CurLevel, 6);
    Seconds(0.3f);
    EXPECT_EQ(bar->CurLevel, 7);
    Seconds(2.6f);
    EXPECT_LT(bar->Process, 0.3f);
    // CurExp takes the new value only when the fill arrives, so it must still differ shortly
    // before that.
    EXPECT_NE(bar->CurExp, 30);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(bar->Process, 0.3f);
    EXPECT_EQ(bar->CurExp, 30);
    EXPECT_EQ(screen.Last("TopBar/Level"), "7");
}

class LevelUpTest : public TopBarTest {
protected:
    // The base set-up goes first, since it prepares the bus on which these events are watched.
    void SetUp() override {
        TopBarTest::SetUp();
        events.Watch("LevelUpCollect");
        events.Watch("LevelUpEffectEnd");
    }
    // Builds the stored level-up record to level 13. Without the bonus its coin update stays null,
    // which is the case where the panel has nothing to show. Both flags start true so that a test
    // can see the bar clear them.
    static std::shared_ptr<Svr_ExpsLevelUpEventData> Record(bool withBonus) {
        auto record = std::make_shared<Svr_ExpsLevelUpEventData>();
        record->IsLevelUp = true;
        record->IsLevelUpEffect = true;
        record->Svr_ExpsUpdateEventData_N = Exps(13, 0, 300, false, true);
        if (withBonus) {
            auto bonus = Chips(1240000, 5000, false, true);
            bonus->UpdateChipsResp_N->command = "levelUpBonus";
            record->Svr_ChipsUpdateEventData_N = bonus;
        }
        return record;
    }
    BusEvents events;
};

TEST_F(LevelUpTest, ThePanelOpensCollectsAtOneSecondAndEndsAtThreePointFour) {
    Started("GamePlay");
    ClientBase::Svr_ExpsLevelUpEventData_N = Record(true);
    Dispatcher::Dispatch("LevelUpEffect");
    Frames(1);
    // Taken right after the frame that delivers the event, so the times below count from the
    // opening of the panel.
    const float opened = engine::Time::unscaledTime();
    EXPECT_TRUE(bar->Big.LevelUpBar->activeSelf());
    EXPECT_FALSE(bar->Small.LevelUpBar->activeSelf()) << "the small group is not shown (no challenge: the big level display shows)";
    EXPECT_EQ(bar->Big.LevelUpBonusTex->text, "5,000");
    // Opening the panel clears both flags on the stored record itself, so whoever reads that
    // record later sees the level-up as already taken.
    EXPECT_FALSE(ClientBase::Svr_ExpsLevelUpEventData_N->IsLevelUp);
    EXPECT_FALSE(ClientBase::Svr_ExpsLevelUpEventData_N->IsLevelUpEffect);

    // Longer than the 3.4 seconds to the end event, to leave room for the closing scale that hides
    // the panel afterwards.
    Seconds(5.0f);
    ASSERT_EQ(events.Count("LevelUpCollect"), 1);
    ASSERT_EQ(events.Count("LevelUpEffectEnd"), 1);
    // The bar can act only on a frame, so the times may be off by a few frames: two are about 0.04
    // seconds, three about 0.07.
    EXPECT_NEAR(events.First("LevelUpCollect") - opened, 1.0f, 2 * kFrame);
    EXPECT_NEAR(events.First("LevelUpEffectEnd") - opened, 3.4f, 3 * kFrame);
    // The collect event comes before the end event, so it is the first one recorded. The cast
    // gives null for a payload of another type, hence the ASSERT before it is read.
    const auto flight = std::dynamic_pointer_cast<CoinGetEffectEventData>(events.events.front().data);
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(flight->StartPosition, bar->Big.CoinIconRect->transform()->position());
    EXPECT_FALSE(bar->Big.LevelUpBar->activeSelf()) << "hidden once the closing scale ends";
}

// A missing record and a record with a null coin update are treated alike: the end event still
// goes out once, within the frame, and nothing is collected. Anything that waits for the end is
// therefore not held up.
TEST_F(LevelUpTest, WithoutTheBonusTheEndComesAtOnceAndNoPanelShows) {
    Started("GamePlay");
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "record without its coin update" : "no record");
        events.Clear();
        ClientBase::Svr_ExpsLevelUpEventData_N = stored ? Record(false) : nullptr;
        Dispatcher::Dispatch("LevelUpEffect");
        Frames(1);
        EXPECT_EQ(events.Count("LevelUpEffectEnd"), 1);
        EXPECT_EQ(events.Count("LevelUpCollect"), 0);
        EXPECT_FALSE(bar->Small.LevelUpBar->activeSelf());
    }
}

// Thresholds 1 to 3 leave 4 minus the threshold bars lit. Threshold 0 hides the indicator and
// lights all three again; -1 and 7 show it with none. A lost connection outranks the threshold:
// with 0 the indicator still shows, without bars.
TEST_F(TopBarHudTest, TheIndicatorShowsOneBarFewerPerThreshold) {
    Started();
    struct Case {
        const char* what;
        bool connect;
        int threshold;
        bool shown;
        int bars;
    };
    const Case cases[] = {
        {"slow", true, 1, true, 3},           {"slower", true, 2, true, 2},
        {"slowest", true, 3, true, 1},        {"good: hidden, bars reset", true, 0, false, 3},
        {"offline class", true, -1, true, 0}, {"unknown class", true, 7, true, 0},
        {"not connected", false, 0, true, 0},
    };
    for (const Case& c : cases) {
        auto state = std::make_shared<Svr_NetworkEventData>();
        state->IsConnect = c.connect;
        state->Threshold = c.threshold;
        Raise("Svr_RequestServerState", state);
        EXPECT_EQ(bar->NetworkStateRect->gameObject()->activeSelf(), c.shown) << c.what;
        int bars = 0;
        // activeSelf reads each bar's own switch and not its parent's, so the bars can be counted
        // even while the indicator around them is hidden.
        for (const auto& item : bar->NetworkStateItemRects) bars += item->activeSelf() ? 1 : 0;
        EXPECT_EQ(bars, c.bars) << c.what;
    }
    // Threshold 4 leaves the indicator as the last report left it.
    auto state = std::make_shared<Svr_NetworkEventData>();
    state->IsConnect = true;
    state->Threshold = 4;
    Raise("Svr_RequestServerState", state);
    // The last case left the indicator shown with no bars lit, so these two checks hold only if
    // threshold 4 changes neither.
    EXPECT_TRUE(bar->NetworkStateRect->gameObject()->activeSelf());
    EXPECT_EQ(bar->NetworkStateItemRects[0]->activeSelf(), false);
}

TEST_F(TopBarHudTest, AMachineBarShowsHomeAndDropsItsRegistrationsWhenDestroyed) {
    Started("GamePlay");
    EXPECT_FALSE(bar->BtnProfile->activeSelf());
    EXPECT_TRUE(bar->BtnHome->activeSelf());
    EXPECT_FALSE(bar->TestInputField->activeSelf());
    EXPECT_EQ(TopBar::Instance.get(), bar);

    BusEvents events;
    events.Watch("BackToHome");
    // On a machine bar the home button only raises BackToHome; outside the favourites view no
    // lobby call is involved.
    bar->OnToHome();
    Frames(1);
    EXPECT_EQ(events.Count("BackToHome"), 1);

    engine::Object::Destroy(screenRoot);
    // Destruction is checked after a frame has passed, and the bar must then have removed its
    // handlers too, because a later event would otherwise reach an object that no longer exists.
    Frames(1);
    EXPECT_EQ(TopBar::Instance.get(), nullptr) << "a destroyed bar reads as absent";
    EXPECT_FALSE(Dispatcher::IsEventRegistered("Svr_ChipsUpdate"));
    EXPECT_FALSE(Dispatcher::IsEventRegistered("LevelUpEffect"));
}

TEST_F(TopBarHudTest, ALostLoginRerunsTheChallengeSetUpAtTheNextLogin) {
    Started();
    // Changed after the bar has started, so the first set-up ran without it and the rerun is the
    // one that finds it.
    zone->top_bar_activity = 1;
    // The list is filled only as a marker: the rerun empties it, and that is how the last check
    // can tell that the set-up really ran.
    TopBar::ShowNewEventIndex = {2, 3};
    Raise("LoadingLoginLost");
    // Losing the login only notes that the set-up is due and clears its started flag. The next
    // completed login does the work and turns both flags round again.
    EXPECT_TRUE(TopBar::TopBar_ChallengeJackpotReIntial_Need);
    EXPECT_FALSE(bar->IsChallengeJackpotIntialStart);
    Raise("LoginLoadingComplete");
    EXPECT_FALSE(TopBar::TopBar_ChallengeJackpotReIntial_Need);
    EXPECT_TRUE(bar->IsChallengeJackpotIntialStart);
    EXPECT_TRUE(TopBar::ShowNewEventIndex.empty()) << "the winner challenge's set-up ran";
}

}  // namespace
}  // namespace topbartest

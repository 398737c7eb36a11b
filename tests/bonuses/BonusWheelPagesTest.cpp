// The daily and hourly wheel pages on the lobby: the request once per opening, the stop on the server's slot, the
// minimum full-speed time, the hourly collect's events in order, the daily collect texts, and a daily slot outside
// the server's list that still lets the page finish.

#include "BonusesTestSupport.h"

#include <cmath>
#include <optional>
#include <string>

#include "app/bus/CommonEventData.h"
#include "app/payloads/BonusVideoEventData.h"
#include "app/payloads/CoinGetEffectEventData.h"
#include "app/replies/Svr_BonusDailyCollectEventData.h"
#include "app/replies/Svr_BonusHourlySpinEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "bonuses/BonusDaily.h"
#include "bonuses/BonusHourlySpin.h"
#include "bonuses/BonusLobby.h"
#include "lobby/home/IBottomBarHomePages.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "slots/scene/ParticlesCoinCollect.h"
#include "ui/widgets/RefusalNote.h"

using namespace bonusestest;

namespace {

// A coin update carrying just the change; the final balance is left at its default, so tests
// compare changeChips.
std::shared_ptr<Svr_ChipsUpdateEventData> Chips(std::int64_t change) {
    auto chips = std::make_shared<Svr_ChipsUpdateEventData>();
    chips->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
    chips->UpdateChipsResp_N->changeChips = change;
    return chips;
}

// Puts a lobby with its wheel pages in the scene and plays the server's part by hand: the answer
// helpers fill the ClientBase statics the replies are kept in, then dispatch the event. Tests
// therefore choose when an answer comes, or that none does.
class BonusWheelPagesTest : public BonusesTest {
protected:
    void SetUp() override {
        BonusesTest::SetUp();
        engine::GameObject::Create("Client")->AddComponent<ClientGameSlot>();
        engine::GameObject* home = engine::GameObject::Create("Home");
        BonusLobby::Attach(*home);
        lobby = home->GetComponent<BonusLobby>();
        Frames(1);
        // Watching starts after the lobby's first frame, so the counts and the order of events
        // belong to the test's own steps.
        bus.Watch({"Svr_Send", "Svr_BonusHourlySpinCollect", "BonusHourlySpinCollect", "Svr_ChipsUpdate",
                   "BonusDailyCollect"});
    }

    BonusHourlySpin& Hourly() { return *lobby->BonusHourlySpin_N; }
    BonusDaily& Daily() { return *lobby->BonusDaily_N; }

    // Answers the hourly spin with a slot and its coins. The record is stored before the dispatch
    // so that a handler finds it by either way. The coins travel inside it and are announced as
    // Svr_ChipsUpdate later, when the page collects.
    void HourlyAnswer(int index, std::int64_t coins) {
        auto record = std::make_shared<Svr_BonusHourlySpinEventData>();
        record->HourlyBonusSpinResp_N = std::make_shared<ProtoMessage::HourlyBonusSpinResp>();
        record->HourlyBonusSpinResp_N->index = index;
        record->Svr_ChipsUpdateEventData_N = Chips(coins);
        ClientBase::Svr_BonusHourlySpinEventData_N = record;
        Dispatcher::Dispatch("Svr_BonusHourlySpin", record);
        Frames(1);
    }
    // The event goes out without a payload, so the static must be filled first. continueDays
    // counts from zero: 1 is shown as Day2.
    void DailyAnswer(int index, int continueDays) {
        ClientBase::DailyBonusResp_N = std::make_shared<ProtoMessage::DailyBonusResp>();
        ClientBase::DailyBonusResp_N->bonus_index = index;
        ClientBase::DailyBonusResp_N->continue_days = continueDays;
        Dispatcher::Dispatch("Svr_BonusDaily");
        Frames(1);
    }
    // Steps until the wheel rests; the seconds it took, or -1.
    static float UntilStopped(const BonusWheelPage& page, float limit = 20.0f) {
        // Unscaled time, so the measure also holds while a test has set the time scale to 0.
        const float start = engine::Time::unscaledTime();
        // Bounds the wait at 45 frames for a second of limit, 900 frames for the default 20, so a
        // wheel that never rests fails the test instead of hanging it.
        for (int frame = 0; frame < static_cast<int>(limit * 45.0f); ++frame) {
            // Checked before the first frame: a wheel already at rest gives 0, which is why
            // callers ask for more than 0 and so rule out both that and the -1.
            if (page.Wheel.IsSpinComplete) return engine::Time::unscaledTime() - start;
            Frames(1);
        }
        return -1.0f;
    }

    BonusLobby* lobby = nullptr;
};

TEST_F(BonusWheelPagesTest, HourlyWheelStopsExactlyOnTheServersSlot) {
    // The first, middle and last of the 15 slots; the page is opened anew for each.
    for (const int index : {0, 7, 14}) {
        SCOPED_TRACE(index);
        ServiceSlot<IBottomBarHomePages>::Get().OpenHourlyWheel();
        Frames(1);
        HourlyAnswer(index, 5000);
        Hourly().OnSpin();
        const float took = UntilStopped(Hourly());
        ASSERT_GT(took, 0.0f);
        EXPECT_GE(took, 4.0f + 1.5f) << "at least the minimum time plus the slowing";
        // A slot spans 360 / 15 = 24 degrees: slot 0 rests at -360, slot 7 at -192 and slot 14 at
        // -24.
        const float expected = static_cast<float>(24 * index - 360);
        // One more full turn is the same resting place, so slot 7 may also end at -552. The angles
        // are whole numbers that a float holds exactly, hence the plain comparison.
        EXPECT_TRUE(Hourly().Wheel.Rotation == expected || Hourly().Wheel.Rotation == expected - 360.0f)
            << Hourly().Wheel.Rotation;
        EXPECT_EQ(Hourly().Wheel.SectorUnderPointer(), index);
        EXPECT_FALSE(Hourly().SpinBtn->interactable) << "disabled until the next opening";
        EXPECT_EQ(Hourly().MiddleIma->sprite, Hourly().MiddleSpr);
        // Time for the collect to run and the page to close by itself, which the next opening in
        // the loop relies on.
        Seconds(3.0f);
        EXPECT_FALSE(Hourly().gameObject()->activeSelf());
    }
}

TEST_F(BonusWheelPagesTest, HourlyOpeningSendsOnceAndTheCollectEventsComeInOrder) {
    ServiceSlot<IBottomBarHomePages>::Get().OpenHourlyWheel();
    // Several frames rather than one, so that a request repeated on each frame would show in the
    // count.
    Frames(5);
    EXPECT_EQ(bus.Count("Svr_Send"), 1) << "one request per opening, before the spin";
    HourlyAnswer(3, 32000);
    Hourly().OnSpin();
    ASSERT_GT(UntilStopped(Hourly()), 0.0f);
    Seconds(3.0f);
    const std::vector<std::string> collect = {"Svr_BonusHourlySpinCollect", "BonusHourlySpinCollect",
                                              "Svr_ChipsUpdate"};
    std::vector<std::string> seen;
    // The request is left out, as it belongs to the opening; what remains is the collect sequence,
    // compared whole so that an extra or repeated event fails too.
    for (const auto& name : bus.Names())
        if (name != "Svr_Send") seen.push_back(name);
    EXPECT_EQ(seen, collect);
    // The coins are announced 1.4 s after the burst is asked for, leaving it time to fly before
    // the balance changes.
    EXPECT_NEAR(bus.First("Svr_ChipsUpdate") - bus.First("BonusHourlySpinCollect"), 1.4f, 0.05f);
    EXPECT_EQ(bus.Last<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate")->UpdateChipsResp_N->changeChips, 32000);
    EXPECT_FALSE(Hourly().gameObject()->activeSelf());
}

TEST_F(BonusWheelPagesTest, WheelTurnsWithTheGameClockPaused) {
    // With the game clock at zero the wheel can finish only if it turns on unscaled time. The
    // scale is shared by the whole engine and is set back at the end.
    engine::Time::SetTimeScale(0.0f);
    ServiceSlot<IBottomBarHomePages>::Get().OpenHourlyWheel();
    Frames(1);
    HourlyAnswer(5, 100);
    Hourly().OnSpin();
    EXPECT_GT(UntilStopped(Hourly()), 0.0f);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(BonusWheelPagesTest, HourlyWheelWaitsAtFullSpeedWhileNoAnswerCame) {
    ServiceSlot<IBottomBarHomePages>::Get().OpenHourlyWheel();
    Frames(1);
    Hourly().OnSpin();
    // Well past the 4 s minimum at full speed, so it is the lacking answer that keeps the wheel
    // from slowing down.
    Seconds(10.0f);
    EXPECT_TRUE(Hourly().Wheel.IsTurning());
    EXPECT_EQ(Hourly().Wheel.RotationSpeed, Hourly().Wheel.RotationSpeedSet);
}

TEST_F(BonusWheelPagesTest, ARefusedHourlyWheelStopsSaysWhyAndClosesWithoutACollect) {
    ServiceSlot<IBottomBarHomePages>::Get().OpenHourlyWheel();
    Frames(1);
    Hourly().OnSpin();
    Seconds(1.0f);
    // The refusal carries the command in Name and the reason in the first of Args. The player has
    // already set the wheel turning here, so the page must stop it without a slot to stop on.
    auto refused = std::make_shared<CommonEventData>();
    refused->Name = "hourlyBonusSpin";
    refused->Args = std::vector<std::string>{"hourlyBonusSpin not stored"};
    Dispatcher::Dispatch("Svr_CommandRefused", refused);
    Frames(2);
    EXPECT_FALSE(Hourly().Wheel.IsTurning());
    EXPECT_FALSE(Hourly().SpinBtn->interactable);
    engine::Transform* note = Hourly().transform()->Find("RefusalNote");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->gameObject()->GetComponent<engine::Text>()->text, RefusalNote::StoreFullText);
    // The page stays up for as long as the note is shown, then closes; the two frames already run
    // are a small margin.
    Seconds(RefusalNote::ShowSeconds);
    EXPECT_FALSE(Hourly().gameObject()->activeSelf());
    EXPECT_EQ(bus.Count("Svr_BonusHourlySpinCollect"), 0);
    EXPECT_EQ(bus.Count("Svr_ChipsUpdate"), 0);
    // The next opening starts clean.
    ServiceSlot<IBottomBarHomePages>::Get().OpenHourlyWheel();
    // The note found before is looked at again: the object outlives the closing and must be hidden
    // at the next opening, or the old refusal would greet the player.
    Frames(1);
    EXPECT_FALSE(note->gameObject()->activeSelf());
    EXPECT_TRUE(Hourly().SpinBtn->interactable);
}

TEST_F(BonusWheelPagesTest, DailyPageOpensOnlyWithBothListsAndTheBonusOffered) {
    struct Case {
        const char* what;
        void (*change)(ProtoMessage::JoinZoneResp&);
    };
    // Each change breaks one condition alone: one entry short of the seven multipliers, one short
    // of the fifteen amounts, or the bonus not on offer.
    const Case cases[] = {
        {"six multipliers", [](ProtoMessage::JoinZoneResp& z) { z.daily_bonus_multiplier.pop_back(); }},
        {"fourteen amounts", [](ProtoMessage::JoinZoneResp& z) { z.daily_bonus.pop_back(); }},
        {"not offered", [](ProtoMessage::JoinZoneResp& z) { z.daily_bonus_available = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh zone for each case, so an earlier case's change cannot be what keeps the page
        // shut.
        ClientBase::JoinZoneResp_N = Zone();
        c.change(*ClientBase::JoinZoneResp_N);
        Daily().OnBonusDailyStart();
        EXPECT_FALSE(Daily().gameObject()->activeSelf());
    }
    // The same zone unchanged does open the page, which shows that the refusals above came from
    // the changes.
    ClientBase::JoinZoneResp_N = Zone();
    Daily().OnBonusDailyStart();
    EXPECT_TRUE(Daily().gameObject()->activeSelf());
    EXPECT_EQ(Daily().MutiTexList[1]->text, "x1.5");
    EXPECT_EQ(Daily().BonusTexList[14]->text, "15,000");
}

TEST_F(BonusWheelPagesTest, DailyCollectShowsTodaysProductAndFliesAfterTheServerConfirms) {
    Daily().OnBonusDailyStart();
    Frames(1);
    // Slot 14 holds 15,000 and the second day multiplies by 1.5, so the collect should show 15,000
    // x 1.5 = 22,500.
    DailyAnswer(14, 1);
    Seconds(0.5f);
    EXPECT_EQ(Daily().DayNowTex->text, "Day2");
    Daily().OnSpin();
    ASSERT_GT(UntilStopped(Daily()), 2.0f);
    // The collect panel and its button come some time after the wheel rests, so the texts are read
    // after a wait.
    Seconds(1.0f + 5.0f);
    EXPECT_EQ(Daily().BonusCollectTex->text, "15,000");
    EXPECT_EQ(Daily().MutiCollectTex->text, "1.5");
    EXPECT_EQ(Daily().AmountCollectTex->text, "22,500");
    ASSERT_TRUE(Daily().CollectBtn->interactable);
    Daily().OnCollect();
    // A second press before the confirmation must not lead to a second collect; the counts of 1
    // below check it.
    Daily().OnCollect();
    Seconds(1.0f);
    EXPECT_EQ(bus.Count("BonusDailyCollect"), 0) << "waits for the server's confirmation";
    // Stored before the dispatch, which has no payload: the confirmation and its coins reach the
    // page through this static.
    ClientBase::Svr_BonusDailyCollectEventData_N = std::make_shared<Svr_BonusDailyCollectEventData>();
    ClientBase::Svr_BonusDailyCollectEventData_N->Svr_ChipsUpdateEventData_N = Chips(22500);
    Dispatcher::Dispatch("Svr_BonusDailyCollect");
    Seconds(3.0f);
    EXPECT_EQ(bus.Count("BonusDailyCollect"), 1);
    EXPECT_EQ(bus.Count("Svr_ChipsUpdate"), 1);
    EXPECT_NEAR(bus.First("Svr_ChipsUpdate") - bus.First("BonusDailyCollect"), 1.4f, 0.05f);
    EXPECT_FALSE(Daily().gameObject()->activeSelf());
}

TEST_F(BonusWheelPagesTest, DailySlotOutsideTheListStillEndsThePage) {
    Daily().OnBonusDailyStart();
    Frames(1);
    // Slot 20 lies past the fifteen amounts, so there is no amount to look up and no matching
    // place on the wheel.
    DailyAnswer(20, 0);
    Daily().OnSpin();
    const float took = UntilStopped(Daily());
    ASSERT_GT(took, 0.0f) << "the wheel rests instead of turning for ever";
    EXPECT_GE(took, 2.0f);
    Seconds(6.0f);
    // No amount is made up for the unknown slot: the text stays empty, yet collecting still works
    // and closes the page.
    EXPECT_EQ(Daily().AmountCollectTex->text, "");
    Daily().OnCollect();
    Dispatcher::Dispatch("Svr_BonusDailyCollect");
    Seconds(3.0f);
    EXPECT_EQ(bus.Count("BonusDailyCollect"), 1);
    EXPECT_FALSE(Daily().gameObject()->activeSelf());
}

TEST(BonusDailyTextTest, MultipliersAndRoundedProducts) {
    EXPECT_EQ(BonusDaily::MultiplierText(1), "1");
    EXPECT_EQ(BonusDaily::MultiplierText(1.5), "1.5");
    EXPECT_EQ(BonusDaily::MultiplierText(1000), "1,000");
    EXPECT_EQ(BonusDaily::CollectAmount(15000, 1.5), 22500);
    // 5 x 1.5 = 7.5 becomes 8 while 13 x 0.5 = 6.5 becomes 6: halves go to the even neighbour, so
    // rounding halves up would fail the second.
    EXPECT_EQ(BonusDaily::CollectAmount(5, 1.5), 8);
    EXPECT_EQ(BonusDaily::CollectAmount(13, 0.5), 6);
}

TEST_F(BonusWheelPagesTest, TodayMarkerClampsTheConsecutiveDays) {
    // Day 0 is Day1 and day 6 is Day7; -1 and 9 fall outside that range and are held at its ends.
    for (const auto& [days, shown] : {std::pair{-1, "Day1"}, std::pair{9, "Day7"}}) {
        Daily().OnBonusDailyStart();
        Frames(1);
        DailyAnswer(0, days);
        Seconds(0.5f);
        EXPECT_EQ(Daily().DayNowTex->text, shown);
    }
}

TEST_F(BonusWheelPagesTest, EachCollectFliesItsOwnBurstFromWhereItsCoinsStart) {
    ClientBase::BonusVideoEventData_N = std::make_shared<BonusVideoEventData>();
    struct Case {
        const char* sentence;
        const char* event;
        std::optional<std::string> videoPlace;
        // A pointer to member, so that one loop can name a different burst of the lobby for each
        // row.
        engine::Ref<ParticlesCoinCollect> BonusLobby::*burst;
        bool flies;
    };
    const Case cases[] = {
        {"the daily wheel's coins", "BonusDailyCollect", {}, &BonusLobby::CoinCollectEffect_Daily, true},
        {"the hourly bonus's coins", "BonusHourlyNormalCollect", {}, &BonusLobby::CoinCollectEffect_HourlyNormal, true},
        {"the hourly wheel's coins", "BonusHourlySpinCollect", {}, &BonusLobby::CoinCollectEffect_HourlySpin, true},
        {"a video watched from the lobby bottom bar", "BonusVideoCollect", "BottomBarHome",
         &BonusLobby::CoinCollectEffect_Video, true},
        {"a video watched elsewhere flies nothing here", "BonusVideoCollect", "LumoraEventVideoBonus",
         &BonusLobby::CoinCollectEffect_Video, false},
    };
    float x = 10.0f;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sentence);
        // The last two rows share the video burst: without the wait, the fourth row's flight would
        // still be running and be taken for one started by the fifth.
        Seconds(5.0f);  // any earlier burst has landed
        ClientBase::BonusVideoEventData_N->VideoViewedPlace = k.videoPlace;
        auto flight = std::make_shared<CoinGetEffectEventData>();
        // The start moves by 10 with each row, so a burst left where an earlier flight began does
        // not pass the position check.
        flight->StartPosition = {x, 20.0f, 0.0f};
        Dispatcher::Dispatch(k.event, flight);
        Frames(1);
        const ParticlesCoinCollect* burst = (*lobby).*(k.burst);
        ASSERT_NE(burst, nullptr);
        // A burst not yet complete one frame after the event is in flight; in the last row it must
        // still be complete.
        EXPECT_EQ(!burst->IsAllEffectComplete, k.flies);
        if (k.flies) {
            EXPECT_EQ(burst->PlaceHolder0->transform()->position(), flight->StartPosition);
        }
        x += 10.0f;
    }
}

}  // namespace

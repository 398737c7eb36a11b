// The machine's side of a pick game at 45 frames per second on real time, with the kit's bowl and pop-ups on a
// stand-in machine object: the whole timeline from a spin's pick result to the credited prize, a pick resumed on
// entry, a pick that waits for resumed free spins, and an award during free spins without a coin update.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/bus/CommonEventData.h"
#include "app/payloads/BottomOpEventData.h"
#include "app/payloads/JackpotSelectEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "machines/kit/jackpot/JackpotPickFlow.h"
#include "net/AwaitedPush.h"
#include "net/ClientBase.h"
#include "net/NetEvents.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/SlotMachineController.h"
#include "tests/machines/JackpotPickTestSupport.h"
#include "tests/slots/scene/TipsFixture.h"

namespace {

constexpr const char* SelectStart = "TestJackpotSelectStart";
constexpr const char* Reply = "TestJackpotSelect";

std::shared_ptr<ProtoMessage::DeduzezeJackpotResult> Result(std::vector<std::int32_t> types,
                                                            std::vector<std::int32_t> selected = {}) {
    auto result = std::make_shared<ProtoMessage::DeduzezeJackpotResult>();
    result->types = std::move(types);
    result->selected = std::move(selected);
    return result;
}

class JackpotPickFlowTest : public tipstest::TipsFixture {
protected:
    void SetUp() override {
        TipsFixture::SetUp();
        ClientBase::ResetAll();
        room = std::make_shared<ProtoMessage::JoinRoomResp>();
        ClientBase::JoinRoomResp_N = room;
        record = std::make_shared<SlotMachineData>();
        record->GameDatas = std::vector<std::string>{"15", "1", "1"};
        ClientBase::SlotMachineData_N = record;

        // A bare machine, held from starting: the flow and the pick take their events into its seat.
        auto* object = engine::GameObject::Create("Machine");
        machine = object->AddComponent<SlotMachineController>();
        machine->SetEnabled(false);
        auto* front = engine::GameObject::Create("Front", object);
        tips = engine::GameObject::Create("Tips", object);
        pick = picktest::MakePickPopup(tips);
        pick->PickRules.ReplyEvent = Reply;
        pick->PickRules.Send = [this](std::int32_t index) { sent.push_back(index); };
        pick->Bind(*machine);
        pick->gameObject()->SetActive(false);
        won = picktest::MakeWonPopup(tips, tips);
        won->gameObject()->SetActive(false);
        bowl.BowlEffect = object->AddComponent<skeleton::SkeletonGraphic>();
        bowl.BowlEffect->animations = "idle0:1,idle1:1,close1:1,wait:1,open1:1";
        bowl.BowEffectIdleName = {"idle0", "idle1", "idle2", "idle3"};
        bowl.BowEffectCloseName = {"close0", "close1"};
        bowl.BowEffectWaitName = "wait";
        bowl.BowEffectOpenName = {"open0", "open1"};
        // The bowl's machine, whose seat hands the record.
        bowl.Restore(*engine::GameObject::Create("BowlMachine")->AddComponent<SlotMachineController>());

        spin = std::make_shared<SpinEventData>();
        auto& parts = flow.FlowParts;
        parts.Owner = machine;
        parts.SpinRecord = spin;
        parts.FrontContainer = front;
        parts.TipContainer = tips;
        parts.Pick = pick;
        parts.Won = won;
        parts.Bowl = &bowl;
        parts.SelectStartEvent = SelectStart;
        flow.Bind();
        Watch(SelectStart);
        Watch("BottomOpEnable");
        Watch("Svr_ChipsUpdate");
        Watch(JackpotWonPopup::ClosedEvent);
        Frames(1);
    }
    void TearDown() override {
        flow.Unbind();
        ClientBase::ResetAll();
        TipsFixture::TearDown();
    }

    void Answer(const std::string& text) {
        auto data = std::make_shared<JackpotSelectEventData>();
        data->JackpotSelectResult_N = text;
        Dispatcher::Dispatch(Reply, data);
        Frames(1);
    }
    void Award(std::optional<std::int64_t> coins) {
        auto award = std::make_shared<Svr_JackpotBonusEventData>();
        if (coins) {
            award->Svr_ChipsUpdateEventData_N = std::make_shared<Svr_ChipsUpdateEventData>();
            award->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
            award->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips = *coins;
        }
        Dispatcher::Dispatch(NetEvents::Svr_JackpotBonusCollect, award);
        Frames(1);
    }
    // The bottom bar's switches in order.
    std::vector<bool> BottomBar() const {
        std::vector<bool> switches;
        for (const auto& event : bus.events) {
            if (event.name == "BottomOpEnable")
                switches.push_back(std::dynamic_pointer_cast<BottomOpEventData>(event.data)->IsEnable);
        }
        return switches;
    }
    std::string Bowl() const {
        const auto track = bowl.BowlEffect->state().GetCurrent(0);
        return track ? track->animationName() : "";
    }
    template <class Condition>
    float Until(Condition done) {
        for (int frame = 0; frame < 2000 && !done(); ++frame) Frames(1);
        return Now();
    }

    std::shared_ptr<ProtoMessage::JoinRoomResp> room;
    std::shared_ptr<SlotMachineData> record;
    engine::GameObject* tips = nullptr;
    JackpotPickPopup* pick = nullptr;
    JackpotWonPopup* won = nullptr;
    JackpotBowlMeter bowl;
    std::shared_ptr<SpinEventData> spin;
    JackpotPickFlow flow;
    std::vector<std::int32_t> sent;
    SlotMachineController* machine = nullptr;
};

TEST_F(JackpotPickFlowTest, ASpinsPickRunsFromItsResultToTheCreditedPrize) {
    auto stored = std::make_shared<Svr_SpinEventData>();
    stored->SpinResp_N = std::make_shared<ProtoMessage::SpinResp>();
    stored->SpinResp_N->deduzeze_jackpot_result = Result({3, 1, 3, 3});
    ClientBase::Svr_SpinEventData_N = stored;
    machine->Session().OnSpinReply(stored);
    EXPECT_FALSE(flow.FromSpin(nullptr));
    EXPECT_FALSE(flow.IsPending());

    ASSERT_TRUE(flow.FromSpin(stored->SpinResp_N->deduzeze_jackpot_result));
    EXPECT_TRUE(flow.IsLineEffectJackpot);
    EXPECT_TRUE(flow.IsPending());
    EXPECT_FALSE(spin->IsShownJackpotResult);
    EXPECT_EQ(stored->SpinResp_N->deduzeze_jackpot_result, nullptr) << "taken once";
    EXPECT_EQ(spin->JackpotResultTypes, (std::vector<std::int32_t>{3, 1, 3, 3}));

    Dispatcher::Dispatch(UiEvents::SpinEnd);
    Frames(1);
    EXPECT_EQ(BottomBar(), (std::vector<bool>{false}));

    const float triggered = Now();
    flow.ResultLineJackpotEffect();
    flow.JackPotUpdate();  // finds the pick shown
    EXPECT_TRUE(spin->IsShownJackpotResult);
    RunFor(2.1f);
    ASSERT_EQ(TimesOf(SelectStart).size(), 1u);
    EXPECT_NEAR(TimesOf(SelectStart)[0] - triggered, 2.0f, 2 * tipstest::kFrame);

    // The bowl closes, waits and opens before the pick pop-up shows.
    EXPECT_EQ(Bowl(), "close1");
    const float opened = Until([this] { return pick->gameObject()->activeSelf(); });
    EXPECT_NEAR(opened - TimesOf(SelectStart)[0], 5.8f, 2 * tipstest::kFrame);
    EXPECT_EQ(pick->transform()->parent(), flow.FlowParts.FrontContainer->transform());
    EXPECT_TRUE(pick->HasPicksLeft());
    RunFor(2.05f);
    EXPECT_EQ(record->GameDatas, (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_EQ(Bowl(), "idle0");

    for (const int item : {6, 2, 3, 0}) {
        pick->SelectItem(item);
        Answer("ok");
    }
    EXPECT_EQ(sent, (std::vector<std::int32_t>{6, 2, 3, 0}));
    EXPECT_FALSE(pick->HasPicksLeft());

    Award(5000);
    RunFor(4.9f);
    EXPECT_FALSE(won->gameObject()->activeSelf());
    RunFor(0.15f);
    EXPECT_TRUE(won->gameObject()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(won->Type, 3);
    EXPECT_EQ(won->Value, 5000);
    EXPECT_TRUE(TimesOf("Svr_ChipsUpdate").empty()) << "the coins wait for the close";
    EXPECT_TRUE(flow.IsPending());

    won->JackpotValueToTar();
    RunFor(1.5f);
    ASSERT_EQ(TimesOf(JackpotWonPopup::ClosedEvent).size(), 1u);
    EXPECT_EQ(TimesOf("Svr_ChipsUpdate").size(), 1u);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(flow.IsPending());
    EXPECT_FALSE(pick->gameObject()->activeSelf());
    EXPECT_EQ(pick->transform()->parent(), tips->transform());
    EXPECT_EQ(BottomBar(), (std::vector<bool>{false, true}));

    // Something else closing later credits nothing more.
    Dispatcher::Dispatch(JackpotWonPopup::ClosedEvent);
    Frames(1);
    EXPECT_EQ(TimesOf("Svr_ChipsUpdate").size(), 1u);
}

TEST_F(JackpotPickFlowTest, AScriptedPickWithARefusedPickAndAResumeEndsInOneCreditedPrize) {
    pick->PickRules.Ready = JackpotPickPopup::ReadyRule::EveryReveal;
    const auto look = [this](int item) {
        const auto track = pick->JackpotSelectItems[static_cast<std::size_t>(item)]->Effect_N->state().GetCurrent(0);
        return track ? track->animationName() : std::string();
    };
    // The server fixes the reveal order: mini, major, mini, major, major (the prize).
    ASSERT_TRUE(flow.FromSpin(Result({3, 1, 3, 1, 1})));
    flow.ResultLineJackpotEffect();
    Until([this] { return pick->gameObject()->activeSelf(); });
    pick->SelectItem(4);
    Answer("ok");
    pick->SelectItem(0);
    Answer("ok");
    EXPECT_EQ(look(4), "open_mn");
    EXPECT_EQ(look(0), "open_ma");
    // A refused pick reveals nothing and lets the player pick again.
    pick->SelectItem(6);
    Answer("error");
    EXPECT_EQ(pick->SelectedIndex, 2);
    EXPECT_FALSE(pick->JackpotSelectItems[6]->IsSelected);
    EXPECT_TRUE(pick->IsSelectEnable);
    EXPECT_EQ(sent, (std::vector<std::int32_t>{4, 0, 6}));

    // The player leaves; the room reply on coming back holds the game with the two picks made.
    pick->gameObject()->SetActive(false);
    spin->IsGotJackpotResult = false;
    room->deduzeze_jackpot_result = Result({3, 1, 3, 1, 1}, {4, 0});
    flow.Resume();
    Frames(2);
    ASSERT_TRUE(pick->gameObject()->activeSelf());
    EXPECT_EQ(look(4), "open_mn");
    EXPECT_EQ(look(0), "open_ma");
    EXPECT_EQ(pick->SelectedIndex, 2);

    pick->SelectItem(6);
    Answer("ok");
    const float third = Now();
    EXPECT_EQ(look(6), "open_mn");
    RunFor(1.05f);
    EXPECT_EQ(look(6), "ready_mn");
    EXPECT_EQ(look(4), "ready_mn");
    EXPECT_EQ(look(0), "open_ma");
    pick->SelectItem(2);
    Answer("ok");
    RunFor(1.05f);
    EXPECT_EQ(look(2), "ready_ma");
    EXPECT_EQ(look(0), "ready_ma");
    pick->SelectItem(7);
    Answer("ok");
    const float last = Now();
    EXPECT_FALSE(pick->HasPicksLeft());
    EXPECT_EQ(pick->BonusType, 1);
    RunFor(1.25f);
    for (const int item : {0, 2, 7}) EXPECT_EQ(look(item), "win_ma") << item;
    for (const int item : {4, 6}) EXPECT_EQ(look(item), "ready_mn") << item;
    EXPECT_GT(last, third);

    // The award: the won pop-up 5 s later, the close 1.3 s after its count, then the coins and the bar, once.
    const float awarded = Now();
    Award(2500);
    const float shown = Until([this] { return won->gameObject()->activeSelf(); });
    EXPECT_NEAR(shown - awarded, JackpotPickFlow::AwardDelay, 2 * tipstest::kFrame);
    EXPECT_EQ(won->Type, 1);
    EXPECT_EQ(won->Value, 2500);
    const float reached = Until([this] { return won->JackpotValue->CurNumber == 2500; });
    RunFor(2.0f);
    ASSERT_EQ(TimesOf(JackpotWonPopup::ClosedEvent).size(), 1u);
    EXPECT_NEAR(TimesOf(JackpotWonPopup::ClosedEvent)[0] - reached, 1.3f, 3 * tipstest::kFrame);
    std::vector<std::string> order;
    for (const auto& event : bus.events) {
        if (event.name == JackpotWonPopup::ClosedEvent || event.name == "Svr_ChipsUpdate" ||
            event.name == "BottomOpEnable")
            order.push_back(event.name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{JackpotWonPopup::ClosedEvent, "Svr_ChipsUpdate", "BottomOpEnable"}));
    ASSERT_EQ(TimesOf("Svr_ChipsUpdate").size(), 1u);
    EXPECT_NEAR(TimesOf("Svr_ChipsUpdate")[0], TimesOf(JackpotWonPopup::ClosedEvent)[0], 2 * tipstest::kFrame);
    EXPECT_EQ(BottomBar(), (std::vector<bool>{true}));
    EXPECT_FALSE(flow.IsPending());
    EXPECT_FALSE(pick->gameObject()->activeSelf());
    EXPECT_EQ(sent, (std::vector<std::int32_t>{4, 0, 6, 6, 2, 7}));
}

TEST_F(JackpotPickFlowTest, APickResumedOnEntryOpensAtOnceWithItsPicksAndEmptiesTheBowlLater) {
    room->deduzeze_jackpot_result = Result({2, 2, 1, 0}, {4, 0});
    flow.Resume();
    EXPECT_EQ(room->deduzeze_jackpot_result, nullptr);
    EXPECT_TRUE(spin->IsShownJackpotResult);
    Frames(2);
    EXPECT_TRUE(pick->gameObject()->activeSelf());
    EXPECT_EQ(Bowl(), "idle1") << "no closing or opening";
    EXPECT_TRUE(pick->JackpotSelectItems[4]->IsSelected);
    EXPECT_TRUE(pick->JackpotSelectItems[0]->IsSelected);
    EXPECT_EQ(pick->SelectedIndex, 2);
    RunFor(1.9f);
    EXPECT_EQ(record->GameDatas, (std::vector<std::string>{"15", "1", "1"}));
    RunFor(0.2f);
    EXPECT_EQ(record->GameDatas, (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_FALSE(bowl.IsNoBowOpenEffect);

    // Without a result in the room reply nothing resumes.
    flow.Resume();
    Frames(1);
    EXPECT_EQ(TimesOf(SelectStart).size(), 1u);
}

TEST_F(JackpotPickFlowTest, APickWaitsForResumedFreeSpinsInSteps) {
    spin->IsFreeSpinContinue = true;
    room->already_free_spin_number = 3;
    room->deduzeze_jackpot_result = Result({0});
    bowl.IsNoBowOpenEffect = true;
    flow.Resume();
    RunFor(3.0f);
    EXPECT_FALSE(pick->gameObject()->activeSelf());
    spin->IsFreeSpinContinue = false;  // the free-spin start pop-up has closed
    const float cleared = Now();
    const float opened = Until([this] { return pick->gameObject()->activeSelf(); });
    EXPECT_LE(opened - cleared, JackpotPickFlow::ResumeCheckEvery + tipstest::kFrame);
}

TEST_F(JackpotPickFlowTest, AnAwardInFreeSpinsWithoutCoinsReleasesTheMachineAndLeavesTheBarOff) {
    spin->IsFreeSpin = true;
    ASSERT_TRUE(flow.FromSpin(Result({1})));
    flow.ResultLineJackpotEffect();
    Award(std::nullopt);
    RunFor(5.1f);
    EXPECT_TRUE(won->gameObject()->activeSelf());
    won->JackpotValueToTar();
    RunFor(1.5f);
    EXPECT_FALSE(flow.IsPending());
    EXPECT_TRUE(TimesOf("Svr_ChipsUpdate").empty());
    EXPECT_TRUE(BottomBar().empty());
}

TEST_F(JackpotPickFlowTest, APrizeWonOnASeriesLastSpinIsInTheBalanceTheSeriesEndShows) {
    // The last free spin's reply is stored with its balance; the series' end shows it again after the pick.
    auto stored = std::make_shared<Svr_SpinEventData>();
    stored->SpinResp_N = std::make_shared<ProtoMessage::SpinResp>();
    auto spinCoins = std::make_shared<Svr_ChipsUpdateEventData>();
    spinCoins->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
    spinCoins->UpdateChipsResp_N->finalChips = 1996937;
    spinCoins->UpdateChipsResp_N->changeChips = 0;
    stored->Svr_ChipsUpdateEventData_N = spinCoins;
    ClientBase::Svr_SpinEventData_N = stored;
    machine->Session().OnSpinReply(stored);
    spin->IsFreeSpin = true;
    ASSERT_TRUE(flow.FromSpin(Result({3})));
    flow.ResultLineJackpotEffect();
    auto award = std::make_shared<Svr_JackpotBonusEventData>();
    award->Svr_ChipsUpdateEventData_N = std::make_shared<Svr_ChipsUpdateEventData>();
    award->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
    award->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips = 2159;
    award->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->finalChips = 1999096;
    Dispatcher::Dispatch(NetEvents::Svr_JackpotBonusCollect, award);
    RunFor(5.1f);
    won->JackpotValueToTar();
    RunFor(1.5f);
    ASSERT_EQ(TimesOf("Svr_ChipsUpdate").size(), 1u);

    const auto& shownAtEnd = ClientBase::Svr_SpinEventData_N->Svr_ChipsUpdateEventData_N;
    ASSERT_NE(shownAtEnd, nullptr);
    EXPECT_EQ(shownAtEnd->UpdateChipsResp_N->finalChips, 1999096);
    EXPECT_EQ(shownAtEnd->UpdateChipsResp_N->changeChips, 0) << "the spin's own change";
    EXPECT_EQ(spinCoins->UpdateChipsResp_N->finalChips, 1996937) << "the reply as received stays as it was";

    // Without a stored spin update there is nothing to carry.
    ClientBase::Svr_SpinEventData_N->Svr_ChipsUpdateEventData_N = nullptr;
    ASSERT_TRUE(flow.FromSpin(Result({0})));
    flow.ResultLineJackpotEffect();
    Dispatcher::Dispatch(NetEvents::Svr_JackpotBonusCollect, award);
    RunFor(5.1f);
    won->JackpotValueToTar();
    RunFor(1.5f);
    EXPECT_EQ(TimesOf("Svr_ChipsUpdate").size(), 2u);
    EXPECT_EQ(ClientBase::Svr_SpinEventData_N->Svr_ChipsUpdateEventData_N, nullptr);
}

}  // namespace

// The last pick's prize comes as a coin update of its own. The server sends it before the answer that reveals the
// last tier, so that answer finds it in and nothing is awaited; one that has not come by then is awaited under the
// reply watchdog, and when the watchdog's lost-connection screen comes instead the pick ends without coins (the new
// login brings the server's balance) and a prize that still comes is neither shown nor paid. A connection lost
// between the prize and its won pop-up ends the pick the same way.
TEST_F(JackpotPickFlowTest, TheLastPicksPrizeIsAwaitedUnderTheWatchdogUnlessItCameFirst) {
    Watch("Svr_Send");
    Watch("Svr_Receive");
    const auto prizeNotices = [this](const char* name) {
        int count = 0;
        for (const auto& event : bus.events) {
            const auto notice = std::dynamic_pointer_cast<CommonEventData>(event.data);
            if (event.name == name && notice && notice->Name == AwaitedPush::JackpotPickPrize) ++count;
        }
        return count;
    };
    const auto playToLastAnswer = [this](bool awardFirst) {
        room->deduzeze_jackpot_result = Result({2, 2, 2});
        flow.Resume();
        Until([this] { return pick->gameObject()->activeSelf(); });
        for (const int item : {1, 4, 7}) {
            pick->SelectItem(item);
            if (item == 7 && awardFirst) Award(4000);
            Answer("ok");
        }
        EXPECT_FALSE(pick->HasPicksLeft());
    };

    // The prize before the last answer: no wait, one pop-up and one payment.
    playToLastAnswer(true);
    EXPECT_EQ(prizeNotices("Svr_Send"), 0);
    Until([this] { return won->gameObject()->activeSelf(); });
    ASSERT_TRUE(won->gameObject()->activeSelf());
    EXPECT_EQ(won->Value, 4000);
    won->JackpotValueToTar();
    Until([this] { return !flow.IsPending(); });
    EXPECT_EQ(TimesOf("Svr_ChipsUpdate").size(), 1u);
    Dispatcher::Dispatch(NetEvents::LoadingLoginLost);
    Frames(2);
    EXPECT_EQ(BottomBar(), (std::vector<bool>{true})) << "a lost connection after the pick ends nothing more";

    // The prize in, the connection lost before its won pop-up shows: the pick ends there, and the pop-up never
    // shows nor pays (the new login brings the server's balance, the prize in it).
    bus.events.clear();
    playToLastAnswer(true);
    RunFor(1.0f);
    EXPECT_FALSE(won->gameObject()->activeSelf());
    Dispatcher::Dispatch(NetEvents::LoadingLoginLost);
    Frames(2);
    RunFor(JackpotPickFlow::AwardDelay + 1.0f);
    EXPECT_FALSE(won->gameObject()->activeSelf());
    EXPECT_FALSE(flow.IsPending());
    EXPECT_FALSE(pick->gameObject()->activeSelf());
    EXPECT_TRUE(TimesOf("Svr_ChipsUpdate").empty());
    EXPECT_EQ(BottomBar(), (std::vector<bool>{true}));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // The prize lost: awaited from the last answer until the watchdog gives up.
    bus.events.clear();
    playToLastAnswer(false);
    EXPECT_EQ(prizeNotices("Svr_Send"), 1);
    RunFor(10.0f);
    EXPECT_TRUE(flow.IsPending());
    EXPECT_TRUE(pick->gameObject()->activeSelf());
    Dispatcher::Dispatch(NetEvents::LoadingLoginLost);
    Frames(2);
    EXPECT_EQ(prizeNotices("Svr_Receive"), 1);
    EXPECT_FALSE(flow.IsPending());
    EXPECT_FALSE(pick->gameObject()->activeSelf());
    EXPECT_EQ(pick->transform()->parent(), tips->transform());
    EXPECT_EQ(BottomBar(), (std::vector<bool>{true}));
    Award(4000);
    RunFor(JackpotPickFlow::AwardDelay + 1.0f);
    EXPECT_FALSE(won->gameObject()->activeSelf());
    EXPECT_TRUE(TimesOf("Svr_ChipsUpdate").empty()) << "no coins but the server's balance at the new login";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

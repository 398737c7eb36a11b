// The lobby bottom bar: the hourly steps and countdown, the inbox badge, the favourites button's lock, the
// video-bonus button, the social buttons and the buy button.

#include <gtest/gtest.h>

#include <chrono>

#include "LobbyTestSupport.h"
#include "app/payloads/BonusHourlyEventData.h"
#include "app/payloads/BonusVideoEventData.h"
#include "app/payloads/FavoMachineClickEventData.h"
#include "app/replies/Svr_BonusVideoEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/bus/CommonEventData.h"
#include "app/configrecords/VideoBonusConfig.h"
#include "app/payloads/StoreSpecialTimeLimitEventData.h"
#include "app/services/IBundleService.h"
#include "app/services/ILoginService.h"
#include "app/services/IPurchaseService.h"
#include "lobby/home/HomeScene.h"
#include "net/ClientGameSlot.h"
#include "lobby/jackpot/HomeJackpotBar.h"
#include "ui/topbar/ITopBarLobby.h"
#include "ui/topbar/ITopBarStores.h"
#include "tests/app/BusEvents.h"
#include "tests/slots/FakeRewardedVideos.h"
#include "ui/widgets/RefusalNote.h"

using namespace lobbytest;
using namespace std::chrono_literals;

namespace {

// Builds the Home scene and checks what BottomBarHome shows after its inputs change. Tests write
// the shared state the bar reads (ClientBase statics, zone, ConfigSettingModel), then call the bar
// or dispatch an event, and in most cases step frames before reading widgets. The video fixture
// adds a fake ad service and a state in which the offer stands, so that a test can break one
// condition at a time. Services installed from a test's stack or from a fixture member have to be
// uninstalled before that object dies.
class BottomBarHomeTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // The root stays inactive while Build fills it; activation and one frame come before
        // Instance is read.
        engine::GameObject* scene = engine::GameObject::Create("Home");
        scene->SetActive(false);
        HomeScene::Build(*scene);
        scene->SetActive(true);
        Frames(1);
        bar = BottomBarHome::Instance;
        // A fatal failure here ends this SetUp and keeps the test body from running, so tests use
        // bar without a null check.
        ASSERT_NE(bar, nullptr);
    }

    // Replaces the shared hourly data with a fresh object and has the bar redraw from it in the
    // same call. No frame is stepped, so whatever a test reads next is the immediate result.
    void Hourly(std::int32_t index, std::chrono::microseconds left) {
        auto hourly = std::make_shared<BonusHourlyEventData>();
        hourly->Index = index;
        hourly->TimeLeft = left;
        hourly->AmountSet = 10000;
        ClientBase::BonusHourlyEventData_N = hourly;
        bar->BonusHourlySet(true);
    }
    // Per step: -1 hidden, else its fill.
    std::vector<float> Steps() const {
        // A hidden step needs a value outside the fill range, because 0.0 already means a step
        // that is shown but empty.
        std::vector<float> steps;
        for (const auto& step : bar->StepsBH)
            steps.push_back(step->gameObject()->activeSelf() ? step->fillAmount() : -1.0f);
        return steps;
    }
    // Replaces the whole inbox with count copies of the given (type, status) pairs: {{1, 0}} with
    // 12 gives twelve messages of type 1 and status 0. Earlier messages do not carry over between
    // calls. The frame after the dispatch lets the badge update before it is read.
    static void Inbox(const std::vector<std::pair<int, int>>& typesAndStatus, int count = 1) {
        auto inbox = std::make_shared<ProtoMessage::InboxMessageResp>();
        for (int copy = 0; copy < count; ++copy) {
            for (const auto& [type, status] : typesAndStatus) {
                auto message = std::make_shared<ProtoMessage::InboxMessage>();
                message->type = type;
                message->status = status;
                message->left_time = 60000;
                inbox->messages.push_back(message);
            }
        }
        ClientBase::InboxMessageResp_N = inbox;
        Dispatcher::Dispatch("Svr_InboxCountRefresh");
        Frames(1);
    }

    BottomBarHome* bar = nullptr;
};

// A non-paying player of 3 login days with one video bonus left, a video available and playable, and a
// configuration that shows the button in the lobby from 2 login days.
class BottomBarHomeVideoTest : public BottomBarHomeTest {
protected:
    void SetUp() override {
        BottomBarHomeTest::SetUp();
        engine::GameObject::Create("Client")->AddComponent<ClientGameSlot>();
        // The slot is given the address of a fixture member, so TearDown has to take it out before
        // the fixture is destroyed.
        ServiceSlot<IRewardedVideos>::Install(&videos);
        auto config = std::make_shared<VideoBonusConfig>();
        config->MinLogindays = 2;
        config->IsShow_Home = true;
        ConfigSettingModel::instance->VideoBonusConfig = config;
        zone->login_days = 3;
        zone->vedio_bonus_left_count = 1;
        ClientBase::BonusVideoEventData_N = std::make_shared<BonusVideoEventData>();
        ClientBase::BonusVideoEventData_N->IsVideoAvailable = true;
        // The counts read in the tests cover these three events, so the watch is set before a test
        // dispatches anything.
        bus.Watch({"Svr_Send", "Svr_ChipsUpdate", "BonusVideoCollect"});
    }
    void TearDown() override {
        ServiceSlot<IRewardedVideos>::Uninstall(&videos);
        BottomBarHomeTest::TearDown();
    }
    // Both the container and the button's interactable state count, so a false result means that
    // at least one of them is off.
    bool ButtonShown() const {
        return bar->BonusVideoContainerRect->activeSelf() && bar->BonusVideoBtn->interactable;
    }
    // Has the bar weigh the offer's conditions again. Changing a field alone is not enough for the
    // tests: they read the button after this event and a frame.
    static void Evaluate() {
        Dispatcher::Dispatch("Svr_BonusVideoEnable");
        Frames(1);
    }

    FakeRewardedVideos videos;
};

}  // namespace

// The player already pays at the first evaluation, so the button has not been shown yet and stays
// off. In the table test below the same condition arrives after the button was shown, and there
// the look is kept.
TEST_F(BottomBarHomeVideoTest, APayingPlayerNeverSeesTheButton) {
    zone->is_pay_user = true;
    Evaluate();
    EXPECT_FALSE(ButtonShown());
    EXPECT_FALSE(bar->IsBonusVideoEnbale);
}

// A player for whom the video bonus is not meant (paying, too new, not in the lobby) keeps the button's look; a
// player out of bonuses or videos loses the button.
TEST_F(BottomBarHomeVideoTest, EachConditionTurnsTheOfferOffAndOnlyTheLaterOnesHideTheButton) {
    Evaluate();
    EXPECT_TRUE(ButtonShown());
    // change breaks one condition of the offered state; lookKept is what ButtonShown must return
    // afterwards.
    struct Case {
        const char* what;
        std::function<void()> change;
        bool lookKept;
    };
    // Each row breaks its condition on its own: login_days 1, for example, falls below
    // MinLogindays 2 while the other conditions still hold.
    const std::vector<Case> cases = {
        {"a paying player", [this] { zone->is_pay_user = true; }, true},
        {"too few login days", [this] { zone->login_days = 1; }, true},
        {"not shown in the lobby", [] { ConfigSettingModel::instance->VideoBonusConfig->IsShow_Home = false; }, true},
        {"no bonus left", [this] { zone->vedio_bonus_left_count = 0; }, false},
        {"no video available", [] { ClientBase::BonusVideoEventData_N->IsVideoAvailable = false; }, false},
        {"the ad not playable", [this] { videos.playable = false; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        Evaluate();
        // The look and the offer are checked apart. For a paying player the button still looks
        // available while IsBonusVideoEnbale is false, so the flag, not the button, tells whether
        // the offer stands.
        EXPECT_EQ(ButtonShown(), c.lookKept);
        EXPECT_FALSE(bar->IsBonusVideoEnbale);
        // Back to the offered state.
        zone->is_pay_user = false;
        zone->login_days = 3;
        zone->vedio_bonus_left_count = 1;
        ConfigSettingModel::instance->VideoBonusConfig->IsShow_Home = true;
        ClientBase::BonusVideoEventData_N->IsVideoAvailable = true;
        videos.playable = true;
        // The button has to be back before the next row; otherwise a row that expects it hidden
        // would pass merely because the row before had hidden it.
        Evaluate();
        EXPECT_TRUE(ButtonShown());
    }
}

TEST_F(BottomBarHomeVideoTest, AWatchedVideoIsClaimedOnceAndItsCoinsComeAfterTheFlight) {
    Evaluate();
    bar->BonusVideoBtn->Press();
    EXPECT_EQ(videos.plays, 1);
    // Pressing the button records which place started the video. The claim below depends on it, as
    // the next test shows with another place's name.
    EXPECT_EQ(ClientBase::BonusVideoEventData_N->VideoViewedPlace.value_or(""), "BottomBarHome");

    // The test sets the viewed flag itself, then sends the event that makes the bar look at it.
    ClientBase::BonusVideoEventData_N->IsVideoViewed = true;
    Dispatcher::Dispatch("Svr_BonusVideo");
    Frames(1);
    Dispatcher::Dispatch("Svr_BonusVideo");  // a repeated close report claims nothing more
    Frames(1);
    EXPECT_EQ(bus.Count("Svr_Send"), 1);

    auto chips = std::make_shared<Svr_ChipsUpdateEventData>();
    chips->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
    // The same reply object is stored in ClientBase and passed as the event's payload, so both
    // routes lead to the same chips.
    ClientBase::Svr_BonusVideoEventData_N = std::make_shared<Svr_BonusVideoEventData>();
    ClientBase::Svr_BonusVideoEventData_N->Svr_ChipsUpdateEventData_N = chips;
    // The count drops before the reply is dispatched, so the bar finds no bonus left when it
    // handles the collection.
    zone->vedio_bonus_left_count = 0;
    Dispatcher::Dispatch("Svr_BonusVideoCollect", ClientBase::Svr_BonusVideoEventData_N);
    Frames(3);
    EXPECT_EQ(bus.Count("BonusVideoCollect"), 1);
    EXPECT_EQ(bus.Count("Svr_ChipsUpdate"), 0) << "the coins wait for the flight";
    EXPECT_FALSE(ButtonShown()) << "the last bonus is used";
    // Long enough for the flight to end. BonusVideoCollect was seen within three frames, while the
    // chips update is expected only after this wait.
    Seconds(1.6f);
    ASSERT_EQ(bus.Count("Svr_ChipsUpdate"), 1);
    // chips is the object nested in the reply, so the mark the bar puts on it can be read here
    // directly.
    EXPECT_TRUE(chips->IsAmountAddEffect);
}

TEST_F(BottomBarHomeVideoTest, AVideoOfAnotherPlaceIsNotClaimedHereAndFavouritesHideTheButton) {
    ClientBase::BonusVideoEventData_N->VideoViewedPlace = std::string("BottomBar_GamePlay");
    ClientBase::BonusVideoEventData_N->IsVideoViewed = true;
    Dispatcher::Dispatch("Svr_BonusVideo");
    Frames(1);
    EXPECT_EQ(bus.Count("Svr_Send"), 0);
    // The flag must stay set: clearing it here would take the viewed video away from the place
    // that started it.
    EXPECT_TRUE(ClientBase::BonusVideoEventData_N->IsVideoViewed);

    bar->OnFavoBtn(false);
    Frames(1);
    // Favourites move the button out of view by position, not by deactivating it, so ButtonShown
    // would not reveal the change.
    EXPECT_FLOAT_EQ(bar->BonusVideoRect->anchoredPosition.y, -800.0f);
    // Outlasts the favourites button's 0.5 s lock; a second tap within it would be ignored and the
    // button would stay at -800.
    Seconds(0.6f);
    bar->OnFavoBtn(false);
    Frames(1);
    EXPECT_FLOAT_EQ(bar->BonusVideoRect->anchoredPosition.y, 0.0f);
}

namespace {

class LoginCalls : public ILoginService {
public:
    // Records the argument of each call, so the test can check both the number of logins and their
    // target.
    void Login(bool IsToGame) override { calls.push_back(IsToGame); }
    std::vector<bool> calls;
};

}  // namespace

TEST_F(BottomBarHomeTest, TheSocialButtonPromisesTheBindingBonusAndLogsInWithTheSocialAccount) {
    // The raw amount is shown with thousands separators: 250000 becomes "250,000".
    zone->facebook_binding_bonus = 250000;
    Dispatcher::Dispatch("LoginLoadingComplete");
    Frames(1);
    EXPECT_TRUE(bar->FacebookBtn->activeSelf());
    EXPECT_FALSE(bar->FacebookPageBtn->activeSelf());
    EXPECT_EQ(bar->FacebookAmountTex->text, "250,000");

    LoginCalls login;
    ServiceSlot<ILoginService>::Install(&login);
    bar->OnFacebook();
    // login lives on this test's stack, so it leaves the slot as soon as the call is made.
    ServiceSlot<ILoginService>::Uninstall(&login);
    EXPECT_TRUE(ClientBase::IsFacebookLogin);
    EXPECT_EQ(login.calls, std::vector<bool>{false}) << "back to the lobby";

    // Once a user id is set, the same event swaps the login button for the page button.
    UserModel::instance->FacebookUserId = "1000000000001";
    Dispatcher::Dispatch("LoginLoadingComplete");
    Frames(1);
    EXPECT_FALSE(bar->FacebookBtn->activeSelf());
    EXPECT_TRUE(bar->FacebookPageBtn->activeSelf());
}

namespace {

class ReadyCatalogue : public IPurchaseService {
public:
    // Starts false and is switched between two clicks, so the catalogue's state is the one thing
    // that differs between them.
    bool IsIAPIntial() const override { return ready; }
    bool ready = false;
};

class CachedPromotions : public IBundleService {
public:
    // Reports any version as cached, so the promotion is not held back by a download.
    bool IsVersionCached(const std::string&, const std::string&, std::int32_t) override { return true; }
};

}  // namespace

TEST_F(BottomBarHomeTest, BuyOpensTheRunningTimeLimitedStoreOnceTheCatalogueIsReady) {
    ReadyCatalogue catalogue;
    CachedPromotions bundles;
    // Both services are locals. The checks below are EXPECTs, which do not leave the test early,
    // so the Uninstall calls at the end are reached even when a check fails.
    ServiceSlot<IPurchaseService>::Install(&catalogue);
    ServiceSlot<IBundleService>::Install(&bundles);
    auto promotion = std::make_shared<PromoteConfig>();
    promotion->PromoteName = "StoreSpecialTimeLimit_Festival";
    promotion->PromoteVersion = 2;
    ConfigSettingModel::instance->PromotesConfig = std::make_shared<PromotesConfig>();
    ConfigSettingModel::instance->PromotesConfig->PromoteConfig.emplace(1, promotion);
    ClientBase::StoreSpecialTimeLimitEventData_N = std::make_shared<StoreSpecialTimeLimitEventData>();
    ClientBase::StoreSpecialTimeLimitEventData_N->Type = 3;
    ClientBase::StoreSpecialTimeLimitEventData_N->TimeLeft = std::chrono::seconds(30);
    ITopBarStores& stores = ServiceSlot<ITopBarStores>::Get();

    engine::Button::Click("BuyBtn");
    EXPECT_FALSE(stores.StoreSpecialTimeLimitIsShow()) << "nothing before the catalogue is ready";
    catalogue.ready = true;
    engine::Button::Click("BuyBtn");
    EXPECT_TRUE(stores.StoreSpecialTimeLimitIsShow());
    // With Type 3 the store's type is the promotion's name followed by "_Store_Normal".
    EXPECT_EQ(stores.StoreSpecialTimeLimitType(), "StoreSpecialTimeLimit_Festival_Store_Normal");
    ServiceSlot<IBundleService>::Uninstall(&bundles);
    ServiceSlot<IPurchaseService>::Uninstall(&catalogue);
}

// Index counts from zero: with index 2 waiting, steps 0 and 1 are full, step 2 is shown empty and
// steps 3 and 4 are hidden. The time left is 3909 seconds, shown as 01:05:09. Unlike the binding
// bonus, the amount has no thousands separator.
TEST_F(BottomBarHomeTest, StepTwoNotReadyShowsTwoFullStepsTheThirdEmptyAndTheWheelMarker) {
    Hourly(2, 1h + 5min + 9s);
    EXPECT_EQ(Steps(), (std::vector<float>{1.0f, 1.0f, 0.0f, -1.0f, -1.0f}));
    EXPECT_TRUE(bar->SpinStepBH->activeSelf());
    EXPECT_TRUE(bar->NotReadyBH->activeSelf());
    EXPECT_TRUE(bar->NotReadyNormalBH->activeSelf());
    EXPECT_FALSE(bar->NotReadySpinBH->activeSelf());
    EXPECT_FALSE(bar->ReadyBH->activeSelf());
    EXPECT_FALSE(bar->ReadyNormalCollectBtn->interactable);
    EXPECT_EQ(bar->TimeTexBH->text, "01:05:09");
    EXPECT_EQ(bar->AmountTexBH->text, "10000");
}

// Index 4 is the last of the five steps. With no time left the current step is full too, where a
// waiting one shows 0, and the spin button takes the place of the normal collect button.
TEST_F(BottomBarHomeTest, TheWheelStepReadyShowsFiveFullStepsTheSpinButtonAndNoMarker) {
    Hourly(4, 0us);
    EXPECT_EQ(Steps(), (std::vector<float>(5, 1.0f)));
    EXPECT_FALSE(bar->SpinStepBH->activeSelf());
    EXPECT_TRUE(bar->ReadySpinBH->activeSelf());
    EXPECT_TRUE(bar->ReadySpinBtn->interactable);
    EXPECT_FALSE(bar->ReadyNormalBH->activeSelf());
    EXPECT_FALSE(bar->ReadyNormalCollectBtn->interactable);
}

TEST_F(BottomBarHomeTest, CountdownShowsOnlyTheHoursComponentAndTurnsReadyAtZero) {
    // Whole days are dropped: 25 hours leave an hours component of 1.
    EXPECT_EQ(BottomBarHome::HourlyTimeText(std::chrono::microseconds(25h + 2min + 3s).count()), "01:02:03");
    Hourly(1, 2s);
    // The shared object is changed in place without another BonusHourlySet, so the bar has to
    // notice the zero during its own updates.
    ClientBase::BonusHourlyEventData_N->TimeLeft = 0us;  // the client's countdown has run out
    Seconds(0.2f);
    EXPECT_TRUE(bar->ReadyBH->activeSelf());
    EXPECT_TRUE(bar->ReadyNormalCollectBtn->interactable);
    Seconds(1.2f);
    // The fill is read later than the button: the ready state is expected within 0.2 s, the full
    // step 1 only after a further 1.2 s.
    EXPECT_EQ(Steps(), (std::vector<float>{1.0f, 1.0f, -1.0f, -1.0f, -1.0f}));
}

// Nine is the last count shown as a number. The dots sit 5 units higher than digits, so the offset
// must return to 0 when the count falls back from 12 to 9.
TEST_F(BottomBarHomeTest, InboxBadgeCountsUnreadMessagesAndShowsDotsFromTen) {
    Inbox({{1, 0}}, 12);
    EXPECT_TRUE(bar->InboxCountRect->activeSelf());
    EXPECT_EQ(bar->InboxCountTex->text, "...");
    EXPECT_FLOAT_EQ(bar->InboxCountTexRect->anchoredPosition.y, 5.0f);

    Inbox({{1, 0}}, 9);
    EXPECT_EQ(bar->InboxCountTex->text, "9");
    EXPECT_FLOAT_EQ(bar->InboxCountTexRect->anchoredPosition.y, 0.0f);

    // Read messages and offers without their offer do not count; the badge still shows "0".
    Inbox({{1, 1}, {4, 0}, {5, 0}});
    EXPECT_TRUE(bar->InboxCountRect->activeSelf());
    EXPECT_EQ(bar->InboxCountTex->text, "0");

    // An inbox without messages hides the badge, unlike one whose messages merely do not count.
    // This refresh also arrives through a different event.
    ClientBase::InboxMessageResp_N = std::make_shared<ProtoMessage::InboxMessageResp>();
    Dispatcher::Dispatch("Svr_InboxMessageData");
    Frames(1);
    EXPECT_FALSE(bar->InboxCountRect->activeSelf());
}

// The argument tells a return from a machine (true) from a tap (false). IsFavo goes true, stays
// true on the locked tap, then goes false on the return, which passes the lock.
TEST_F(BottomBarHomeTest, AFavouritesTapDuringTheLockIsIgnoredButAReturnFromAMachineIsNot) {
    bus.Watch("FavoMachinesClick");
    bar->OnFavoBtn(false);
    Frames(1);
    EXPECT_TRUE(BottomBarHome::IsFavo);
    bar->OnFavoBtn(false);
    Frames(1);
    EXPECT_TRUE(BottomBarHome::IsFavo) << "locked for 0.5 s";
    bar->OnFavoBtn(true);
    Frames(1);
    EXPECT_FALSE(BottomBarHome::IsFavo);
    // Two events for three calls: the ignored tap sent none.
    ASSERT_EQ(bus.Count("FavoMachinesClick"), 2);
    EXPECT_TRUE(bus.Last<FavoMachineClickEventData>("FavoMachinesClick")->IsGameBack);
    // 0.3 s is past the 0.2 s lock of a return but short of the 0.5 s lock of a tap, so the next
    // tap proves that the shorter one applied.
    Seconds(0.3f);
    bar->OnFavoBtn(false);
    EXPECT_TRUE(BottomBarHome::IsFavo) << "unlocked 0.2 s after a return";
}

TEST_F(BottomBarHomeTest, TheTopBarFindsTheTileJackpotBarsOfAType) {
    // Machines 2 and 4 run timed general jackpots of types 3 and 2.
    for (const auto& [at, type] : {std::pair<std::size_t, std::int32_t>{1, 3}, {3, 2}}) {
        // at is a zero-based position and machine codes start at 1, so positions 1 and 3 are
        // machines 2 and 4.
        zone->machine_info[at]->is_jackpot_available = true;
        zone->machine_info[at]->jackpot_type = type;
        zone->machine_info[at]->jackpot_left_time = 600'000;
    }
    // The jackpots are set before the strip is requested, so its tiles are built with them.
    SlotMachineItemManager& strip = MainStrip();
    Frames(2);
    // Machine 2's buttons are hidden far left of the centre: its bar is found all the same.
    strip.ContentRectTransform->anchoredPosition.x = -1200.0f;
    // The position was written directly, so the scroll handler is called explicitly to update
    // which tiles show their buttons.
    strip.OnScrollChanged();
    ASSERT_FALSE(Tile(2).SlotMachineBtnContainer->activeSelf());
    const ITopBarLobby& lobby = ServiceSlot<ITopBarLobby>::Get();
    const auto multi = lobby.HomeJackpotBars(3);
    ASSERT_EQ(multi.size(), 1u);
    EXPECT_EQ(multi[0]->gameObject()->GetComponent<HomeJackpotBar>()->MachineCode, 2);
    const auto three = lobby.HomeJackpotBars(2);
    ASSERT_EQ(three.size(), 1u);
    EXPECT_EQ(three[0]->gameObject()->GetComponent<HomeJackpotBar>()->MachineCode, 4);
}

namespace {

// Builds a refusal's payload: Name carries the refused command, by which the bar decides whether
// the refusal concerns it, and Args carries the server's text.
std::shared_ptr<CommonEventData> Refusal(const std::string& command, const std::string& text) {
    auto refused = std::make_shared<CommonEventData>();
    refused->Name = command;
    refused->Args = std::vector<std::string>{text};
    return refused;
}

TEST_F(BottomBarHomeTest, ARefusedHourlyClaimSaysWhyForAMomentAndGivesTheButtonBack) {
    Hourly(1, 0us);
    bar->OnBonusHourlyCollect();
    // The claim disables the button, so finding it enabled after the refusal shows that the
    // refusal gave it back.
    ASSERT_FALSE(bar->ReadyNormalCollectBtn->interactable);
    Dispatcher::Dispatch("Svr_CommandRefused", Refusal("hourlyBonus", "hourlyBonus not stored"));
    Frames(1);
    // ShownAt returns the texts recorded so far in order, so later checks compare the whole
    // history, and an unchanged list means nothing new was shown. The server's "not stored" text
    // is replaced by the note's own wording.
    EXPECT_EQ(screen.ShownAt(BottomBarHome::ShownRefusal), std::vector<std::string>{RefusalNote::StoreFullText});
    EXPECT_TRUE(bar->ReadyNormalCollectBtn->interactable) << "the claim can be tried again";
    engine::Transform* note = bar->transform()->Find("RefusalNote");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->gameObject()->activeSelf());
    Seconds(RefusalNote::ShowSeconds + 0.1f);
    EXPECT_FALSE(note->gameObject()->activeSelf());
    const std::vector<std::string> shownThenHidden = {RefusalNote::StoreFullText, "hidden"};
    EXPECT_EQ(screen.ShownAt(BottomBarHome::ShownRefusal), shownThenHidden);

    // Another command's refusal is not the bar's.
    Dispatcher::Dispatch("Svr_CommandRefused", Refusal("inboxMessageUpdate", "nothing to collect"));
    Frames(1);
    EXPECT_EQ(screen.ShownAt(BottomBarHome::ShownRefusal), shownThenHidden);

    // The hourly wheel's refusal is said by the wheel's page alone: the bar gives its step back without a note.
    Hourly(4, 0us);
    // Disabled directly, as it would be during a claim, so that the refusal has something to
    // restore.
    bar->ReadySpinBtn->interactable = false;
    Dispatcher::Dispatch("Svr_CommandRefused", Refusal("hourlyBonusSpin", "hourlyBonusSpin not stored"));
    Frames(1);
    EXPECT_TRUE(bar->ReadySpinBtn->interactable);
    EXPECT_EQ(screen.ShownAt(BottomBarHome::ShownRefusal), shownThenHidden);
    EXPECT_FALSE(note->gameObject()->activeSelf());
}

}  // namespace

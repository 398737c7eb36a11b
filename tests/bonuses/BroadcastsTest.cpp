// The broadcast list and the two tickers: how a win reads in each, which rows offer the still picture, the list's
// limit of 50 rows, the lobby ticker's pace, and the machine ticker's choice of what to show (its machine only,
// jackpots first, the player's own win late, nothing with broadcasts switched off). A broadcast whose amounts do
// not read is skipped without stalling anything.

#include "BonusesTestSupport.h"

#include <string>
#include <utility>
#include <vector>

#include "app/configrecords/SlotMachineConfig.h"
#include "app/payloads/JackpotBroadcastEventData.h"
#include "app/player/UserModel.h"
#include "app/replies/Svr_BroadcastMessageEventData.h"
#include "bonuses/broadcast/BroadcastMessageControllers.h"
#include "bonuses/broadcast/BroadcastMessageItemBe.h"
#include "bonuses/broadcast/BroadcastMessageItemManageBe.h"
#include "bonuses/broadcast/BroadcastScene.h"
#include "bonuses/broadcast/BroadcastTexts.h"
#include "bonuses/broadcast/TopBarBroadcastMessage.h"
#include "bonuses/broadcast/TopBarBroadcastMessage_R.h"
#include "bonuses/broadcast/TopBarTickers.h"
#include "platform/engine/objects/SceneManager.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "ui/topbar/TopBar.h"

using namespace bonusestest;

namespace {

// The params go by position: player name, machine name, amount won, bet, a code for the sort of
// win, and a count of free games. In the cases below the fifth is "1" for a free-games win and "2"
// for one in free spins. A list of five leaves a row's text empty, so a case about the text has to
// give all six.
std::shared_ptr<ProtoMessage::BroadcastMessage> Win(std::vector<std::string> params, int machine = 1) {
    auto message = std::make_shared<ProtoMessage::BroadcastMessage>();
    message->type = 0;
    message->machine_code = machine;
    message->params = std::move(params);
    return message;
}

// Amount and bet are fixed, so a case tells its wins apart by name and machine alone. Both amounts
// read, which means a win made here is never passed over as unreadable.
std::shared_ptr<ProtoMessage::BroadcastMessage> PlainWin(const std::string& name, int machine = 1) {
    return Win({name, "Panda", "1,250,000", "5,000", "0", "0"}, machine);
}

// What the tickers showed, in order, with the time of each.
class Shows : public engine::IScreenListener {
public:
    // The listener hears of texts from the whole scene. The filter keeps those under an object
    // named "TopBar", the name Ticker gives its root, so renaming that object would leave every
    // case with an empty record. The text is copied because a string_view does not own its
    // characters.
    void Shown(std::string_view where, std::string_view text) override {
        if (where.starts_with("TopBar/")) seen.push_back({std::string(text), engine::Time::unscaledTime()});
    }
    // The time is in seconds on the unscaled clock, the same clock the cases read for their start,
    // so the two can be subtracted.
    struct Seen {
        std::string text;
        float time;
    };
    std::vector<Seen> seen;
};

class BroadcastsTest : public BonusesTest {
protected:
    void SetUp() override {
        BonusesTest::SetUp();
        engine::ScreenListener::Install(&shows);
        // Push and PushJackpot write through these lists without a check, so each one has to
        // exist, empty, before the first push.
        ClientBase::BroadcastMessages_N.emplace();
        ClientBase::BroadcastMessages_Show.emplace();
        ClientBase::JackpotBroadcastMessages_N.emplace();
        // This is a static member, so a value left by an earlier case would carry over into this
        // one.
        TopBarBroadcastMessage_R::JackpotSelfWait = -1.0f;
    }
    void TearDown() override {
        // The listener is a member of the fixture. It is taken off first, so nothing announced
        // during the rest of the tear-down reaches it.
        engine::ScreenListener::Uninstall(&shows);
        // A case can end in the middle of a show, as the machine ticker's own-win case does about
        // 1 s into one. Its tweens are therefore ended before the base class takes its part down.
        tween::TweenManager::KillAll();
        BonusesTest::TearDown();
    }

    // The client's handling of a pushed win: kept in both lists and announced.
    static void Push(const std::shared_ptr<ProtoMessage::BroadcastMessage>& message) {
        // Both lists share the one message object. BroadcastMessages_N feeds the rows of the list
        // scene, while BroadcastMessages_Show is the queue that the tickers empty.
        ClientBase::BroadcastMessages_N->push_back(message);
        ClientBase::BroadcastMessages_Show->push_back(message);
        auto data = std::make_shared<Svr_BroadcastMessageEventData>();
        data->Svr_BroadcastMessage_N = message;
        // The dispatch comes last, so a handler that looks into the lists already finds the win
        // there.
        Dispatcher::Dispatch("BroadcastMessage", data);
    }
    // Jackpots have a queue of their own and carry their coins as a number, so no amount text can
    // fail to read. The type picks the tier word together with the machine: type 1 on machine 14
    // reads MAJOR.
    static void PushJackpot(const std::string& name, std::int64_t coins, int type, std::int64_t userId = 77) {
        auto data = std::make_shared<JackpotBroadcastEventData>();
        data->UserName = name;
        data->Jackpot = coins;
        data->Type = type;
        data->UserID = userId;
        ClientBase::JackpotBroadcastMessages_N->push_back(data);
        Dispatcher::Dispatch("JackpotBroadcastMessage", data);
    }

    // Wins that should have a row from the start must be in BroadcastMessages_N before this call;
    // later ones arrive through Push. The result is null when the scene did not open or holds no
    // list, so callers check it before use.
    static BroadcastMessageItemManageBe* OpenList() {
        engine::SceneManager::Register(BroadcastMessageControllers::SceneName, &BroadcastScene::Build);
        Root().NavigateTo(BroadcastMessageControllers::SceneName);
        Frames(2);
        auto* scene = BroadcastMessageControllers::Instance.get();
        return scene != nullptr ? scene->gameObject()->GetComponentInChildren<BroadcastMessageItemManageBe>(true)
                                : nullptr;
    }

    // The ticker of a lobby (or machine) top bar; the bar itself stays asleep.
    static void Ticker(const char* type) {
        engine::GameObject* asleep = engine::GameObject::Create("Bar");
        // The object is switched off before the component is added, so TopBar does not wake. It is
        // here to carry the Type by which a lobby ticker or a machine ticker is attached.
        asleep->SetActive(false);
        auto* bar = asleep->AddComponent<TopBar>();
        bar->Type = type;
        engine::GameObject* root = engine::GameObject::Create("TopBar");
        root->AddComponent<engine::RectTransform>();
        TopBarTickers::Shared().AttachTicker(*bar, *root);
    }

    Shows shows;
};

TEST_F(BroadcastsTest, AmountsAreCoinTextsOfTheDigitsAndTheRestReadsAsNoAmount) {
    // An empty text and no amount are different results. The empty bet of a list row below keeps
    // its win, while a text that does not read drops it. The last entry is all digits, but twenty
    // of them exceed what a 64-bit integer holds, so it gives no amount either.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"1,250,000", "1,250,000"}, {"5000", "5,000"},   {"", ""},
        {"12a", std::nullopt},      {"-", std::nullopt}, {"99999999999999999999", std::nullopt}};
    for (const auto& [text, amount] : cases) EXPECT_EQ(BroadcastTexts::Amount(text), amount) << text;
}

TEST_F(BroadcastsTest, ListRowsReadTheWinAndOfferTheStillPictureOnlyForAMachineOnTheDeviceOutsideFreeGames) {
    UserModel::Instance()->SlotMachineDataGet(1, std::string())->IsLocal = true;
    // Both machines are in the configuration, but only machine 1 is marked as local. Machine 7
    // therefore goes without the picture because it is not on the device, and not because it is
    // unknown.
    ConfigSettingModel::instance = ConfigSettingModel::Parse(
        "<ConfigSetting><SlotMachinesConfig><SlotMachineConfig Version=\"1\" /><SlotMachineConfig Version=\"7\" />"
        "</SlotMachinesConfig></ConfigSetting>",
        "test");
    // The name carries markup on purpose. Each '<' in it comes out followed by a zero-width space,
    // the bytes E2 80 8B in the expected text, so "<b>" is displayed as characters and does not
    // act as a tag.
    auto other = Win({"<b>Kofi</b>", "Zodo", "860,000", "", "0", "0"}, 7);
    ClientBase::BroadcastMessages_N = {PlainWin("Marta"), Win({"Lin", "Panda", "3,400,000", "10,000", "1", "10"}),
                                       Win({"Ines", "Panda", "1", "2", "0"}), other,
                                       Win({"Bad", "Panda", "lots", "5,000", "0", "0"})};
    BroadcastMessageItemManageBe* list = OpenList();
    ASSERT_NE(list, nullptr);
    // The win whose amount does not read has no row.
    ASSERT_EQ(list->BroadcastMessageItemBeList.size(), 4u);
    const auto row = [&](std::size_t i) { return list->BroadcastMessageItemBeList[i].get(); };
    EXPECT_EQ(row(0)->MessageTex->text,
              "<color=#D7C436FF>Marta</color> won <color=#FFFF00FF>1,250,000</color> (bet 5,000) on <Panda>");
    EXPECT_TRUE(Shown(row(0)->Btn_Detail->gameObject()));
    EXPECT_EQ(row(1)->MessageTex->text,
              "<color=#D7C436FF>Lin</color> won <color=#FFFF00FF>3,400,000</color> (bet "
              "10,000) on <Panda> <color=#FFFF00FF>10</color> Free Games");
    // This win is on machine 1 like the first, and that machine is local, so the free games alone
    // withhold the picture.
    EXPECT_FALSE(Shown(row(1)->Btn_Detail->gameObject()));
    // Five parameters: the template's text, no still picture.
    EXPECT_EQ(row(2)->MessageTex->text, "");
    EXPECT_FALSE(Shown(row(2)->Btn_Detail->gameObject()));
    // Another player's name cannot open markup; an empty bet is an empty amount; machine 7 is not on the device.
    EXPECT_EQ(row(3)->MessageTex->text,
              "<color=#D7C436FF><\xE2\x80\x8B"
              "b>Kofi<\xE2\x80\x8B/b></color> won "
              "<color=#FFFF00FF>860,000</color> (bet ) on <Zodo>");
    EXPECT_FALSE(Shown(row(3)->Btn_Detail->gameObject()));
    // Newest rows at the bottom: four rows of 64 fit the view, the content stays at 0.
    EXPECT_FLOAT_EQ(list->ContentShiftY, 0.0f);
}

TEST_F(BroadcastsTest, TheFiftyFirstRowDropsTheOldestAndTheContentSlidesToTheNewEnd) {
    // Fifty wins fill the list exactly to its limit, so the single push that follows is the one
    // that goes over it.
    for (int i = 0; i < 50; ++i) ClientBase::BroadcastMessages_N->push_back(PlainWin("P" + std::to_string(i)));
    BroadcastMessageItemManageBe* list = OpenList();
    ASSERT_EQ(list->BroadcastMessageItemBeList.size(), 50u);
    // Fifty rows of 64 make 3200 and the view is 560 high, so the content shifts by 2640 to bring
    // the last row to the bottom edge.
    EXPECT_FLOAT_EQ(list->ContentShiftY, 50 * 64.0f - 560.0f);

    Push(PlainWin("Newest"));
    Frames(3);
    ASSERT_EQ(list->BroadcastMessageItemBeList.size(), 50u);
    // P0 was the oldest row and has gone, which makes P1 the first.
    EXPECT_EQ(list->BroadcastMessageItemBeList.front()->BroadcastMessage_N->params[0], "P1");
    EXPECT_EQ(list->BroadcastMessageItemBeList.back()->BroadcastMessage_N->params[0], "Newest");
    // The new row is hidden until it pops in, 0.4 s later.
    EXPECT_FALSE(Shown(list->BroadcastMessageItemBeList.back()->gameObject()));
    Seconds(0.5f);
    EXPECT_TRUE(Shown(list->BroadcastMessageItemBeList.back()->gameObject()));
    // The count is back at fifty, so the resting position is 2640 again, the same as before the
    // push, now reached by the slide.
    EXPECT_FLOAT_EQ(list->ContentRectTransform->anchoredPosition.y, 50 * 64.0f - 560.0f);
}

TEST_F(BroadcastsTest, TheLobbyTickerShowsWinsOneAfterAnotherAndTheOwnWinThreeSecondsLate) {
    // The ticker recognises the player's own win by comparing names, so the zone reply needs a
    // user called "Me" before that win is pushed.
    ClientBase::JoinZoneResp_N->user_info = std::make_shared<ProtoMessage::UserInfo>();
    ClientBase::JoinZoneResp_N->user_info->name = "Me";
    ClientBase::BroadcastMessages_Show->push_back(PlainWin("Before"));
    Ticker(TopBar::TypeHome);
    Frames(1);
    // Wins kept before the ticker woke are not shown.
    EXPECT_TRUE(ClientBase::BroadcastMessages_Show->empty());

    const float start = engine::Time::unscaledTime();
    Push(Win({"Marta", "Panda", "lots", "5,000", "0", "0"}));
    Push(PlainWin("Kofi"));
    Push(PlainWin("Me"));
    // Two shows of 5.6 s and the 3 s wait take 14.2 s, so after 20 s the ticker has to be idle
    // again.
    Seconds(20.0f);
    ASSERT_EQ(shows.seen.size(), 2u);
    // The unreadable win is passed over at once.
    EXPECT_EQ(shows.seen[0].text, "Kofi won 1,250,000 (bet 5,000) on Panda. Congratulations!");
    // The limit of 0.2 s is nine frames, far less than a show, so the unreadable win cannot have
    // taken a turn of its own.
    EXPECT_LT(shows.seen[0].time - start, 0.2f);
    // The next show starts once the first has slid out (5.6 s), then waits 3 s more for the player's own win.
    EXPECT_NEAR(shows.seen[1].time - shows.seen[0].time, 5.6f + 3.0f, 0.15f);
    EXPECT_FALSE(TopBarBroadcastMessage::Instance->IsBroadcasting);
    // The label keeps its last text after the show and holds the colour tags. The listener was
    // given the same sentence without them, which is why the texts compared above are plain.
    EXPECT_EQ(TopBarBroadcastMessage::Instance->messageTex->text,
              "<color=#D7C436FF>Me</color> won <color=#FFFF00FF>1,250,000</color> (bet 5,000) on Panda. "
              "Congratulations!");
}

TEST_F(BroadcastsTest, ATickerHiddenDuringAShowTakesTheNextWinWhenItIsBack) {
    Ticker(TopBar::TypeHome);
    Frames(1);
    Push(PlainWin("Kofi"));
    // One second is well inside the 5.6 s show, so the ticker is hidden while it is still busy.
    Seconds(1.0f);
    ASSERT_EQ(shows.seen.size(), 1u);
    engine::GameObject* ticker = TopBarBroadcastMessage::Instance->gameObject();
    ticker->SetActive(false);
    Frames(1);
    ticker->SetActive(true);
    Push(PlainWin("Lin"));
    // The first show would have had more than 4 s to run. Lin appearing within one second proves
    // that hiding ended that show, and that the ticker does not wait for an end that never comes.
    Seconds(1.0f);
    ASSERT_EQ(shows.seen.size(), 2u);
    EXPECT_EQ(shows.seen[1].text, "Lin won 1,250,000 (bet 5,000) on Panda. Congratulations!");
}

TEST_F(BroadcastsTest, TheMachineTickerDropsOtherMachinesWinsAtOnceAndShowsJackpotsFirst) {
    ClientBase::SlotMachineConfig_N = std::make_shared<SlotMachineConfig>();
    // Version is the machine's number here: the ticker compares it with the machine_code of each
    // win, so 14 lets "Here" through and drops the wins of machine 3.
    ClientBase::SlotMachineConfig_N->Version = 14;
    Ticker(TopBar::TypeGamePlay);
    Frames(1);
    const float start = engine::Time::unscaledTime();
    for (int i = 0; i < 5; ++i) Push(PlainWin("Elsewhere", 3));
    Push(PlainWin("Here", 14));
    // The jackpot is pushed after all the wins and still has to be shown first.
    PushJackpot("Lucky", 5000000, 1);
    Seconds(15.0f);
    ASSERT_EQ(shows.seen.size(), 2u);
    EXPECT_EQ(shows.seen[0].text, "Lucky just won MAJOR JACKPOT! 5,000,000");
    EXPECT_EQ(shows.seen[1].text, "Here has just got a super win on Panda! 1,250,000 BET: 5,000");
    // Five dropped entries, two frames each at the most, after the jackpot's 5.6 s.
    EXPECT_LT(shows.seen[1].time - start, 5.6f + 5 * 2 * kFrame + 0.2f);
}

TEST_F(BroadcastsTest, TheMachineTickersDetailButtonShowsOnlyForAWinThatOffersItsStillPicture) {
    // Machine 1 is built in.
    UserModel::Instance()->SlotMachineDataGet(1, std::string());
    ConfigSettingModel::instance = ConfigSettingModel::Parse(
        "<ConfigSetting><SlotMachinesConfig><SlotMachineConfig Version=\"1\" /></SlotMachinesConfig></ConfigSetting>",
        "test");
    ClientBase::SlotMachineConfig_N = std::make_shared<SlotMachineConfig>();
    ClientBase::SlotMachineConfig_N->Version = 1;
    Ticker(TopBar::TypeGamePlay);
    Frames(1);
    struct Case {
        const char* sentence;
        std::shared_ptr<ProtoMessage::BroadcastMessage> win;
        bool offered;
    };
    // Each win is on the machine being played and has readable amounts, so the cases differ in the
    // fifth parameter: "0" and "2" offer the picture, "1" does not.
    const Case cases[] = {
        {"a win outside free games", PlainWin("Marta", 1), true},
        {"a win in free spins", Win({"Lin", "Panda", "3,400,000", "10,000", "2", "0"}, 1), true},
        {"a free-games win", Win({"Kofi", "Panda", "860,000", "2,000", "1", "10"}, 1), false},
    };
    auto* ticker = TopBarBroadcastMessage_R::Instance.get();
    ASSERT_NE(ticker, nullptr);
    for (const auto& c : cases) {
        Push(c.win);
        Seconds(1.0f);
        ASSERT_TRUE(Shown(ticker->ItemRect->gameObject())) << c.sentence;
        EXPECT_EQ(Shown(ticker->DetailBtn.get()), c.offered) << c.sentence;
        // What a tap by name finds.
        EXPECT_EQ(engine::GameObject::Find("Btn_BroadcastDetail") != nullptr, c.offered) << c.sentence;
        // With the second already waited this makes 7 s, longer than a show of 5.6 s, so the next
        // case starts on an idle ticker.
        Seconds(6.0f);
    }
}

TEST_F(BroadcastsTest, TheMachineTickerAnnouncesThePlayersOwnWinThreeSecondsLate) {
    ClientBase::JoinZoneResp_N->user_info = std::make_shared<ProtoMessage::UserInfo>();
    ClientBase::JoinZoneResp_N->user_info->name = "Me";
    ClientBase::SlotMachineConfig_N = std::make_shared<SlotMachineConfig>();
    ClientBase::SlotMachineConfig_N->Version = 14;
    Ticker(TopBar::TypeGamePlay);
    Frames(1);
    const float start = engine::Time::unscaledTime();
    Push(PlainWin("Me", 14));
    // The 3 s wait and one second of the show fit in here. Nothing was shown before, so the wait
    // applies to a first win too and not just between two shows.
    Seconds(4.0f);
    ASSERT_EQ(shows.seen.size(), 1u);
    EXPECT_NEAR(shows.seen[0].time - start, 3.0f, 0.15f);
}

TEST_F(BroadcastsTest, WithBroadcastsSwitchedOffTheMachineTickerEmptiesItsQueuesAndShowsNothing) {
    UserModel::Instance()->IsNoBroadcastMessage = true;
    ClientBase::SlotMachineConfig_N = std::make_shared<SlotMachineConfig>();
    ClientBase::SlotMachineConfig_N->Version = 14;
    Ticker(TopBar::TypeGamePlay);
    Frames(1);
    // The win belongs to the machine being played, so only the switch can be the reason that it is
    // not shown. The queues still have to be emptied, or they would grow with every push.
    Push(PlainWin("Here", 14));
    PushJackpot("Lucky", 5000000, 1);
    Seconds(8.0f);
    EXPECT_TRUE(shows.seen.empty());
    EXPECT_TRUE(ClientBase::BroadcastMessages_Show->empty());
    EXPECT_TRUE(ClientBase::JackpotBroadcastMessages_N->empty());
}

TEST_F(BroadcastsTest, JackpotTierWordsFollowTheMachine) {
    struct Case {
        int machine, type;
        const char* word;
    };
    // The same type reads differently from machine to machine: 0 is "9 DIAMOND" on 42 and "MINI"
    // on 25, and 3 is "MINI" on 60 but empty on 22. Type 4 on machine 14 gives "the", a word that
    // keeps the sentence whole without naming a tier.
    for (const Case& c : {Case{42, 5, "7 DIAMOND"}, Case{42, 0, "9 DIAMOND"}, Case{14, 4, "the"}, Case{22, 3, ""},
                          Case{60, 3, "MINI"}, Case{35, 1, "GRAND"}, Case{14, 6, ""}, Case{25, 0, "MINI"}}) {
        EXPECT_EQ(TopBarBroadcastMessage_R::TierWord(c.machine, c.type), c.word) << c.machine << "/" << c.type;
    }
}

}  // namespace

// The transcript's start-up lines: each "StartupStep" the game-server client raises on the bus becomes its line
// when the bus delivers it, in the order raised; a failed step becomes its failure line. Its screen lines: what
// the engine's screen listener hears (scenes opened and closed, pop-ups and texts reported by UI code).

#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/payloads/StartupStepEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/MainController.h"
#include "app/services/IChipsListener.h"
#include "app/services/IGuideService.h"
#include "app/services/ServiceSlot.h"
#include "bonuses/inbox/InboxControllers.h"
#include "lobby/home/BottomBarHome.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/SceneManager.h"
#include "platform/engine/objects/ScreenListener.h"
#include "protocol/ProtoMessages.h"
#include "platform/engine/ui/Text.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/scene/BottomBar.h"
#include "slots/scene/tips/JackpotLayer_Get.h"
#include "slots/scene/tips/LineRewardTip.h"
#include "slots/scene/tips/TipBigWin.h"
#include "slots/scene/tips/TopTip.h"
#include "tools/lumora/Transcript.h"
#include "ui/topbar/TopBar.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kFrame = 1.0f / 45.0f;

class TranscriptStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::GameObject::Create("Bus")->AddComponent<Dispatcher>();
        Dispatcher::Reset();
        client = engine::GameObject::Create("Client")->AddComponent<ClientGameSlot>();
        client->url = "127.0.0.1";
        client->portId = 9872;
        out = ::open_memstream(&buffer, &size);
        transcript = std::make_unique<Transcript>(out);
    }

    void TearDown() override {
        transcript.reset();
        std::fclose(out);
        std::free(buffer);
        engine::Engine::Reset();
        Dispatcher::Reset();
        ClientBase::JoinZoneResp_N.reset();
        ClientGameSlot::Instance = nullptr;
        ServiceSlot<IGuideService>::Reset();
    }

    static void Raise(std::int32_t step, std::optional<std::string> failureReason = std::nullopt) {
        auto data = std::make_shared<StartupStepEventData>();
        data->Step = step;
        data->FailureReason = std::move(failureReason);
        Dispatcher::Dispatch(NetEvents::StartupStep, data);
    }

    // The lines written so far, without their time stamps.
    std::vector<std::string> Lines() const {
        std::fflush(out);
        std::vector<std::string> lines;
        std::istringstream text(std::string(buffer, size));
        for (std::string line; std::getline(text, line);) {
            const auto stamp = line.find("] ");
            lines.push_back(stamp == std::string::npos ? line : line.substr(stamp + 2));
        }
        return lines;
    }

    ClientGameSlot* client = nullptr;
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* out = nullptr;
    std::unique_ptr<Transcript> transcript;
};

TEST_F(TranscriptStartupTest, StepsBecomeTheirLinesWhenTheBusDeliversThemInTheOrderRaised) {
    Raise(4);
    Raise(5);
    EXPECT_THAT(Lines(), IsEmpty()) << "nothing is written before the bus delivers";
    engine::Engine::Step(kFrame);
    EXPECT_THAT(Lines(), ElementsAre("connecting to 127.0.0.1:9872", "connected; encryption handshake"));
}

// A batched transcript (lumora play's) leaves its lines in the stream's buffer until a flush: the frame's end
// (the first one flushes at once), a summary or the transcript's end. None is lost or reordered.
TEST_F(TranscriptStartupTest, ABatchedTranscriptHoldsItsLinesUntilAFlushInTheOrderWritten) {
    transcript->SetBatched(true);
    transcript->Line("one");
    EXPECT_EQ(size, 0u) << "a memory stream shows what it holds once flushed";
    transcript->EndFrame();
    const std::size_t afterFrame = size;
    EXPECT_GT(afterFrame, 0u);
    transcript->Line("two");
    transcript->Summary("summed up");
    const std::size_t afterSummary = size;
    EXPECT_GT(afterSummary, afterFrame);
    transcript->Line("three");
    EXPECT_EQ(size, afterSummary);
    transcript.reset();
    EXPECT_GT(size, afterSummary);
    EXPECT_THAT(Lines(), ElementsAre("one", "two", "summed up", "three"));
}

// The reason in the player's words: the client's breadcrumb stays in its log. Once the zone was joined, a failed
// login is the session's reconnect, not its start-up.
TEST_F(TranscriptStartupTest, AFailedStepWritesItsReasonInWordsAndNotTheStep) {
    Raise(5);
    Raise(5, "OnCryptoInitErr");
    engine::Engine::Step(kFrame);
    EXPECT_THAT(Lines(), ElementsAre("connected; encryption handshake",
                                     "start-up failed: the encryption handshake with the game server failed"));
    Raise(10);
    Raise(4);
    Raise(6, "OnSfsLoginErr");
    engine::Engine::Step(kFrame);
    EXPECT_EQ(Lines().back(), "logging in again failed: the game server refused the login");
}

TEST_F(TranscriptStartupTest, TheZoneJoinIsWrittenOncePerLoginFromTheZoneRecord) {
    auto zone = std::make_shared<ProtoMessage::JoinZoneResp>();
    zone->chips = 1234567;
    zone->game_level = 12;
    ClientBase::JoinZoneResp_N = zone;
    Raise(10);
    Raise(10);  // a repeated join of the same login adds nothing
    engine::Engine::Step(kFrame);
    Raise(4);  // the next login
    Raise(10);
    engine::Engine::Step(kFrame);
    EXPECT_THAT(Lines(), ElementsAre("zone joined: 1,234,567 coins, level 12", "connecting to 127.0.0.1:9872",
                                     "zone joined: 1,234,567 coins, level 12"));
}

TEST_F(TranscriptStartupTest, TheLoginsLineComesBeforeTheLobbysFirstTextsOfItsFrameAndOnlyOnce) {
    Raise(5);
    engine::Engine::Step(kFrame);
    // The login and the lobby's first text land in one frame; the login's step is heard in the next.
    MainController::GameStep = 6;
    Raise(6);
    engine::ScreenListener::Get().Shown(BottomBarHome::ShownHourly, "step 1 of 5 in 00:00:00");
    engine::Engine::Step(kFrame);
    EXPECT_THAT(Lines(), ElementsAre("connected; encryption handshake", "logged in as player  (new player)",
                                     "hourly bonus: step 1 of 5 in 00:00:00"));
    MainController::GameStep = 0;
}

// The configuration is downloaded once: a login after a lost connection keeps it in force and fetches none.
TEST_F(TranscriptStartupTest, AConfigurationIsWrittenAsDownloadedOnlyByTheLoginThatDownloadedIt) {
    Raise(1);
    Raise(2);
    engine::Engine::Step(kFrame);
    const std::vector<std::string> first = Lines();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].rfind("fetching the configuration from ", 0), 0u) << first[0];
    EXPECT_EQ(first[1].rfind("configuration downloaded and in force; fetching the server list from ", 0), 0u)
        << first[1];
    Raise(1);  // the reconnect, with the server down: the configuration in force is the first login's
    Raise(2);
    engine::Engine::Step(kFrame);
    const std::vector<std::string> again = Lines();
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(again[2], "logging in again with the configuration downloaded before");
    EXPECT_EQ(again[3].rfind("fetching the server list from ", 0), 0u) << again[3];
}

// A quiet session writes its summaries without the clock's reading, which tells nothing there.
TEST_F(TranscriptStartupTest, AQuietSessionsSummaryCarriesNoStamp) {
    transcript->SetQuiet(true);
    transcript->Line("not written");
    transcript->Summary("summary: the end");
    std::fflush(out);
    EXPECT_EQ(std::string(buffer, size), "summary: the end\n");
}

class TranscriptScreenTest : public TranscriptStartupTest {};

// A countdown is written when its step changes, not at each of its ticks (one per game minute).
TEST_F(TranscriptScreenTest, ACountdownsTicksAreLeftOutAndANewStepIsWritten) {
    auto& screen = engine::ScreenListener::Get();
    screen.Shown(BottomBarHome::ShownHourly, "step 2 of 5 in 00:59:59");
    screen.Shown(BottomBarHome::ShownHourly, "step 2 of 5 in 00:58:59");
    screen.Shown(BottomBarHome::ShownHourly, "step 2 of 5 in 00:57:59");
    screen.Shown(BottomBarHome::ShownHourly, "step 2 ready");
    screen.Shown(BottomBarHome::ShownHourly, "step 3 of 5 in 00:59:59");
    EXPECT_THAT(Lines(), ElementsAre("hourly bonus: step 2 of 5 in 00:59:59", "hourly bonus: step 2 ready",
                                     "hourly bonus: step 3 of 5 in 00:59:59"));
}

TEST_F(TranscriptScreenTest, ScreensAreWrittenAsTheListenerHearsThem) {
    engine::SceneManager::Register("TranscriptHome", [](engine::GameObject&) {});
    transcript->Describe("TranscriptHome", "lobby");
    engine::SceneManager::LoadSceneAsync("TranscriptHome");
    engine::Engine::Step(kFrame);
    // A pop-up without a name of the player's is the screen's own object, and so is a place without a name: they
    // are written only when verbose; a named pop-up by its name.
    engine::ScreenListener::Get().Opened("RewardPop");
    engine::ScreenListener::Get().Shown("RewardPop/Amount", "1,000");
    engine::ScreenListener::Get().Closed("RewardPop");
    engine::ScreenListener::Get().Opened("ClientUpdate");
    engine::ScreenListener::Get().Closed("ClientUpdate");
    engine::SceneManager::UnloadSceneAsync("TranscriptHome");
    engine::Engine::Step(kFrame);
    EXPECT_THAT(Lines(), ElementsAre("lobby opened", "opened the update notice", "closed the update notice",
                                     "lobby closed"));
}

// A machine's own places and pop-ups are written by the lines its registry entry names, as the shared screen's are.
TEST_F(TranscriptScreenTest, AMachinesOwnPlacesAndPopUpsAreWrittenByTheLinesOfItsEntry) {
    MachineRegistry::AddBaseController(9901, "TranscriptTestMachine",
                                       {.Transcript = {.Shown = {{"TranscriptTestMachine/Meter", "meter: "}},
                                                       .Closed = {{"TranscriptTestMachinePick", "test pick closed"}}}});
    auto& screen = engine::ScreenListener::Get();
    screen.Shown("TranscriptTestMachine/Meter", "3 of 5");
    screen.Shown("TranscriptTestMachine/Meter", "hidden");  // a meter that goes shows nothing
    screen.Shown("TranscriptTestMachinePick", "pick 1 of 3");
    EXPECT_THAT(transcript->OpenPopups(), ElementsAre("TranscriptTestMachinePick"));
    screen.Closed("TranscriptTestMachinePick");
    EXPECT_THAT(transcript->OpenPopups(), IsEmpty());
    EXPECT_THAT(Lines(), ElementsAre("meter: 3 of 5", "test pick closed"));
}

TEST_F(TranscriptScreenTest, APoolJackpotsPopUpIsFollowedByThePoolLabelsTheMachineShows) {
    auto* machine = engine::GameObject::Create("Machine")->AddComponent<SlotMachineController>();
    ASSERT_EQ(LiveMachine(), machine);
    const auto label = [machine](const char* name, const char* shown) {
        auto* text = engine::GameObject::Create(name, machine->gameObject())->AddComponent<engine::Text>();
        text->text = shown;
    };
    label("JackPotMinorValue", "$1,200");
    label("Title", "not a pool");
    label("JackPotGrandValue", "$90,000");
    auto& screen = engine::ScreenListener::Get();
    screen.Shown(TipBigWin::ShownAt, "mega win 500,000");
    screen.Shown(JackpotLayer_Get::ShownAt, "jackpot 1,200");
    EXPECT_THAT(Lines(), ElementsAre("big-win pop-up: mega win 500,000", "jackpot banner: jackpot 1,200",
                                     "  pools shown: Minor $1,200, Grand $90,000"));
    engine::Object::Destroy(machine->gameObject());
}

TEST_F(TranscriptScreenTest, TheBarsCoinsLevelAndBetAreWrittenAsTheirOwnLines) {
    engine::ScreenListener::Get().Shown(TopBar::ShownCoins, "2,000,000");
    engine::ScreenListener::Get().Shown(TopBar::ShownLevel, "7");
    engine::ScreenListener::Get().Shown(BottomBar::ShownBet, "1,000");
    EXPECT_THAT(Lines(), ElementsAre("top bar coins: 2,000,000", "top bar level: 7", "bottom bar bet: 1,000"));
}

TEST_F(TranscriptScreenTest, TheTipsAndTheBigWinPopUpAreWrittenAsTheirOwnLines) {
    auto& screen = engine::ScreenListener::Get();
    screen.Shown(TopTip::ShownAt, "RAISE THE BET FOR BIGGER WINS");
    screen.Shown(LineRewardTip::ShownAt, "3 WINS 1,000");
    screen.Shown(TipBigWin::ShownAt, "mega win 500,000");
    screen.Closed(TipBigWin::ShownAt);
    EXPECT_THAT(Lines(), ElementsAre("top tip: RAISE THE BET FOR BIGGER WINS", "win line tip: 3 WINS 1,000",
                                     "big-win pop-up: mega win 500,000", "big-win pop-up closed"));
}

TEST_F(TranscriptScreenTest, TheLoadingPopupsAreWrittenWithWhatTheyShowAndTheirTextsAreNotRepeated) {
    auto& screen = engine::ScreenListener::Get();
    screen.Shown("LoginLostTip/Tittle", "CONNECTION LOST");
    screen.Opened("LoginLostTip");
    screen.Closed("LoginLostTip");
    screen.Shown("FacebookLoginTip/FacebookBonusTex", "25,000");
    screen.Opened("FacebookLoginTip");
    EXPECT_THAT(Lines(), ElementsAre("dialog \"CONNECTION LOST\" with a reconnect button",
                                     "social-login tip: connect for 25,000 coins, or \"Later\""));
}

TEST_F(TranscriptScreenTest, ASceneWhoseRootIsDestroyedIsClosedAtTheFramesEnd) {
    engine::SceneManager::Register("TranscriptPop", [](engine::GameObject&) {});
    transcript->Describe("TranscriptPop", "test page");
    engine::SceneManager::LoadSceneAsync("TranscriptPop");
    engine::Engine::Step(kFrame);
    engine::Object::Destroy(engine::SceneManager::GetSceneRoot("TranscriptPop"));
    engine::Engine::Step(kFrame);
    EXPECT_THAT(Lines(), ElementsAre("test page opened", "test page closed"));

    transcript.reset();
    engine::ScreenListener::Get().Opened("Later");  // nobody listens: nothing is written, nothing breaks
    EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(TranscriptScreenTest, WhatAPlayerWouldNotSeeIsWrittenOnlyWhenVerbose) {
    engine::SceneManager::Register(ConfigSceneModel::Transition, [](engine::GameObject&) {});
    const auto play = [this](bool verbose) {
        transcript->SetVerbose(verbose);
        auto& screen = engine::ScreenListener::Get();
        transcript->Logged(engine::LogType::Warning, "IronSource InterstitialReady");
        transcript->Logged(engine::LogType::Error, "the bundle does not open");
        screen.Shown("TopBar/WinnerChallenge", "hidden");
        screen.Shown(BottomBarHome::ShownInbox, "hidden");
        screen.Shown("SomePanel/Tex", "7");
        screen.Shown(InboxControllers::ShownBurst, "OnInboxChipCollectProcess");
        screen.Shown(BottomBarHome::ShownInbox, "3");
        engine::SceneManager::LoadSceneAsync(ConfigSceneModel::Transition);
        engine::Engine::Step(kFrame);
        engine::SceneManager::UnloadSceneAsync(ConfigSceneModel::Transition);
        engine::Engine::Step(kFrame);
    };
    play(false);
    EXPECT_THAT(Lines(), ElementsAre("error: the bundle does not open",
                                     "inbox: the gift's coins fly to the coin display", "inbox badge: 3"));
    std::fclose(out);
    std::free(buffer);
    buffer = nullptr;
    out = ::open_memstream(&buffer, &size);
    transcript = std::make_unique<Transcript>(out);
    play(true);
    EXPECT_THAT(Lines(),
                ElementsAre("warning: IronSource InterstitialReady", "error: the bundle does not open",
                            "shown TopBar/WinnerChallenge: hidden", "shown BottomBarHome/InboxCountTex: hidden",
                            "shown SomePanel/Tex: 7", "inbox: the gift's coins fly to the coin display",
                            "inbox badge: 3", "scene \"Transition\" opened", "scene \"Transition\" closed"));
}

TEST_F(TranscriptScreenTest, ADownloadIsWrittenInQuartersAndATextShownAgainIsNot) {
    auto& screen = engine::ScreenListener::Get();
    for (const char* text : {"DOWNLOADING. 0%", "DOWNLOADING.. 0%", "DOWNLOADING... 10%", "DOWNLOADING 30%",
                             "DOWNLOADING. 49%", "DOWNLOADING.. 50%", "DOWNLOADING... 99%", "complete"})
        screen.Shown("SlotMachineItem_2/Download", text);
    screen.Shown("FavoMachines/SlotMachineItem_3/Download", "failed");
    // The same tip twice is one line; the big-win pop-up shows its text again once it has closed.
    screen.Shown(LineRewardTip::ShownAt, "3 WINS 36 (line 2)");
    screen.Shown(LineRewardTip::ShownAt, "3 WINS 36 (line 2)");
    screen.Shown(TipBigWin::ShownAt, "big win 1,872");
    screen.Closed(TipBigWin::ShownAt);
    screen.Shown(TipBigWin::ShownAt, "big win 1,872");
    EXPECT_THAT(Lines(),
                ElementsAre("machine 2 downloading: 0%", "machine 2 downloading: 25%", "machine 2 downloading: 50%",
                            "machine 2 downloading: 75%", "machine 2 downloaded",
                            "the download of machine 3 (in the favourites) failed", "win line tip: 3 WINS 36 (line 2)",
                            "big-win pop-up: big win 1,872", "big-win pop-up closed", "big-win pop-up: big win 1,872"));
}

TEST_F(TranscriptScreenTest, TheGuidePopUpIsNamedByItsDialog) {
    auto& guide = ServiceSlot<IGuideService>::Get();
    const struct {
        const char* type;
        const char* params;
        const char* opened;
    } cases[] = {
        {"PurchasingGuide", "", "\"Contacting Store\" pop-up"},
        {"Bankrupt", "", "bankrupt bonus pop-up"},
        {"ClientUpdateGuide", "1#4471#A new version", "update notice"},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        guide.ShowGuide(true, c.type, c.params);
        transcript->Observe();
        guide.ShowGuide(false, "");
        transcript->Observe();
        expected.push_back(std::string(c.opened) + " opens" + (*c.params ? " (" + std::string(c.params) + ")" : ""));
        expected.push_back(std::string(c.opened) + " closed");
    }
    EXPECT_EQ(Lines(), expected);
}

TEST_F(TranscriptScreenTest, EveryChangeOfTheCoinsGetsALineNamingItsCausesUnlessItsHolderWritesIt) {
    auto& client = ServiceSlot<IChipsListener>::Get();
    client.ChipsUpdated("spin", -28, 1999972);  // the first update starts the session's coins
    client.ChipsUpdated("jackpot", 50000, 2049972);
    transcript->Observe();
    client.ChipsUpdated("dailyBonusCollect", 30000, 2079972);
    client.ChipsUpdated("inboxMessageUpdate", 25000, 2104972);
    client.ChipsUpdated("inboxMessageUpdate", 25000, 2129972);
    transcript->Observe();
    transcript->Observe();  // nothing moved
    // Held: the holder writes the line, from where the last one ended.
    transcript->HoldCoins(true);
    client.ChipsUpdated("androidOrder", 720000, 2849972);
    transcript->Observe();
    transcript->WriteCoins("  ");
    transcript->HoldCoins(false);
    // A login that finds other coins than the updates led to, a machine's own credit and its jackpot pick.
    transcript->Ledger().LoggedIn(2849000);
    client.ChipsUpdated("ridur88Dice", 1000, 2850000);
    client.ChipsUpdated("bowlJackpotSelect", 5000, 2855000);
    transcript->Observe();
    EXPECT_THAT(Lines(),
                ElementsAre("coins 2,000,000 -> 2,049,972 (jackpot +50,000)",
                            "coins 2,049,972 -> 2,129,972 (daily bonus +30,000, inbox gift +50,000)",
                            "  coins 2,129,972 -> 2,849,972 (purchase +720,000)",
                            "coins 2,849,972 -> 2,855,000 (unaccounted -972, feature win +1,000, jackpot +5,000)"));
    using Term = CoinLedger::Term;
    const CoinLedger& coins = transcript->Ledger();
    EXPECT_EQ(coins.Start(), 2000000);
    EXPECT_EQ(coins.Total(Term::Spins), -28);
    EXPECT_EQ(coins.Total(Term::Jackpots), 55000);
    EXPECT_EQ(coins.Total(Term::Bonuses), 80000);
    EXPECT_EQ(coins.Total(Term::Purchases), 720000);
    EXPECT_EQ(coins.Total(Term::Features), 1000);
    EXPECT_EQ(coins.Total(Term::Unaccounted), -972);
    EXPECT_EQ(coins.Balance(), 2855000);
}

// A jackpot's update that also pays a feature's win (a step wheel's 200 paid with the 10,039 jackpot that ends
// it) books the win as a feature win and the rest as the jackpot; a win the machine names above the update's coins
// takes them all, and a jackpot without one is all jackpot.
TEST_F(TranscriptScreenTest, AJackpotsUpdateBooksTheFeatureWinItPaysWithTheJackpotApart) {
    auto& client = ServiceSlot<IChipsListener>::Get();
    CoinLedger& coins = transcript->Ledger();
    coins.LoggedIn(2000000);
    std::int64_t featureWin = 200;
    coins.FeatureWinInJackpot = [&] { return featureWin; };
    client.ChipsUpdated("viradaJackpot", 10239, 2010239);
    transcript->WriteCoins();
    featureWin = 20000;
    client.ChipsUpdated("viradaJackpot", 10000, 2020239);
    transcript->WriteCoins();
    featureWin = 0;
    client.ChipsUpdated("viradaJackpot", 5000, 2025239);
    transcript->WriteCoins();
    EXPECT_THAT(Lines(), ElementsAre("coins 2,000,000 -> 2,010,239 (jackpot +10,039, feature win +200)",
                                     "coins 2,010,239 -> 2,020,239 (feature win +10,000)",
                                     "coins 2,020,239 -> 2,025,239 (jackpot +5,000)"));
    EXPECT_EQ(coins.Total(CoinLedger::Term::Jackpots), 15039);
    EXPECT_EQ(coins.Total(CoinLedger::Term::Features), 10200);
}

// Hostile amounts stop at the 64-bit limits: three wins of 2^62 do not wrap to a negative total.
TEST_F(TranscriptScreenTest, TheLedgersSumsStopAtTheLimitsInsteadOfWrapping) {
    auto& client = ServiceSlot<IChipsListener>::Get();
    constexpr std::int64_t kHuge = std::int64_t{1} << 62;
    const std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    transcript->Ledger().LoggedIn(0);
    client.ChipsUpdated("jackpot", kHuge, kHuge);
    client.ChipsUpdated("jackpot", kHuge, kMost);
    client.ChipsUpdated("jackpot", kHuge, kMost);
    const CoinLedger& coins = transcript->Ledger();
    EXPECT_EQ(coins.Total(CoinLedger::Term::Jackpots), kMost);
    // The balances the server claims cannot follow from the wins: the gap is the difference, not a wrapped sum.
    EXPECT_EQ(coins.Total(CoinLedger::Term::Unaccounted), -kHuge - 1);
    transcript->WriteCoins();
    EXPECT_THAT(Lines(), ElementsAre("coins 0 -> 9,223,372,036,854,775,807 (jackpot +9,223,372,036,854,775,807, "
                                     "unaccounted -4,611,686,018,427,387,905)"));
}

// A login's gap that a failed spin then explains (the server played it; its reply and coins were lost with the
// connection): the spin's part of it leaves the unaccounted total and the line for the spins' total, which the line
// leaves unnamed; the part the spin does not explain stays unaccounted, and a gap written already stays written.
TEST_F(TranscriptScreenTest, ALoginsGapThatAFailedSpinExplainsIsBookedToTheSpinsAndNotAsUnaccounted) {
    struct Case {
        const char* name;
        std::int64_t gap;  // the login's balance less the one before
        std::int64_t explained;
        bool writtenBefore;  // the login's line was written before the spin explained it
        const char* line;
        std::int64_t unaccounted;
    };
    const Case cases[] = {
        {"a lost spin that lost its bet", -100, -100, false, "coins 2,000,000 -> 1,999,900", 0},
        {"a lost spin that won above its bet", 108, 108, false, "coins 2,000,000 -> 2,000,108", 0},
        {"a part explained", 108, 8, false, "coins 2,000,000 -> 2,000,108 (unaccounted +100)", 100},
        {"written before", 108, 108, true, "coins 2,000,000 -> 2,000,108 (unaccounted +108)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoinLedger ledger;
        ledger.LoggedIn(2000000);
        ledger.LoggedIn(2000000 + c.gap);
        std::string written;
        if (c.writtenBefore) written = ledger.TakeLine();
        ledger.ExplainedBySpin(c.explained);
        if (!c.writtenBefore) written = ledger.TakeLine();
        EXPECT_EQ(written, c.line);
        EXPECT_EQ(ledger.Total(CoinLedger::Term::Unaccounted), c.unaccounted);
        EXPECT_EQ(ledger.Total(CoinLedger::Term::Spins), c.explained);
    }
}

// A machine hands its display back the bet of a spin that got no result: the server's coins did not move, and the
// ledger books nothing but counts the spin's bet handed back.
TEST_F(TranscriptScreenTest, ABetHandedBackForASpinWithoutAResultBooksNothing) {
    transcript->Ledger().LoggedIn(2000000);
    // The bet taken at the send, handed back, and a display update of another cause.
    const std::pair<std::string_view, std::int64_t> updates[] = {
        {CoinLedger::BetHandedBack, -100}, {CoinLedger::BetHandedBack, 100}, {"spin", 100}};
    for (const auto& [command, change] : updates) {
        auto update = std::make_shared<Svr_ChipsUpdateEventData>();
        update->IsToTar = true;
        update->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
        update->UpdateChipsResp_N->command = std::string(command);
        update->UpdateChipsResp_N->changeChips = change;
        update->UpdateChipsResp_N->finalChips = 2000000;
        Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, update);
    }
    engine::Engine::Step(kFrame);
    transcript->Observe();
    const CoinLedger& coins = transcript->Ledger();
    EXPECT_EQ(coins.BetsHandedBack(), 1);
    EXPECT_FALSE(coins.Pending());
    EXPECT_EQ(coins.Total(CoinLedger::Term::Unaccounted), 0);
    EXPECT_EQ(coins.Total(CoinLedger::Term::Features), 0);
    EXPECT_THAT(Lines(), IsEmpty());
}

// The coins of a panel's gift reach the display when the player collects the panel: the server's update comes
// first (the spins and the login after it hold its coins already), and the line names the gift at the collect, with
// the panel's amount. A panel never collected is booked at the session's end.
TEST_F(TranscriptScreenTest, APanelsGiftIsWrittenWhenThePlayerCollectsIt) {
    struct Case {
        const char* command;
        std::int64_t coins;
        const char* line;  // at the collect, or at the end when never collected
    };
    const Case cases[] = {
        {"freeCoins", 25000, "coins 1,999,900 -> 2,024,900 (gift code +25,000)"},
        {"facebookBindingBonus", 100000, "coins 1,999,900 -> 2,099,900 (social-login bonus +100,000)"},
        {"claimBankruptBonus", 1000, "coins 1,999,900 -> 2,000,900 (bankrupt bonus +1,000)"},
    };
    for (const Case& c : cases) {
        for (const bool collects : {true, false}) {
            SCOPED_TRACE(std::string(c.command) + (collects ? ", collected" : ", not collected"));
            TearDown();
            SetUp();
            auto& client = ServiceSlot<IChipsListener>::Get();
            CoinLedger& coins = transcript->Ledger();
            coins.LoggedIn(2000000);
            client.ChipsUpdated(c.command, c.coins, 2000000 + c.coins);
            transcript->Observe();  // the panel shows: nothing on the display yet
            client.ChipsUpdated("spin", -100, 2000000 + c.coins - 100);
            coins.LoggedIn(2000000 + c.coins - 100);  // a login in between: no gap
            transcript->Observe();
            EXPECT_EQ(coins.Balance(), 1999900);
            if (collects) {
                auto update = std::make_shared<Svr_ChipsUpdateEventData>();
                update->IsToTar = true;
                update->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
                update->UpdateChipsResp_N->command = c.command;
                update->UpdateChipsResp_N->changeChips = c.coins;
                update->UpdateChipsResp_N->finalChips = 2000000 + c.coins - 100;
                Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, update);
                engine::Engine::Step(kFrame);
                transcript->Observe();
                EXPECT_FALSE(coins.SettlePanels());
            } else {
                EXPECT_TRUE(coins.SettlePanels());
                transcript->WriteCoins();
            }
            EXPECT_THAT(Lines(), ElementsAre("coins 2,000,000 -> 1,999,900", c.line));
            EXPECT_EQ(coins.Total(CoinLedger::Term::Bonuses), c.coins);
            EXPECT_EQ(coins.Total(CoinLedger::Term::Unaccounted), 0);
            EXPECT_EQ(coins.Balance(), 1999900 + c.coins);
        }
    }
}

TEST_F(TranscriptScreenTest, UpdatesThatComeBeforeTheirSpinIsSeenWaitForItsLine) {
    auto& client = ServiceSlot<IChipsListener>::Get();
    CoinLedger& coins = transcript->Ledger();
    bool unseenSpin = false;
    coins.HoldsUpdates = [&unseenSpin] { return unseenSpin; };
    transcript->HoldCoins(true);
    client.ChipsUpdated("spin", -100, 1999900);  // the session's first spin, seen
    // The next spin's update lands before the player has seen that spin start; the line at its start holds the
    // spin before only, and nothing waiting is pending yet.
    unseenSpin = true;
    client.ChipsUpdated("spin", 36, 1999936);
    client.ChipsUpdated("levelUpBonus", 500, 2000436);
    EXPECT_EQ(coins.Balance(), 1999900);
    coins.ReleaseUnlessHeld();
    transcript->WriteCoins("  ");
    unseenSpin = false;
    coins.ReleaseUnlessHeld();
    EXPECT_EQ(coins.Balance(), 2000436);
    transcript->WriteCoins("  ");
    EXPECT_THAT(Lines(), ElementsAre("  coins 2,000,000 -> 1,999,900",
                                     "  coins 1,999,900 -> 2,000,436 (level-up bonus +500)"));
    EXPECT_EQ(coins.Total(CoinLedger::Term::Spins), -64);
    coins.HoldsUpdates = nullptr;
}

TEST_F(TranscriptScreenTest, ASpinsCoinsGoByWhatTheMachineCalledThemAsTheyCameAndItsJackpotsToTheJackpots) {
    auto& client = ServiceSlot<IChipsListener>::Get();
    CoinLedger& coins = transcript->Ledger();
    std::string cause = "bonus prize";
    bool held = true;
    coins.SpinCoinsCause = [&cause] { return cause; };
    coins.HoldsUpdates = [&held] { return held; };
    transcript->HoldCoins(true);
    // A prize's coins come as a spin's and wait; by their release the machine's reply is in and it names no prize.
    client.ChipsUpdated("spin", 1200, 2001200);
    cause.clear();
    held = false;
    coins.ReleaseUnlessHeld();
    transcript->WriteCoins("  ");
    // A spin whose win of 206,057 holds a pool of 200,557 that its own update pays.
    client.ChipsUpdated("spin", 205957, 2207157);
    coins.SpinJackpots(200557);
    transcript->WriteCoins("  ");
    EXPECT_THAT(Lines(), ElementsAre("  coins 2,000,000 -> 2,001,200 (bonus prize +1,200)",
                                     "  coins 2,001,200 -> 2,207,157 (jackpot +200,557)"));
    EXPECT_EQ(coins.Total(CoinLedger::Term::Spins), 1200 + 5400);
    EXPECT_EQ(coins.Total(CoinLedger::Term::Jackpots), 200557);
    coins.HoldsUpdates = nullptr;
    coins.SpinCoinsCause = nullptr;
}

}  // namespace

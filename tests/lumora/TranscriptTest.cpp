// The transcript's start-up lines: each "StartupStep" the game-server client raises on the bus becomes its line
// when the bus delivers it, in the order raised; a failed step becomes its failure line. Its screen lines: what
// the engine's screen listener hears (scenes opened and closed, pop-ups and texts reported by UI code).

#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/payloads/StartupStepEventData.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/SceneManager.h"
#include "platform/engine/objects/ScreenListener.h"
#include "protocol/ProtoMessages.h"
#include "slots/scene/BottomBar.h"
#include "slots/scene/LineRewardTip.h"
#include "slots/scene/TipBigWin.h"
#include "slots/scene/TopTip.h"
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
        Dispatcher::UnregisterAll();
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
        Dispatcher::UnregisterAll();
        ClientBase::JoinZoneResp_N.reset();
        ClientGameSlot::Instance = nullptr;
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

TEST_F(TranscriptStartupTest, AFailedStepWritesItsReasonAndNotTheStep) {
    Raise(5);
    Raise(5, "OnCryptoInitErr");
    engine::Engine::Step(kFrame);
    EXPECT_THAT(Lines(), ElementsAre("connected; encryption handshake", "start-up failed: OnCryptoInitErr"));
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

class TranscriptScreenTest : public TranscriptStartupTest {};

TEST_F(TranscriptScreenTest, ScreensAreWrittenAsTheListenerHearsThem) {
    engine::SceneManager::Register("TranscriptHome", [](engine::GameObject&) {});
    transcript->Describe("TranscriptHome", "lobby");
    engine::SceneManager::LoadSceneAsync("TranscriptHome");
    engine::Engine::Step(kFrame);
    engine::ScreenListener::Get().Opened("RewardPop");
    engine::ScreenListener::Get().Shown("RewardPop/Amount", "1,000");
    engine::ScreenListener::Get().Closed("RewardPop");
    engine::SceneManager::UnloadSceneAsync("TranscriptHome");
    engine::Engine::Step(kFrame);
    EXPECT_THAT(Lines(),
                ElementsAre("scene \"TranscriptHome\" opened: lobby", "opened RewardPop",
                            "shown RewardPop/Amount: 1,000", "closed RewardPop", "scene \"TranscriptHome\" closed"));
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
    engine::SceneManager::LoadSceneAsync("TranscriptPop");
    engine::Engine::Step(kFrame);
    engine::Object::Destroy(engine::SceneManager::GetSceneRoot("TranscriptPop"));
    engine::Engine::Step(kFrame);
    EXPECT_THAT(Lines(), ElementsAre("scene \"TranscriptPop\" opened", "scene \"TranscriptPop\" closed"));

    transcript.reset();
    engine::ScreenListener::Get().Opened("Later");  // nobody listens: nothing is written, nothing breaks
    EXPECT_EQ(Lines().size(), 2u);
}

}  // namespace

// The login orchestration with the application root: the guest login from the app's start to the lobby, the
// new player's way into the first machine, restarts, and the reconnect button of the lost-connection screen.

#include <gmock/gmock.h>

#include <regex>

#include "NetTestSupport.h"
#include "app/bus/EventNames.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/payloads/LoginLoadingEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/scenes/BaseSceneController.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/LoadingControllers.h"
#include "app/scenes/TransitionControllers.h"
#include "net/LoginManager.h"
#include "platform/engine/objects/SceneManager.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Camera.h"
#include "platform/engine/ui/Canvas.h"

namespace nettest {
namespace {

// Boots the application root with the login manager and steps it against the local server, from
// the first frame to the lobby or the first machine. The lobby and game scenes are bare ones with
// a canvas, a camera and this controller, because the tests ask just whether they are loaded. The
// new-user flag must be set before the boot, since it decides which way the login goes. Results
// are read from static login and loading state, from recorded bus events and from the server's
// list of received requests, so each test starts with all of these reset.
class PlainScene : public BaseSceneController {};

// Called before and after each test because these values are static: a leftover IsLogining or
// transition type would otherwise pass for a result of the next test.
void ResetLoginStatics() {
    LoginManager::IsLogining = false;
    ResetLoginScreens();
    LoadingControllers::LoadingType.clear();
    LoadingControllers::IsLoading = false;
    LoadingControllers::IsLoginLostNeedLoadingBg = false;
    LoadingControllers::IsDataSaved = false;
    TransitionControllers::TransitionType.clear();
    TransitionControllers::TransitionDelay = 0.0f;
}

class LoginFlowTest : public NetTest {
protected:
    // Events and logs from the base set-up are dropped before listening starts, so the counts of
    // loading events cover the test's own logins.
    void SetUp() override {
        NetTest::SetUp();
        events.clear();
        payloads.clear();
        logs.clear();
        ResetLoginStatics();
        MainController::RegisterScenes();
        for (const char* name : {"Home", "GamePlay"}) {
            engine::SceneManager::Register(name, [](engine::GameObject& root) {
                root.AddComponent<engine::Canvas>();
                auto* camera = engine::GameObject::Create("Camera", &root)->AddComponent<engine::Camera>();
                root.AddComponent<PlainScene>()->CurCamera = camera;
            });
        }
        Listen({EventName::LoginLoading, EventName::LoginLoadingComplete, "LoadingLoginLost"});
    }
    void TearDown() override {
        NetTest::TearDown();
        ResetLoginStatics();
    }

    // The app's first scene as the program builds it: the root, and the login next to the client.
    void Boot() {
        auto* root = engine::GameObject::Create("Main");
        MainController::BuildRoot(*root);
        root->AddComponent<LoginManager>();
        engine::Engine::Step(kFrame);  // the root starts and hands over to the login
        // Taken after the first step, so times measured from here leave out the frame in which the
        // root starts.
        bootTime = engine::Time::realtimeSinceStartupAsDouble();
    }

    // A returning player's app starts, logs in as a guest and answers the social-login tip with "later".
    void PlayerInTheLobby() {
        // A new record asks for the guide, which would lead into the first machine instead of the
        // lobby, so this has to come before the boot.
        UserModel::Instance()->NeedNewUserGuide = false;
        Boot();
        // The loading controller does not exist until its scene is up, hence the null check before
        // the tip is looked at.
        ASSERT_TRUE(StepUntil([&] {
            return LoggedIn() && LoadingControllers::Instance != nullptr &&
                   LoadingControllers::Instance->FacebookLoginTip->activeSelf();
        }));
        LoadingControllers::Instance->OnLaterBtn();
        Frames(2);
        // The loading screen must be gone before a test drops the connection, because a loss under
        // a loading screen does not bring the dialog at once.
        ASSERT_FALSE(LoadingControllers::IsLoading);
    }

    // Needs both the server's join reply and the end of the login routine, so a reply that arrives
    // while the routine still runs does not count yet.
    bool LoggedIn() const { return ClientBase::JoinZoneResp_N != nullptr && !LoginManager::IsLogining; }

    // Matches the whole entry "login". Extension commands are recorded with an "ext:" prefix and
    // are not counted.
    std::size_t ServerLogins() const {
        const auto received = server->Received();
        return static_cast<std::size_t>(std::count(received.begin(), received.end(), std::string("login")));
    }

    double bootTime = 0;
};

TEST_F(LoginFlowTest, TheAppStartsLogsInAsAGuestAndOpensTheLobby) {
    UserModel::Instance()->NeedNewUserGuide = false;  // a player past the first machine's guide
    double connectionAt = -1;
    Boot();
    EXPECT_TRUE(LoginManager::IsLogining);
    EXPECT_EQ(UserModel::Instance()->LaunchCount, 1);
    // The condition runs again and again while stepping, so it also notes the first moment at
    // which the game step reaches 1. The start value of -1 marks that moment as not yet seen.
    ASSERT_TRUE(StepUntil([&] {
        if (connectionAt < 0 && MainController::GameStep >= 1)
            connectionAt = engine::Time::realtimeSinceStartupAsDouble();
        return LoggedIn() && engine::SceneManager::IsLoaded("Home");
    }));
    // Six frames of the guest routine, then 0.4 s and three frames of the connect sequence.
    EXPECT_GE(connectionAt - bootTime, 0.4 + 8 * kFrame);
    EXPECT_TRUE(engine::SceneManager::IsLoaded("Loading"));
    EXPECT_EQ(Count(EventName::LoginLoading), 1u);
    EXPECT_EQ(Count(EventName::LoginLoadingComplete), 1u);
    EXPECT_EQ(MainController::GameStep, 10);
    EXPECT_FALSE(UserModel::Instance()->UserID.value_or("").empty());
    EXPECT_EQ(LoadingControllers::LoadingType, LoadingControllers::LoadingLogin);
    EXPECT_EQ(ServerLogins(), 1u);
}

// The configuration counts as downloaded here, so an attempt's start-up runs straight on to the server list; that
// routine must end with its attempt too, or the old one connects (and leaves breadcrumbs) beside the new one.
TEST_F(LoginFlowTest, TwoQuickLoginCallsLeaveOneAttempt) {
    // The second call comes once before the first attempt connects and once while it is
    // connecting, since different routines have to be stopped in the two cases.
    struct Case {
        const char* name;
        std::function<bool()> secondCallWhen;
    };
    for (const auto& c :
         std::vector<Case>{{"in the next frame", [] { return true; }},
                           {"once the first attempt is connecting", [] { return MainController::GameStep >= 1; }}}) {
        TearDown();
        SetUp();
        Boot();
        ASSERT_TRUE(StepUntil(c.secondCallWhen)) << c.name;
        LoginManager::Instance->Login(false);
        ASSERT_TRUE(StepUntil([&] { return LoggedIn(); })) << c.name;
        // Another second of frames gives an abandoned attempt time to connect or log in, which the
        // counts below would then show.
        Frames(45);
        ASSERT_TRUE(StepUntil([&] { return server->OnlinePlayers() == 1; })) << c.name;
        EXPECT_EQ(Count(EventName::LoginLoadingComplete), 1u) << c.name;
        // A second registered player would mean that both attempts had created a guest.
        EXPECT_EQ(server->Players().Count(), 1u) << c.name;
        EXPECT_EQ(ServerLogins(), 1u) << c.name;
        // The breadcrumbs must open with one step 1 entry directly followed by step 2:
        // "[1-a][2-b]" passes, while "[1-a][1-b][2-c]" fails because the old attempt left its own
        // entry.
        EXPECT_TRUE(std::regex_search(MainController::GameStepMsg, std::regex(R"(^\[1-[^\]]*\]\[2-)")))
            << c.name << ": " << MainController::GameStepMsg;
        // Two step 4 entries anywhere, as in "[4-a][2-b][4-c]", show that both attempts got that
        // far.
        EXPECT_EQ(std::regex_search(MainController::GameStepMsg, std::regex(R"(\[4-.*\[4-)")), false)
            << c.name << ": " << MainController::GameStepMsg;
    }
}

TEST_F(LoginFlowTest, TheReconnectButtonLogsInAgainOnAFreshSocketClient) {
    ASSERT_NO_FATAL_FAILURE(PlayerInTheLobby());
    // Kept from before the drop, to address the connection and to check later that the same player
    // came back and not a new guest.
    const std::string id = UserModel::Instance()->UserID.value_or("");

    ASSERT_NO_FATAL_FAILURE(DropConnection(id));
    ASSERT_TRUE(StepUntil([&] { return Count("LoadingLoginLost") == 1; }));
    Frames(2);
    ASSERT_NE(LoadingControllers::Instance, nullptr);
    EXPECT_TRUE(LoadingControllers::Instance->LoginLostTip->activeSelf());
    EXPECT_EQ(LoadingControllers::Instance->LoginLostTittle->text, LoadingControllers::LoginLostTittle_1);

    LoadingControllers::Instance->OnReConnectBtn();
    // Checked without stepping a frame: the button itself clears the old join reply. Otherwise the
    // wait below could be satisfied by the previous login.
    EXPECT_EQ(ClientBase::JoinZoneResp_N, nullptr);
    EXPECT_TRUE(LoginManager::IsLogining);
    ASSERT_TRUE(StepUntil([&] { return LoggedIn(); }));
    EXPECT_EQ(UserModel::Instance()->UserID, id);
    EXPECT_EQ(ServerLogins(), 2u);
    EXPECT_EQ(Count(EventName::LoginLoadingComplete), 2u);
    // The dropped session must not stay online beside the new one.
    ASSERT_TRUE(StepUntil([&] { return server->OnlinePlayers() == 1; }));
}

TEST_F(LoginFlowTest, AConnectionKilledWithASpinOutstandingGivesOneDialogAndOneLoginAgain) {
    ASSERT_NO_FATAL_FAILURE(PlayerInTheLobby());
    const std::string id = UserModel::Instance()->UserID.value_or("");

    // A spin the server never answers, and then the connection goes.
    server->Script().Queue("spin", {gameserver::ScriptStep::Fault(gameserver::ScriptStep::Kind::Silence)});
    auto bet = std::make_shared<BetEventData>();
    bet->Bet = 100;
    bet->Line = 20;
    client->Spin(bet, std::make_shared<SpinEventData>());
    // The connection may go only after the server has the spin; dropped earlier, the command might
    // never have left the client.
    ASSERT_TRUE(StepUntil([&] {
        const auto received = server->Received();
        return std::find(received.begin(), received.end(), std::string("ext:spin")) != received.end();
    }));
    Frames(2);
    // The spin is now awaited by name, so no other reply can end the wait for it.
    ASSERT_EQ(client->CMD_NeedReceiveList, std::vector<std::string>{"spin"});
    ASSERT_NO_FATAL_FAILURE(DropConnection(id));
    // Both the loss and the unanswered spin could ask for the dialog, yet it must come once.
    ASSERT_TRUE(StepUntil([&] { return Count("LoadingLoginLost") == 1; }));
    Frames(2);

    LoadingControllers::Instance->OnReConnectBtn();
    ASSERT_TRUE(StepUntil([&] { return LoggedIn(); }));
    Frames(2);
    // The answer to the old spin will never come. If its name survived the new login, the watchdog
    // would stay armed and bring the dialog back on a healthy connection.
    EXPECT_TRUE(client->CMD_NeedReceiveList.empty());
    EXPECT_FALSE(client->IsConnectLostDetect);
    // Two minutes of play time on the new connection: the dialog does not come back.
    Frames(45 * 120);
    // Those 5400 frames cover the 15 second watchdog many times over and reach the 120 second
    // heartbeat as well.
    EXPECT_EQ(Count("LoadingLoginLost"), 1u);
    EXPECT_EQ(ServerLogins(), 2u);
    EXPECT_EQ(Count(EventName::LoginLoadingComplete), 2u);
}

TEST_F(LoginFlowTest, ANewPlayerGoesStraightIntoTheFirstMachine) {
    ASSERT_TRUE(UserModel::Instance()->NeedNewUserGuide);  // a new record asks for the guide
    Boot();
    // Read right after the boot's single step, so the machine is already chosen while the login is
    // still under way.
    const auto GameStart = ServiceSlot<IGameScreen>::Get().GameStart();
    ASSERT_TRUE(GameStart);
    EXPECT_EQ(GameStart->GameRommId, 1);
    EXPECT_EQ(GameStart->GameRommCode, 1);
    EXPECT_EQ(GameStart->SlotMachineBundleName, "slotmachine_1");
    EXPECT_EQ(GameStart->SlotMachineBundleVersion, 1);
    EXPECT_EQ(GameStart->SlotMachineAssetName, "SlotMachine_1");
    EXPECT_EQ(ServiceSlot<ILobbyService>::Get().SlotMachineDownloadServer_Play(), 1);
    EXPECT_TRUE(ServiceSlot<ILobbyService>::Get().LumoraEvent_IsShow_NewSlot());
    EXPECT_EQ(ClientBase::CurrentRoom_RoomCode, 1);
    // The room name and the machine data's name below differ in their first letter's case, and
    // both comparisons are case-sensitive.
    EXPECT_EQ(ClientBase::CurrentRoom_RoomName, "Roverad");
    ASSERT_TRUE(ClientBase::SlotMachineData_N);
    EXPECT_EQ(ClientBase::SlotMachineData_N->Name, "roverad");
    EXPECT_EQ(LoadingControllers::LoadingType, LoadingControllers::LoadingEnterGame);
    EXPECT_EQ(TransitionControllers::TransitionType, ConfigSceneModel::GamePlay);
    Frames(1);
    // The event is queued during the boot step or just after, so its payload can be read only once
    // the frame above has delivered it.
    const auto loading = PayloadOf<LoginLoadingEventData>(EventName::LoginLoading);
    ASSERT_TRUE(loading);
    EXPECT_TRUE(loading->IsToGame);
    ASSERT_TRUE(StepUntil([&] { return LoggedIn() && engine::SceneManager::IsLoaded("GamePlay"); }));
    // The lobby must not be loaded on the way, not even behind the game scene.
    EXPECT_FALSE(engine::SceneManager::IsLoaded("Home"));
}

}  // namespace
}  // namespace nettest

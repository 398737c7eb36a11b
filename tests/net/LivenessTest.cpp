// Connection liveness: the heartbeat, the reply watchdog with its 15, 20 and 30 second cases, and the socket
// client's reconnection and lost-connection events.

#include <gmock/gmock.h>

#include "NetTestSupport.h"
#include "app/scenes/LoadingControllers.h"
#include "platform/engine/time/Time.h"
#include "platform/realtime/EventType.h"

namespace nettest {
namespace {

// Runs the client's reply timer, heartbeat and loss handling frame by frame on the engine's
// virtual clock. Some tests put send and receive notices straight on the bus, others log in as a
// guest and use the local server. Bus events are queued until a later frame, which is why a step
// or a few frames stand between a notice and the checks on it. The recorded events show when the
// lost-connection screen was asked for, while the client's fields and the static loading state
// show what it left behind.
class LivenessTest : public NetTest {
protected:
    // The base set-up runs first, and whatever it recorded is then dropped, so each test counts
    // events and log lines from zero.
    void SetUp() override {
        NetTest::SetUp();
        events.clear();
        payloads.clear();
        logs.clear();
        Listen({"LoadingLoginLost", "Svr_Receive"});
    }
    // These loading fields are static and outlive the fixture. IsLoading left at true would make a
    // later test handle a loss as if a loading screen were up.
    void TearDown() override {
        NetTest::TearDown();
        LoadingControllers::IsLoading = false;
        LoadingControllers::LoadingType.clear();
        LoadingControllers::IsLoginLostNeedLoadingBg = false;
    }

    static std::shared_ptr<CommonEventData> Named(const std::string& name) {
        auto data = std::make_shared<CommonEventData>();
        data->Name = name;
        return data;
    }

    // Steps frames until the lost-connection screen is asked for; the virtual seconds that took.
    double SecondsUntilLost(double limit = 40.0) {
        // Count covers the whole test, so a loss already recorded gives a result of zero. If none
        // comes, the loop ends at the limit, and a result of about 40 means the screen was not
        // asked for.
        const double start = engine::Time::realtimeSinceStartupAsDouble();
        while (Count("LoadingLoginLost") == 0 && engine::Time::realtimeSinceStartupAsDouble() - start < limit) {
            engine::Engine::Step(kFrame);
        }
        return engine::Time::realtimeSinceStartupAsDouble() - start;
    }

    // Reads the client's log rather than the server's record, so a heartbeat counts in the frame
    // that sends it, without waiting for its arrival.
    std::size_t Heartbeats() const {
        return static_cast<std::size_t>(std::count_if(logs.begin(), logs.end(), [](const std::string& l) {
            return l.find("heartbeat ExtensionRequest") != std::string::npos;
        }));
    }
};

TEST_F(LivenessTest, TheWatchdogShowsTheLostScreenAfterItsTime) {
    // 15 s after a command; a longer time set directly stays: 20 s entering a machine, 30 s in social login.
    struct Case {
        float preset;
        double seconds;
    };
    // A preset of 0 is raised to 15 by the send notice, while 20, 25 and 30 are already longer and
    // stay. The 25 shows that the preset itself counts, not just the two named cases.
    for (const auto& c : std::vector<Case>{{0.0f, 15.0}, {20.0f, 20.0}, {30.0f, 30.0}, {25.0f, 25.0}}) {
        // The fixture is already set up when the body starts, so each round tears it down first.
        // The last round is left for the framework to tear down.
        TearDown();
        SetUp();
        client->ConnectLostDelay = c.preset;
        Dispatcher::Dispatch("Svr_Send");
        engine::Engine::Step(kFrame);  // the bus delivers the notice
        const double took = SecondsUntilLost();
        // The timer can fire only on a frame, so the result may be off by a frame or two.
        EXPECT_NEAR(took, c.seconds, 2.5 * kFrame) << c.preset;
        EXPECT_EQ(LoadingControllers::LoadingType, LoadingControllers::LoadingLoginLost);
        EXPECT_TRUE(LoadingControllers::IsLoading);
        EXPECT_FALSE(LoadingControllers::IsLoginLostNeedLoadingBg);
        // Still armed, silent while the screen is up, and ready at 15 s again.
        EXPECT_TRUE(client->IsConnectLostDetect);
        EXPECT_FLOAT_EQ(client->ConnectLostDelay, ClientBase::ConnectLostDelaySet);
        Frames(45 * 20);
        // The 900 frames are 20 seconds, longer than the 15 the timer is back at, so a repeated
        // request would have shown up here.
        EXPECT_EQ(Count("LoadingLoginLost"), 1u);
    }
}

TEST_F(LivenessTest, ASilentServerGivesTheLostScreenFifteenSecondsAfterACommand) {
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    // The login is followed by a heartbeat, which is itself a command awaiting a reply. Letting
    // its answer arrive first leaves the watchdog disarmed, so the 15 seconds measured below
    // belong to the profile request.
    ASSERT_TRUE(StepUntil([&] { return !game->Named("heartbeat").empty(); }));
    Frames(10);
    ASSERT_FALSE(client->IsConnectLostDetect);
    server->Script().Queue("getUserProfile", {gameserver::ScriptStep::Fault(gameserver::ScriptStep::Kind::Silence)});
    client->UInfo_Get();
    // Delivers the send notice, which is what arms the watchdog.
    Frames(1);
    ASSERT_TRUE(client->IsConnectLostDetect);
    EXPECT_NEAR(SecondsUntilLost(), 15.0, 2.5 * kFrame);
    EXPECT_EQ(LoadingControllers::LoadingType, LoadingControllers::LoadingLoginLost);
}

TEST_F(LivenessTest, OnlyTheAnswerToTheNamedCommandDisarms) {
    Dispatcher::Dispatch("Svr_Send", Named("spin"));
    // The same name sent twice is kept once in the list, so a single answer further down is enough
    // to empty it.
    Dispatcher::Dispatch("Svr_Send", Named("spin"));
    Frames(2);
    EXPECT_THAT(client->CMD_NeedReceiveList, ::testing::ElementsAre("spin"));
    // Without a payload the notice names no command, so it must leave the wait for "spin" in
    // place.
    Dispatcher::Dispatch("Svr_Receive");  // another reply
    Frames(3);
    EXPECT_TRUE(client->IsConnectLostDetect);
    Dispatcher::Dispatch("Svr_Receive", Named("spin"));
    Frames(3);
    EXPECT_FALSE(client->IsConnectLostDetect);
    EXPECT_TRUE(client->CMD_NeedReceiveList.empty());
    EXPECT_FLOAT_EQ(client->ConnectLostDelay, ClientBase::ConnectLostDelaySet);
    Frames(45 * 20);
    // After 20 seconds a watchdog that was still armed would have fired.
    EXPECT_EQ(Count("LoadingLoginLost"), 0u);
}

TEST_F(LivenessTest, AReplyTakenJustBeforeALossUnderALoadingScreenLeavesTheLossArmed) {
    // A reply and the loss come in one frame: the bus hands the reply on after the loss was handled.
    LoadingControllers::IsLoading = true;
    Dispatcher::Dispatch("Svr_Receive");
    realtime::Event lost{std::string(realtime::EventType::ConnectionLost)};
    lost.Set("reason", std::string("drop"));
    // Called directly, so the loss is handled at once while the reply above still waits in the
    // queue. If that older reply disarmed the watchdog, no dialog would ever follow.
    client->OnConnection_Lost(lost);
    Frames(3);
    EXPECT_TRUE(client->IsConnectLostDetect);
    // The wide tolerance covers the three frames that passed between the loss and the start of
    // this measurement.
    EXPECT_NEAR(SecondsUntilLost(), ClientBase::ConnectLostDelaySet, 0.5);
    EXPECT_EQ(LoadingControllers::LoadingType, LoadingControllers::LoadingLoginLost);
    EXPECT_TRUE(LoadingControllers::IsLoginLostNeedLoadingBg);
}

TEST_F(LivenessTest, ALoadingScreenThatIsUpKeepsItsBackgroundBehindTheDialog) {
    LoadingControllers::IsLoading = true;
    LoadingControllers::LoadingType = LoadingControllers::LoadingLogin;
    Dispatcher::Dispatch("Svr_Send");
    Frames(1);
    // The time is not of interest here; the call just runs on until the screen is asked for.
    SecondsUntilLost();
    EXPECT_TRUE(LoadingControllers::IsLoginLostNeedLoadingBg);
    EXPECT_EQ(LoadingControllers::LoadingType, LoadingControllers::LoadingLoginLost);
}

TEST_F(LivenessTest, TheHeartbeatLeavesOnTheFirstLoggedInFrameAndThenEvery120Seconds) {
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    ASSERT_TRUE(StepUntil([&] { return Heartbeats() == 1; }));
    // Virtual time only from here: nothing else is sent, so no reply is awaited.
    const double first = engine::Time::realtimeSinceStartupAsDouble();
    while (engine::Time::realtimeSinceStartupAsDouble() - first < 119.8) engine::Engine::Step(kFrame);
    EXPECT_EQ(Heartbeats(), 1u);
    while (engine::Time::realtimeSinceStartupAsDouble() - first < 120.2) engine::Engine::Step(kFrame);
    // With one heartbeat at 119.8 seconds and two at 120.2, the interval is pinned to within 0.2
    // seconds of 120.
    EXPECT_EQ(Heartbeats(), 2u);
    EXPECT_TRUE(StepUntil([&] { return game->Named("heartbeat").size() == 2; }));

    // Strictly above 120.
    client->KeepConnectionDelay = 119.99f;
    // 119.99 plus 0.02 is 120.01, so this single step passes the limit.
    engine::Engine::Step(0.02f);
    EXPECT_EQ(Heartbeats(), 3u);
}

TEST_F(LivenessTest, AReconnectionAttemptHoldsTheLoggedInFlagFor30Seconds) {
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    ASSERT_TRUE(client->IsConnectedLogined);
    // The handler is called without dropping the socket, so the connection still works and the
    // command sent after the resumption can reach the server.
    client->OnConnection_Retry(realtime::Event(std::string(realtime::EventType::ConnectionRetry)));
    EXPECT_TRUE(client->isRetry);
    EXPECT_FALSE(client->isResume);
    EXPECT_DOUBLE_EQ(client->RetryDelay, ClientBase::RetryDelayDef);
    const double start = engine::Time::realtimeSinceStartupAsDouble();
    while (engine::Time::realtimeSinceStartupAsDouble() - start < 29.5) engine::Engine::Step(kFrame);
    // Checks at 29.5 and 30.5 seconds bracket the 30 second hold.
    EXPECT_TRUE(client->IsConnectedLogined);
    while (engine::Time::realtimeSinceStartupAsDouble() - start < 30.5) engine::Engine::Step(kFrame);
    EXPECT_FALSE(client->IsConnectedLogined);
    // Commands are held back meanwhile.
    client->UInfo_Get();
    client->OnConnection_Resume(realtime::Event(std::string(realtime::EventType::ConnectionResume)));
    // The flag is back as soon as the handler returns. The check after the next frame makes sure
    // that the expired retry time does not clear it again.
    EXPECT_TRUE(client->IsConnectedLogined);
    Frames(1);
    EXPECT_TRUE(client->IsConnectedLogined);
    client->UInfo_Get();
    ASSERT_TRUE(StepUntil([&] { return !game->Named("getUserProfile").empty(); }));
    Frames(10);
    // Exactly one arrival means that the request made during the outage was discarded, not kept
    // and sent later. The ten frames give a late one time to arrive.
    EXPECT_EQ(game->Named("getUserProfile").size(), 1u);
}

TEST_F(LivenessTest, ALostConnectionShowsTheScreenUnlessItWasTheClientsOwnOrALoadingIsUp) {
    struct Case {
        const char* name;
        bool loadingUp;
        bool manual;
        bool shown;
    };
    for (const auto& c : std::vector<Case>{{"dropped while playing", false, false, true},
                                           {"dropped while a loading is up", true, false, false},
                                           {"the client's own disconnect", false, true, false}}) {
        TearDown();
        SetUp();
        ASSERT_NO_FATAL_FAILURE(GuestLogin());
        LoadingControllers::IsLoading = c.loadingUp;
        if (c.manual) {
            client->Unconnection();
        } else {
            ASSERT_NO_FATAL_FAILURE(DropConnection(UserModel::Instance()->UserID.value_or(""))) << c.name;
        }
        // Waiting for both to be false excludes a socket that is still trying to connect.
        ASSERT_TRUE(StepUntil([&] {
            return !client->SocketClient->IsConnected() && !client->SocketClient->IsConnecting();
        })) << c.name;
        Frames(3);
        EXPECT_EQ(Count("LoadingLoginLost"), c.shown ? 1u : 0u) << c.name;
        EXPECT_FALSE(client->isRetry) << c.name;
        if (c.shown) {
            EXPECT_EQ(LoadingControllers::LoadingType, LoadingControllers::LoadingLoginLost);
            EXPECT_FALSE(LoadingControllers::IsLoginLostNeedLoadingBg);
        }
        // Under a loading screen the loss is not hidden for good: the watchdog shows it over the loading
        // background once its time has passed without a reply.
        EXPECT_EQ(client->IsConnectLostDetect, c.loadingUp) << c.name;
        if (c.loadingUp) {
            // Counted from the lost event, a few frames before this point.
            const double took = SecondsUntilLost();
            // The countdown began at the loss, before this measurement, so the time left is a
            // little under 15 seconds: above 14.5 and at most 15.
            EXPECT_GT(took, ClientBase::ConnectLostDelaySet - 0.5) << c.name;
            EXPECT_LE(took, ClientBase::ConnectLostDelaySet) << c.name;
            EXPECT_EQ(LoadingControllers::LoadingType, LoadingControllers::LoadingLoginLost) << c.name;
            EXPECT_TRUE(LoadingControllers::IsLoginLostNeedLoadingBg) << c.name;
        }
    }
}

}  // namespace
}  // namespace nettest

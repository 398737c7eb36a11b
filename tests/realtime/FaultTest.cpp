/*
 * Checks how the client behaves when the server stays silent, delays, drops the connection, sends
 * bad or oversized frames or logs the player out. Server, settings, client and recorder are shared
 * through the fixture, and the server runs without a game handler, so the answers to test commands
 * are queued on its script. A test adjusts the settings first, then logs in, queues the steps for
 * a command and sends that command. The events recorded while pumping, together with the client's
 * state, show whether the session survived, was restored or was lost.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "platform/engine/core/Log.h"
#include "tests/realtime/Loopback.h"

using gameserver::ScriptStep;
using loopback::PumpUntil;
using loopback::Recorder;
using realtime::Client;
using realtime::EventType;
using realtime::Request;

namespace {

class FaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<gameserver::GameServer>(loopback::Options());
        server->Start();
        settings = loopback::Settings(*server);
    }

    // Uses the settings as they are at the time of the call, so changes to them have to be made
    // first.
    void LogIn() {
        events.Attach(client);
        const auto* login = loopback::ConnectAndLogin(client, events, settings, "", "");
        ASSERT_NE(login, nullptr) << "the loopback connection, handshake or login did not complete";
        ASSERT_EQ(login->Type(), EventType::Login);
    }

    // Sends a command the server answers at once ("ping" is scripted here), and waits for that answer.
    bool RoundTrip() {
        // Counted before sending, so a pong from an earlier round trip cannot satisfy the wait.
        const auto before = CountPongs();
        server->Script().Queue("ping", {ScriptStep::Bare("pong")});
        client.Send(Request::Extension("ping", nullptr));
        return PumpUntil(client, [&] { return CountPongs() > before; });
    }

    // Goes through the recorded events by their "cmd" rather than by type, so other scripted
    // answers do not count as pongs.
    std::size_t CountPongs() {
        std::size_t n = 0;
        for (const auto& e : events.events) n += e.GetString("cmd") == "pong" ? 1 : 0;
        return n;
    }

    // Members are destroyed in reverse order, so the client goes before the server it is connected
    // to.
    std::unique_ptr<gameserver::GameServer> server;
    realtime::ConnectionSettings settings;
    Client client;
    Recorder events;
};

}  // namespace

TEST_F(FaultTest, SilenceLeavesTheConnectionUsable) {
    ASSERT_NO_FATAL_FAILURE(LogIn());
    server->Script().Queue("quiet", {ScriptStep::Fault(ScriptStep::Kind::Silence)});
    client.Send(Request::Extension("quiet", nullptr));
    ASSERT_TRUE(RoundTrip());
    // The one response is the pong of the round trip; the silent command produced none.
    EXPECT_EQ(events.Count(EventType::ExtensionResponse), 1u);
    EXPECT_TRUE(client.IsConnected());
}

TEST_F(FaultTest, DelayedStepsArriveInOrder) {
    ASSERT_NO_FATAL_FAILURE(LogIn());
    // Equal delays, so neither answer is due sooner because of a shorter one.
    server->Script().Queue("slow", {ScriptStep::Bare("first", 0.05), ScriptStep::Bare("second", 0.05)});
    client.Send(Request::Extension("slow", nullptr));
    ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::ExtensionResponse) == 2; }));
    EXPECT_EQ(events.events[events.events.size() - 2].GetString("cmd"), "first");
    EXPECT_EQ(events.events.back().GetString("cmd"), "second");
}

// The settings ask for no reconnection here, so the drop must lead straight to ConnectionLost
// without a retry.
TEST_F(FaultTest, DroppedConnectionIsReportedLostWithoutReconnection) {
    ASSERT_NO_FATAL_FAILURE(LogIn());
    server->Script().Queue("drop", {ScriptStep::Fault(ScriptStep::Kind::Drop)});
    client.Send(Request::Extension("drop", nullptr));
    ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::ConnectionLost) == 1; }));
    EXPECT_EQ(events.Last(EventType::ConnectionLost)->GetString("reason"), "unknown");
    EXPECT_FALSE(client.IsConnected());
    EXPECT_EQ(client.MySelf(), nullptr);
    EXPECT_EQ(events.Count(EventType::ConnectionRetry), 0u);

    // The same client can connect again.
    events.events.clear();
    // Called directly instead of through LogIn, because the recorder is still attached from the
    // first login.
    const auto* login = loopback::ConnectAndLogin(client, events, settings, "", "");
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->Type(), EventType::Login);
}

TEST_F(FaultTest, DroppedConnectionIsResumed) {
    // Turns reconnection on, with tries 0.1 seconds apart for up to 10 seconds. It has to be set
    // before the login, which connects with these settings.
    settings.ReconnectionSeconds = 10;
    settings.RetryIntervalSeconds = 0.1;
    ASSERT_NO_FATAL_FAILURE(LogIn());
    // Kept to show that the client still has the same user object after the resume, not a new one
    // from a second login.
    const auto user = client.MySelf();
    server->Script().Queue("drop", {ScriptStep::Fault(ScriptStep::Kind::Drop)});
    client.Send(Request::Extension("drop", nullptr));
    ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::ConnectionResume) == 1; }));
    EXPECT_EQ(events.Count(EventType::ConnectionRetry), 1u);
    EXPECT_EQ(events.Count(EventType::ConnectionLost), 0u);
    EXPECT_TRUE(client.IsConnected());
    EXPECT_EQ(client.MySelf(), user);
    ASSERT_TRUE(RoundTrip());
    const auto received = server->Received();
    EXPECT_EQ(std::count(received.begin(), received.end(), "resume"), 1);
    // The resumed connection took up the old session; a second one beside it would make this two.
    EXPECT_EQ(server->OnlinePlayers(), 1u);
}

TEST_F(FaultTest, ReconnectionGivesUpWhenTheServerIsGone) {
    // A window of 0.5 seconds with tries 0.1 apart leaves room for several. How many fit depends
    // on timing, so only one at least is required below.
    settings.ReconnectionSeconds = 0.5;
    settings.RetryIntervalSeconds = 0.1;
    ASSERT_NO_FATAL_FAILURE(LogIn());
    // The server goes away with the connection, so no retry can find it again (a scripted drop with the server
    // still up let a quick retry resume before the server stopped).
    server->Stop();
    ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::ConnectionLost) == 1; }));
    EXPECT_GE(events.Count(EventType::ConnectionRetry), 1u);
    EXPECT_EQ(events.Last(EventType::ConnectionLost)->GetString("reason"), "unknown");
    EXPECT_EQ(events.Count(EventType::ConnectionResume), 0u);
    EXPECT_FALSE(client.IsConnected());
}

// A caller that waits on the network (a frame loop against a server in the same process) counts a restoration as
// under way until the io has queued its outcome: whenever the progress shows none under way once the retry was
// taken in, the very next pump delivers the outcome, and a request held meanwhile already counts as sent.
TEST_F(FaultTest, ARestorationShowsUnderWayUntilItsOutcomeIsQueued) {
    // Either outcome of a restoration: a server that keeps dropped sessions for 30 seconds resumes
    // this one, while one that keeps them for 0 seconds refuses it.
    struct Case {
        const char* name;
        double resumeSeconds;
        std::string_view outcome;
    };
    for (const auto& c : {Case{"resumed", 30.0, EventType::ConnectionResume},
                          Case{"refused", 0.0, EventType::ConnectionLost}}) {
        // Ends the previous case's connection before its server is replaced. The pump raises the
        // ConnectionLost this causes and the clear discards it, as the refused case would
        // otherwise count it as its own outcome.
        client.Disconnect();
        client.Pump();
        events.events.clear();
        auto options = loopback::Options();
        options.ResumeSeconds = c.resumeSeconds;
        server = std::make_unique<gameserver::GameServer>(options);
        server->Start();
        settings = loopback::Settings(*server);
        settings.ReconnectionSeconds = 10;
        settings.RetryIntervalSeconds = 0.1;
        // LogIn attaches the recorder anew, so the old listeners are removed first to have each
        // event recorded once.
        client.RemoveAllEventListeners();
        ASSERT_NO_FATAL_FAILURE(LogIn()) << c.name;
        EXPECT_FALSE(client.Progress().restoring) << c.name;

        server->Script().Queue("drop", {ScriptStep::Fault(ScriptStep::Kind::Drop)});
        client.Send(Request::Extension("drop", nullptr));
        ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::ConnectionRetry) == 1; })) << c.name;
        // Held while the connection is restored, written on the restored one.
        server->Script().Queue("ping", {ScriptStep::Bare("pong")});
        client.Send(Request::Extension("ping", nullptr));
        // The pump that brought the retry may already have brought the outcome as well.
        bool over = events.Count(c.outcome) == 1;
        for (int round = 0; round < 200 && !over; ++round) {
            // Read before pumping. In the other order the outcome could be queued between the pump
            // and the reading, and the check would fail although the client was right.
            const auto progress = client.Progress();
            client.Pump();
            over = events.Count(c.outcome) == 1;
            if (!progress.restoring) {
                EXPECT_TRUE(over) << c.name << ": no restoration under way, yet its outcome was not queued";
                // The count covers the restored connection alone: the frames of the first login
                // and the drop command are not in it.
                if (c.outcome == EventType::ConnectionResume) {
                    // The encryption request, the resume request and the ping.
                    EXPECT_EQ(progress.framesSent, 3u) << c.name;
                }
                break;
            }
            // Sleeps until something is queued, 50 ms at most, so the 200 rounds last about 10
            // seconds, as long as the reconnection window.
            client.WaitForEvents(std::chrono::milliseconds(50));
        }
        ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(c.outcome) == 1; })) << c.name;
        EXPECT_FALSE(client.Progress().restoring) << c.name;
        EXPECT_EQ(client.IsConnected(), c.outcome == EventType::ConnectionResume) << c.name;
    }
}

TEST_F(FaultTest, MalformedFrameIsLoggedAndSkipped) {
    std::mutex mutex;
    std::vector<std::string> errors;
    // Keeps error lines only. Lines may be logged from other threads than this one, so the list is
    // guarded.
    engine::Debug::SetListener([&](engine::LogType type, std::string_view line) {
        if (type != engine::LogType::Error) return;
        std::lock_guard lock(mutex);
        errors.emplace_back(line);
    });
    ASSERT_NO_FATAL_FAILURE(LogIn());
    server->Script().Queue("bad", {ScriptStep::Fault(ScriptStep::Kind::Malformed), ScriptStep::Bare("after")});
    client.Send(Request::Extension("bad", nullptr));
    ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::ExtensionResponse) == 1; }));
    // The listener refers to the local mutex and list, so it is taken off before they go out of
    // scope.
    engine::Debug::SetListener(nullptr);
    EXPECT_EQ(events.Last(EventType::ExtensionResponse)->GetString("cmd"), "after");
    EXPECT_TRUE(client.IsConnected());
    std::lock_guard lock(mutex);
    // Fatal, because the next line reads the first element.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("malformed frame"), std::string::npos);
}

TEST_F(FaultTest, OversizedFrameClosesTheConnection) {
    // Small enough that the 1000 bytes sent below exceed it, yet the handshake and login still
    // have to fit.
    settings.MaxFrameSize = 256;
    ASSERT_NO_FATAL_FAILURE(LogIn());
    server->Script().Queue("big", {ScriptStep::Message("big", std::vector<std::uint8_t>(1000, 1))});
    client.Send(Request::Extension("big", nullptr));
    ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::ConnectionLost) == 1; }));
    // Unlike a malformed frame, which is skipped, an oversized one ends the connection and nothing
    // of it is delivered.
    EXPECT_EQ(events.Count(EventType::ExtensionResponse), 0u);
}

// A logout by the server ends the session but not the connection: user and zone are cleared while
// the client stays connected, until its owner disconnects and gets "manual" as the reason.
TEST_F(FaultTest, ServerLogoutThenManualDisconnect) {
    ASSERT_NO_FATAL_FAILURE(LogIn());
    server->Script().Queue("bye", {ScriptStep::Fault(ScriptStep::Kind::Logout)});
    client.Send(Request::Extension("bye", nullptr));
    ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::Logout) == 1; }));
    EXPECT_EQ(events.Last(EventType::Logout)->GetString("zone"), "tq-slots");
    EXPECT_EQ(client.MySelf(), nullptr);
    EXPECT_TRUE(client.CurrentZone().empty());
    EXPECT_TRUE(client.IsConnected());
    client.Disconnect();
    ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::ConnectionLost) == 1; }));
    EXPECT_EQ(events.Last(EventType::ConnectionLost)->GetString("reason"), "manual");
}

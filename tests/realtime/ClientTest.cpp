/*
 * Runs a real client against a game server in the same process, over the loopback network, and
 * checks both what the client reports and what reached the server. The fixture starts the server
 * and builds the connection settings from it; a test then logs a client in, sends requests and
 * reads the answers from a recorder attached as listener. Network work goes on beside the test
 * thread, but events are raised only while the client is pumped, so tests wait with PumpUntil
 * before they look at the recorder. Answers come from the small game handler below or from steps
 * queued on the server's script, which must be queued before the request that sets them off.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "platform/engine/core/Log.h"
#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "tests/realtime/Loopback.h"

using loopback::ConnectAndLogin;
using loopback::PumpUntil;
using loopback::Recorder;
using realtime::Client;
using realtime::EventType;
using realtime::ParamObject;
using realtime::Request;

namespace {

// Game side for these tests: "enter" joins a room, "echo" answers with what arrived under "b".
class EchoGame : public gameserver::GameHandler {
public:
    // Public because the burst test compares the number of answers it counts with this value.
    static constexpr int BurstParts = 20;
    // Puts the player into no room, so the first RoomJoin a test sees comes from its own "enter"
    // or join request.
    void OnLogin(gameserver::ZoneContext&, bool) override {}
    // Returns true for the commands answered here and false for others, such as "later" or "two",
    // whose answers the tests queue on the server's script instead.
    bool OnCommand(gameserver::ZoneContext& zone, const std::string& command, const ParamObject& params) override {
        if (command == "enter") {
            // The join comes before the answer on purpose: the round trip test expects RoomJoin to
            // be recorded ahead of "entered".
            zone.JoinRoom("slot_7");
            zone.Send("entered", nullptr);
            return true;
        }
        if (command == "burst") {
            // Answers are numbered from 0, so with 20 of them the last carries 19, which the test
            // uses to check that the final one arrived last.
            for (int part = 0; part < BurstParts; ++part) {
                auto answer = ParamObject::Create();
                answer->PutInt("part", part);
                zone.Send("part", answer);
            }
            return true;
        }
        if (command == "echo") {
            auto answer = ParamObject::Create();
            const auto b = params.GetByteArray("b");
            // Absent and empty stay distinct: without "b" the answer has hadB false and no "b",
            // while a zero-length "b" gives hadB true and an empty array back.
            answer->PutBool("hadB", b.has_value());
            if (b) answer->PutByteArray("b", *b);
            zone.Send("echo", answer);
            return true;
        }
        return false;
    }
};

class ClientTest : public ::testing::Test {
protected:
    // Each test starts with its own server under the default options; a test that needs others
    // calls Start again.
    void SetUp() override { Start(loopback::Options()); }

    // The new server is built before the assignment destroys the old one. The settings are taken
    // from the started server, so after a second call later connections go to the new server.
    void Start(gameserver::ServerOptions options) {
        server = std::make_unique<gameserver::GameServer>(std::move(options), std::make_shared<EchoGame>());
        server->Start();
        settings = loopback::Settings(*server);
    }

    // A logged-in client with its recorder; the first login of a new player.
    void LogIn(Client& client, Recorder& recorder) {
        // Attached before connecting, so that the events of the connection, handshake and login
        // are recorded too.
        recorder.Attach(client);
        const auto* login = ConnectAndLogin(client, recorder, settings, "", "");
        // Null means that no login answer came at all, while a refused login arrives as a
        // LoginError event and fails the next check. A fatal assertion leaves only this helper,
        // which is why callers wrap it in ASSERT_NO_FATAL_FAILURE to end the test as well.
        ASSERT_NE(login, nullptr) << "the loopback connection, handshake or login did not complete";
        ASSERT_EQ(login->Type(), EventType::Login);
    }

    // Counts the answers before sending, so an earlier one cannot end the wait. Any extension
    // response does end it, so no other answer should be outstanding when this is called. Without
    // a room the request goes to the zone. Returns false if nothing came in time.
    bool Echo(Client& client, Recorder& recorder, realtime::ParamObjectPtr params, realtime::RoomPtr room = nullptr) {
        const auto before = recorder.Count(EventType::ExtensionResponse);
        client.Send(Request::Extension("echo", std::move(params), std::move(room)));
        return PumpUntil(client, [&] { return recorder.Count(EventType::ExtensionResponse) > before; });
    }

    // The tests keep their clients as locals, so those are gone before the fixture destroys the
    // server.
    std::unique_ptr<gameserver::GameServer> server;
    realtime::ConnectionSettings settings;
};

}  // namespace

// The first login, with empty name and password, creates the player and brings a credential. The
// cases below then log in under that id with the right credential, with none and with a wrong one.
TEST_F(ClientTest, LoginIssuesACredentialThatLaterLoginsNeed) {
    Client first;
    Recorder firstEvents;
    ASSERT_NO_FATAL_FAILURE(LogIn(first, firstEvents));
    const auto* login = firstEvents.Last(EventType::Login);
    const std::string id = login->GetUser("user")->Name();
    const auto credential = login->GetParamObject("data")->GetUtfString("credential");
    ASSERT_TRUE(credential.has_value());
    EXPECT_EQ(credential->size(), 64u);
    EXPECT_EQ(first.CurrentZone(), "tq-slots");
    EXPECT_EQ(first.MySelf()->Name(), id);
    EXPECT_TRUE(first.MySelf()->IsItMe());
    // The lobby is known from the login on, although the player has not joined it.
    EXPECT_NE(first.GetRoomByName("Lobby"), nullptr);

    struct Case {
        std::string password;
        bool accepted;
    };
    // The last case has the expected 64 characters but the wrong content, so the right length
    // alone must not be enough.
    for (const Case& c : {Case{*credential, true}, Case{"", false}, Case{std::string(64, '0'), false}}) {
        // A new client and recorder for each case keep the result of one login out of the next.
        Client again;
        Recorder events;
        events.Attach(again);
        const auto* result = ConnectAndLogin(again, events, settings, id, c.password);
        ASSERT_NE(result, nullptr);
        if (c.accepted) {
            EXPECT_EQ(result->Type(), EventType::Login);
            EXPECT_EQ(result->GetUser("user")->Name(), id);
            // A returning player is not handed a new credential.
            EXPECT_FALSE(result->GetParamObject("data")->ContainsKey("credential"));
        } else {
            // A refusal is an event of its own rather than a missing answer, and it leaves the
            // client without a user.
            EXPECT_EQ(result->Type(), EventType::LoginError);
            EXPECT_EQ(again.MySelf(), nullptr);
        }
    }
    // The accepted second login took over: the first session was logged out by the server.
    EXPECT_TRUE(PumpUntil(first, [&] { return firstEvents.Count(EventType::Logout) == 1; }));
}

TEST_F(ClientTest, ASocialLoginStandsOnlyWithTheTokenOfTheClaimedId) {
    auto options = loopback::Options();
    // Records the tokens in the order the server asks about them. The server makes the calls, so
    // the mutex guards the list here and at the final comparison.
    std::vector<std::string> checked;
    std::mutex checkedMutex;
    // Answers with the id the token belongs to, or with nothing for an unknown token. Comparing
    // that id with the claimed one is left to the server: "token-of-1001" yields 1001, which does
    // not match a claim of 2002.
    options.SocialTokenCheck = [&](const std::string& token) -> std::optional<std::string> {
        std::lock_guard lock(checkedMutex);
        checked.push_back(token);
        if (token == "token-of-1001") return std::string("1001");
        return std::nullopt;
    };
    // One login attempt; accepted is the result expected while the server has a token check.
    struct Case {
        const char* name;
        std::int32_t userType;
        std::string socialId;
        std::optional<std::string> token;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"the token of the claimed id", 1, "1001", "token-of-1001", true},
        {"no token", 1, "1001", std::nullopt, false},
        {"another user's token", 1, "2002", "token-of-1001", false},
        {"a token the network never issued", 1, "1001", "made-up", false},
        {"a social type without a social id", 1, "", "token-of-1001", false},
        {"a social id under the guest type", 0, "1001", std::nullopt, false},
        {"a guest", 0, "", std::nullopt, true},
    };
    for (bool withCheck : {true, false}) {
        // Changed on a copy, so that options keeps its check whatever a pass does to its own
        // server.
        auto serverOptions = options;
        if (!withCheck) serverOptions.SocialTokenCheck = nullptr;
        Start(serverOptions);
        for (const Case& c : cases) {
            // The claimed type and id travel in the login message, while the token goes beside it
            // as a parameter of its own and is left out entirely when the case has none.
            ProtoMessage::LoginReq request;
            request.user_type = c.userType;
            request.sns_user_id = c.socialId;
            auto params = loopback::WithMessage(request);
            if (c.token) params->PutUtfString("sns_token", *c.token);
            Client client;
            Recorder events;
            events.Attach(client);
            const auto* result = ConnectAndLogin(client, events, settings, "", "", params);
            ASSERT_NE(result, nullptr) << c.name;
            // Without a token check no social claim stands.
            const bool accepted = c.accepted && (withCheck || c.socialId.empty());
            // With no check, the first case gives true && (false || false), so LoginError is
            // expected, while the guest gives true && (false || true) and still gets in.
            EXPECT_EQ(result->Type(), accepted ? EventType::Login : EventType::LoginError) << c.name << withCheck;
        }
    }
    std::lock_guard lock(checkedMutex);
    // Of the seven cases only the first, third and fourth reach the check; a missing token, an
    // empty id or the guest type is decided without it. The pass without a check adds nothing.
    EXPECT_EQ(checked, (std::vector<std::string>{"token-of-1001", "token-of-1001", "made-up"}));
}

// Follows one session from a zone request through entering, using and leaving a room to the
// owner's own disconnect, checking at each step that the events and the client's state agree.
TEST_F(ClientTest, ZoneAndRoomRoundTripsThenManualDisconnect) {
    Client client;
    Recorder events;
    ASSERT_NO_FATAL_FAILURE(LogIn(client, events));

    auto params = ParamObject::Create();
    params->PutByteArray("b", {1, 2, 3});
    ASSERT_TRUE(Echo(client, events, params));
    const auto* zoneAnswer = events.Last(EventType::ExtensionResponse);
    EXPECT_EQ(zoneAnswer->GetString("cmd"), "echo");
    EXPECT_EQ(zoneAnswer->GetParamObject("params")->GetByteArray("b"), (realtime::Bytes{1, 2, 3}));
    // The key is there only for answers that belong to a room; the room echo further down does
    // carry it.
    EXPECT_FALSE(zoneAnswer->Has("sourceRoom"));

    client.Send(Request::Extension("enter", nullptr));
    // Two, because the zone echo above was already counted as the first.
    ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::ExtensionResponse) == 2; }));
    // The room join reaches the client before the answer that follows it.
    const auto types = events.Types();
    const auto joinAt = std::find(types.begin(), types.end(), EventType::RoomJoin);
    ASSERT_NE(joinAt, types.end());
    // The answer is the last event recorded, so the RoomJoin found above must have come before it.
    EXPECT_EQ(events.events.back().GetString("cmd"), "entered");
    auto room = client.LastJoinedRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->Name(), "slot_7");
    // Compares pointers: looking the room up by id must give the very object that was joined, not
    // an equal copy.
    EXPECT_EQ(client.GetRoomById(room->Id()), room);
    ASSERT_EQ(room->UserList().size(), 1u);
    EXPECT_EQ(room->UserList()[0], client.MySelf());

    ASSERT_TRUE(Echo(client, events, nullptr, room));
    // The -1 is what GetInt falls back to if the answer names no room.
    EXPECT_EQ(events.Last(EventType::ExtensionResponse)->GetInt("sourceRoom", -1), room->Id());

    client.Send(Request::LeaveRoom(room));
    ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::UserExitRoom) == 1; }));
    // The room pointer held by the test outlives the leave and shows the new state, while the
    // client no longer counts the room as joined.
    EXPECT_EQ(client.LastJoinedRoom(), nullptr);
    EXPECT_FALSE(room->IsJoined());

    client.Disconnect();
    // The state changes as soon as Disconnect returns, but the ConnectionLost event still needs a
    // pump, hence the wait after it.
    EXPECT_FALSE(client.IsConnected());
    ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::ConnectionLost) == 1; }));
    EXPECT_EQ(events.Last(EventType::ConnectionLost)->GetString("reason"), "manual");
    EXPECT_EQ(client.MySelf(), nullptr);
}

// The messages the server sends for one request go out in one write, and the client's io thread hands what it
// read together to the queue at once: the first pump that sees any of them sees them all.
TEST_F(ClientTest, WhatTheServerSendsTogetherArrivesInOnePump) {
    Client client;
    Recorder events;
    ASSERT_NO_FATAL_FAILURE(LogIn(client, events));
    // Repeated because a split delivery would depend on timing and might not show in a single
    // round.
    for (int round = 0; round < 5; ++round) {
        const auto before = events.Count(EventType::ExtensionResponse);
        client.Send(Request::Extension("burst", nullptr));
        // Stops at the first pump that brings any answer. If the burst were spread over two pumps,
        // the count below would be short of 20.
        ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::ExtensionResponse) > before; }));
        EXPECT_EQ(events.Count(EventType::ExtensionResponse) - before, std::size_t{EchoGame::BurstParts})
            << "round " << round;
        EXPECT_EQ(events.Last(EventType::ExtensionResponse)->GetParamObject("params")->GetInt("part"),
                  EchoGame::BurstParts - 1);
    }
}

// A first join succeeds; joining the same room again and joining an unknown id are both refused
// with an event and leave the joined room as it was.
TEST_F(ClientTest, JoinRoomByIdAndItsRefusal) {
    Client client;
    Recorder events;
    ASSERT_NO_FATAL_FAILURE(LogIn(client, events));
    const auto lobby = client.GetRoomByName("Lobby");
    ASSERT_NE(lobby, nullptr);
    client.Send(Request::JoinRoom(lobby->Id()));
    ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::RoomJoin) == 1; }));
    // The event carries the same room object that the client has known since the login.
    EXPECT_EQ(events.Last(EventType::RoomJoin)->GetRoom("room"), lobby);
    EXPECT_TRUE(lobby->IsJoined());
    client.Send(Request::JoinRoom(lobby->Id()));
    client.Send(Request::JoinRoom(9999));
    ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::RoomJoinError) == 2; }));
    EXPECT_FALSE(events.Last(EventType::RoomJoinError)->GetString("errorMessage").empty());
    EXPECT_EQ(client.LastJoinedRoom(), lobby);
}

// The outcome of the connection is queued first and takes effect in the pump: until then no
// listener is called and IsConnected stays false.
TEST_F(ClientTest, EventsReachListenersOnlyInsideThePump) {
    Client client;
    Recorder events;
    events.Attach(client);
    client.Connect(settings);
    // Waits without pumping, so the event is known to be in the queue when the next two checks
    // find no effect of it.
    ASSERT_TRUE(client.WaitForEvents(std::chrono::seconds(10)));
    EXPECT_TRUE(events.events.empty());
    EXPECT_FALSE(client.IsConnected());
    client.Pump();
    ASSERT_EQ(events.Count(EventType::Connection), 1u);
    EXPECT_TRUE(client.IsConnected());
}

// A wait for the io's hand-on ends once the answer is in the queue, and not before anything came.
TEST_F(ClientTest, AWaitForTheHandOnEndsWithTheAnswerQueued) {
    Client client;
    Recorder events;
    ASSERT_NO_FATAL_FAILURE(LogIn(client, events));
    const auto before = client.Progress().framesHandedOn;
    // A zero timeout only looks and does not wait. Nothing was requested since the login, so the
    // count has not moved past before.
    EXPECT_FALSE(client.WaitForHandOn(before, std::chrono::milliseconds(0)));
    // Queued ahead of the request, so that the server has its answer ready when the command
    // arrives.
    server->Script().Queue("later", {gameserver::ScriptStep::Bare("later")});
    client.Send(Request::Extension("later", nullptr));
    ASSERT_TRUE(client.WaitForHandOn(before, std::chrono::seconds(10)));
    EXPECT_EQ(client.Progress().framesHandedOn, before + 1);
    // Again only a look: the event has to be in the queue already when the count says it was
    // handed on.
    EXPECT_TRUE(client.WaitForEvents(std::chrono::milliseconds(0))) << "handed on but not queued";
}

// What a caller who waits on the server reads of the progress never runs ahead of the client or behind it: a
// request it sent counts as sent at every moment while the io takes it and writes it, and an answer counted as
// handed on is already in the queue. Watched from this thread while the io works, over many round trips.
TEST_F(ClientTest, TheProgressCountsEveryRequestSentAndOnlyAnswersQueued) {
    Client client;
    Recorder events;
    ASSERT_NO_FATAL_FAILURE(LogIn(client, events));
    // The moments in which a count could be wrong are short, so many trips are needed to have a
    // chance of hitting one.
    constexpr int kRoundTrips = 300;
    for (int trip = 0; trip < kRoundTrips; ++trip) {
        const realtime::ConnectionProgress before = client.Progress();
        client.Send(Request::Extension("echo", nullptr));
        // A steady clock keeps the limit right even if the system time is changed during the run.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        realtime::ConnectionProgress now = client.Progress();
        // Polls without sleeping, to sample the progress as often as possible between the send and
        // the answer.
        while (now.framesHandedOn == before.framesHandedOn && std::chrono::steady_clock::now() < giveUp) {
            // Counted at every moment: for a moment twice (written before the io is done with it), never not at all.
            ASSERT_GE(now.framesSent, before.framesSent + 1) << "round trip " << trip;
            now = client.Progress();
        }
        // Also catches the time limit: if no answer came, the count still equals
        // before.framesHandedOn and this fails.
        ASSERT_EQ(now.framesHandedOn, before.framesHandedOn + 1) << "round trip " << trip;
        ASSERT_TRUE(client.WaitForEvents(std::chrono::milliseconds(0))) << "handed on but not queued, trip " << trip;
        // Empties the queue, so that the zero-time wait of the next trip cannot be met by this
        // trip's event.
        client.Pump();
    }
    EXPECT_EQ(events.Count(EventType::ExtensionResponse), static_cast<std::size_t>(kRoundTrips));
}

// A limited pump delivers what was queued when it was limited; what came later waits for the pump after it, and a
// close the owner asks for is raised at once all the same.
TEST_F(ClientTest, ALimitedPumpLeavesWhatCameLaterForTheNextOne) {
    Client client;
    Recorder events;
    ASSERT_NO_FATAL_FAILURE(LogIn(client, events));
    const auto seen = events.events.size();
    // Set before the request is sent, so the answer is certain to be queued after the limit.
    client.LimitNextPump();
    const auto before = client.Progress().framesHandedOn;
    server->Script().Queue("later", {gameserver::ScriptStep::Bare("later")});
    client.Send(Request::Extension("later", nullptr));
    // Without this wait the first pump might find the queue empty anyway, and the test would prove
    // nothing about the limit.
    ASSERT_TRUE(client.WaitForHandOn(before, std::chrono::seconds(10)));
    client.Pump();
    EXPECT_EQ(events.events.size(), seen) << "the answer came after the limit";
    // The limit holds for one pump only, so this one delivers the answer that was left.
    client.Pump();
    EXPECT_EQ(events.events.size(), seen + 1);

    // Here the close comes after the limit, yet the same pump must raise ConnectionLost.
    client.LimitNextPump();
    client.Disconnect();
    client.Pump();
    EXPECT_EQ(events.Count(EventType::ConnectionLost), 1u);
}

TEST_F(ClientTest, NoEventAfterListenersAreRemoved) {
    Client client;
    Recorder events;
    ASSERT_NO_FATAL_FAILURE(LogIn(client, events));
    const auto seen = events.events.size();
    // An answer and a push are on their way; the owner removes its listeners before pumping them.
    server->Script().Queue("later", {gameserver::ScriptStep::Bare("later"), gameserver::ScriptStep::Bare("push")});
    client.Send(Request::Extension("later", nullptr));
    // Only waits for something to be queued. Pumping here would deliver it to the recorder before
    // the listeners are removed.
    ASSERT_TRUE(client.WaitForEvents(std::chrono::seconds(10)));
    client.RemoveAllEventListeners();
    client.Pump();
    // The ConnectionLost that a disconnect normally raises must not reach the recorder either.
    client.Disconnect();
    client.Pump();
    EXPECT_EQ(events.events.size(), seen);
}

TEST_F(ClientTest, RemovingListenersInsideAHandlerStopsTheRestOfThePump) {
    Client client;
    Recorder events;
    ASSERT_NO_FATAL_FAILURE(LogIn(client, events));
    // A counter of its own is needed, because removing all listeners also cuts off the recorder.
    int handled = 0;
    // Added beside the recorder's listeners and removes itself while it is being called, so the
    // client has to cope with its listeners changing in the middle of a delivery.
    client.AddEventListener(EventType::ExtensionResponse, [&](const realtime::Event&) {
        ++handled;
        client.RemoveAllEventListeners();
    });
    server->Script().Queue("two", {gameserver::ScriptStep::Bare("one"), gameserver::ScriptStep::Bare("two")});
    client.Send(Request::Extension("two", nullptr));
    // Wait until both answers are queued: a later echo proves the earlier ones arrived.
    client.Send(Request::Extension("echo", nullptr));
    ASSERT_TRUE(PumpUntil(client, [&] { return handled > 0; }));
    // Up to 20 rounds of 20 ms, about 0.4 seconds, give the remaining answers time to arrive and
    // be pumped; none of them may reach the removed handler.
    for (int i = 0; i < 20; ++i) {
        client.WaitForEvents(std::chrono::milliseconds(20));
        client.Pump();
    }
    EXPECT_EQ(handled, 1);
}

TEST_F(ClientTest, AbsentAndEmptyPayloadSurviveBothDirections) {
    Client client;
    Recorder events;
    ASSERT_NO_FATAL_FAILURE(LogIn(client, events));

    // Client to server and back: the echo reports whether "b" arrived.
    ASSERT_TRUE(Echo(client, events, ParamObject::Create()));
    EXPECT_EQ(events.Last(EventType::ExtensionResponse)->GetParamObject("params")->GetBool("hadB"), false);
    auto empty = ParamObject::Create();
    empty->PutByteArray("b", {});
    ASSERT_TRUE(Echo(client, events, empty));
    auto answer = events.Last(EventType::ExtensionResponse)->GetParamObject("params");
    EXPECT_EQ(answer->GetBool("hadB"), true);
    // An absent "b" would not compare equal to empty bytes, so this also shows that the key itself
    // came back.
    EXPECT_EQ(answer->GetByteArray("b"), realtime::Bytes{});

    // Server to client, scripted.
    server->Script().Queue("shapes",
                           {gameserver::ScriptStep::Bare("none"), gameserver::ScriptStep::Message("empty", {}),
                            gameserver::ScriptStep::Text("text", "ok")});
    client.Send(Request::Extension("shapes", nullptr));
    // Five answers in all: two from the echoes above and three from the script.
    ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::ExtensionResponse) == 5; }));
    const auto& e = events.events;
    const auto n = e.size();
    // Counted from the end, the scripted answers lie at n - 3 (no payload), n - 2 (empty payload)
    // and n - 1 (text).
    EXPECT_FALSE(e[n - 3].GetParamObject("params")->ContainsKey("b"));
    EXPECT_EQ(e[n - 2].GetParamObject("params")->GetByteArray("b"), realtime::Bytes{});
    const auto text = e[n - 1].GetParamObject("params")->GetByteArray("b");
    ASSERT_TRUE(text.has_value());
    // The text is sent in serialized form under "b", so it has to be deserialized before it is
    // compared.
    EXPECT_EQ(ProtoLoader::DeserializeObject<std::string>(*text), "ok");
}

TEST_F(ClientTest, RequestsBeforeTheHandshakeAreNotSent) {
    Client client;
    Recorder events;
    events.Attach(client);
    client.Connect(settings);
    ASSERT_TRUE(PumpUntil(client, [&] { return client.IsConnected(); }));
    // The client is connected but not yet encrypted, so neither this login nor the echo after it
    // may go out.
    client.Send(Request::Login("", "", "tq-slots", nullptr));
    client.Send(Request::Extension("echo", nullptr));
    client.InitCrypto();
    ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::CryptoInit) == 1; }));
    ASSERT_TRUE(client.IsEncrypted());
    client.Send(Request::Login("", "", "tq-slots", nullptr));
    ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::Login) == 1; }));
    // The server's own list is the proof: had either early request been sent or kept for later, it
    // would show up here beside the handshake and the single login.
    EXPECT_EQ(server->Received(), (std::vector<std::string>{"crypto", "login"}));
}

TEST_F(ClientTest, ConnectionFailureIsReported) {
    // Read while the server is still running, then used for a connection attempt after it has
    // stopped.
    const int port = server->GamePort();
    server->Stop();
    Client client;
    Recorder events;
    events.Attach(client);
    auto s = settings;
    s.Port = port;
    client.Connect(s);
    // A failed attempt is reported as a Connection event with success false, not as a lost
    // connection.
    ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::Connection) == 1; }));
    EXPECT_FALSE(events.Last(EventType::Connection)->GetBool("success"));
    EXPECT_FALSE(events.Last(EventType::Connection)->GetString("errorMessage").empty());
    EXPECT_FALSE(client.IsConnected());
}

// A connection can leave from a given local address; one that is not an address, or that the machine cannot leave
// from, is reported as the connection's failure with the address named.
TEST_F(ClientTest, AConnectionLeavesFromTheLocalAddressGivenOrFailsNamingIt) {
    struct Case {
        const char* from;
        bool connects;
    };
    // The cases are another loopback address, text that is no address, and a well-formed address
    // from a range reserved for documentation, which the machine is not expected to hold.
    for (const Case c : {Case{"127.0.0.7", true}, Case{"not-an-address", false}, Case{"192.0.2.1", false}}) {
        SCOPED_TRACE(c.from);
        Client client;
        Recorder events;
        events.Attach(client);
        // A copy, so that the local address of one case does not stay in the fixture's settings.
        auto s = settings;
        s.LocalAddress = c.from;
        client.Connect(s);
        ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::Connection) == 1; }));
        EXPECT_EQ(events.Last(EventType::Connection)->GetBool("success"), c.connects);
        if (!c.connects) {
            EXPECT_NE(events.Last(EventType::Connection)->GetString("errorMessage").find(c.from), std::string::npos)
                << events.Last(EventType::Connection)->GetString("errorMessage");
        }
        client.Disconnect();
    }
}

/*
 * Drives a game server over a loopback connection with a real client and checks what a player sees
 * at login, on joining machine rooms and on commands without a reply. The fixture starts the
 * server, and LogIn connects, encrypts and logs in, ending when the first extension response has
 * arrived. Answer then sends one command and hands back the response that follows, and Decode
 * turns its bytes into a message. The recorder attached to the client is the shared record behind
 * all of this: waits count its events, and the checks read the newest one or their order.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/core/Log.h"
#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "tests/gameserver/MachineDefinitions.h"
#include "tests/realtime/Loopback.h"
#include "tools/gameserver/game/SlotsGame.h"

using gameserver::ScriptStep;
using loopback::PumpUntil;
using loopback::Recorder;
using realtime::EventType;
using realtime::ParamObject;
using realtime::Request;

namespace {

// Reads the message stored as bytes under `key` in the event's params: "b" holds a normal reply,
// "e" an error. The result is null when the key is absent, so a test asserts on it before reading
// fields.
template <class T>
std::shared_ptr<T> Decode(const realtime::Event& e, const char* key = "b") {
    const auto bytes = e.GetParamObject("params")->GetByteArray(key);
    return bytes ? ProtoLoader::DeserializeObject<T>(*bytes) : nullptr;
}

using loopback::WithMessage;

class SlotsGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        server =
            std::make_unique<gameserver::GameServer>(loopback::Options(), std::make_shared<gameserver::SlotsGame>());
        server->Start();
        settings = loopback::Settings(*server);
        // Attached before any connection is made, so the record starts with the connection's first
        // event and counts start from zero.
        events.Attach(client);
    }

    // The steps depend on each other, so each wait is an ASSERT. That only returns from this
    // helper, which is why tests wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well. The
    // last wait is for a total of exactly one response, so it fits one call per test, on a fresh
    // recorder.
    void LogIn() {
        client.Connect(settings);
        ASSERT_TRUE(PumpUntil(client, [&] { return client.IsConnected(); })) << "no loopback connection";
        client.InitCrypto();
        ASSERT_TRUE(PumpUntil(client, [&] { return client.IsEncrypted(); })) << "no loopback handshake";
        ProtoMessage::LoginReq login;
        login.device_id = "device-42";
        login.platform = 3;
        client.Send(Request::Login("", "", "tq-slots", WithMessage(login)));
        ASSERT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::ExtensionResponse) == 1; }))
            << "no zone push after the login";
    }

    // Needs a finished LogIn, which leaves at least one response recorded. The count is taken
    // before sending, so an older response can't end the wait. If nothing comes, the expectation
    // fails and the previous response is returned. Read the result before the next request.
    const realtime::Event& Answer(const std::string& command, realtime::ParamObjectPtr params) {
        const auto before = events.Count(EventType::ExtensionResponse);
        client.Send(Request::Extension(command, std::move(params)));
        EXPECT_TRUE(PumpUntil(client, [&] { return events.Count(EventType::ExtensionResponse) > before; }));
        return *events.Last(EventType::ExtensionResponse);
    }

    // Members are destroyed in reverse order, so the client goes before the server it talks to.
    std::unique_ptr<gameserver::GameServer> server;
    realtime::ConnectionSettings settings;
    realtime::Client client;
    Recorder events;
};

}  // namespace

TEST_F(SlotsGameTest, LoginIsFollowedByTheZonePush) {
    ASSERT_NO_FATAL_FAILURE(LogIn());
    const auto* push = events.Last(EventType::ExtensionResponse);
    EXPECT_EQ(push->GetString("cmd"), "joinZone");
    const auto zone = Decode<ProtoMessage::JoinZoneResp>(*push);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->chips, gameserver::PlayerStore::StartingChips);
    EXPECT_EQ(zone->game_level, 1);
    EXPECT_EQ(zone->need_exp, 1000);
    EXPECT_EQ(zone->machine_info.size(), machinetest::DefinitionCodes().size()) << "every machine defined";
    ASSERT_NE(zone->user_info, nullptr);
    // The client's own user name is the key of the player in the server's store; the name shown in
    // the zone push is the stored player's Name field.
    const auto id = client.MySelf()->Name();
    EXPECT_EQ(zone->user_info->name, server->Players().Find(id)->Name);
    EXPECT_EQ(server->Players().Find(id)->DeviceId, "device-42");
}

TEST_F(SlotsGameTest, TheZonePushCarriesWheelsAndACycleTheClientCanOpen) {
    ASSERT_NO_FATAL_FAILURE(LogIn());
    const auto zone = Decode<ProtoMessage::JoinZoneResp>(*events.Last(EventType::ExtensionResponse));
    ASSERT_NE(zone, nullptr);
    // The client opens the daily and the hourly wheel only with exactly 15 slots and 7 day multipliers.
    EXPECT_EQ(zone->daily_bonus.size(), 15u);
    EXPECT_EQ(zone->daily_bonus_multiplier.size(), 7u);
    EXPECT_EQ(zone->hourly_bonus_list.size(), 15u);
    // A new player is offered the daily bonus; the cycle is in hours, and the first hourly bonus is ready at once.
    EXPECT_TRUE(zone->daily_bonus_available);
    EXPECT_EQ(zone->hourly_bonus_cycle, 1);
    EXPECT_EQ(zone->hourly_bonus_left_time, 0);
}

TEST_F(SlotsGameTest, AScriptedLoginReplacesTheZonePush) {
    ProtoMessage::JoinZoneResp custom;
    custom.chips = 7;
    // Queued before LogIn, because the login itself triggers the script. LogIn's wait is met by
    // this message, the single response expected.
    server->Script().Queue("login", {ScriptStep::Message("joinZone", ProtoLoader::SerializeObject(custom))});
    ASSERT_NO_FATAL_FAILURE(LogIn());
    EXPECT_EQ(Decode<ProtoMessage::JoinZoneResp>(*events.Last(EventType::ExtensionResponse))->chips, 7);
}

TEST_F(SlotsGameTest, JoiningAMachinePutsThePlayerInItsRoomFirst) {
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ProtoMessage::JoinRoomReq request;
    request.machine_id = 3;
    const auto& reply = Answer("joinRoom", WithMessage(request));
    EXPECT_EQ(reply.GetString("cmd"), "joinRoom");
    // The room was joined at the connection level before the reply arrived.
    ASSERT_EQ(events.Count(EventType::RoomJoin), 1u);
    const auto types = events.Types();
    // Something must follow the join: with 5 events recorded, an index of 3 passes (3 < 4) and 4
    // fails.
    EXPECT_LT(std::find(types.begin(), types.end(), EventType::RoomJoin) - types.begin(),
              static_cast<long>(types.size()) - 1);
    ASSERT_NE(client.LastJoinedRoom(), nullptr);
    EXPECT_EQ(client.LastJoinedRoom()->Name(), gameserver::SlotsGame::RoomName(3));
    const auto room = Decode<ProtoMessage::JoinRoomResp>(reply);
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room->bet_config, nullptr);
    EXPECT_FALSE(room->bet_config->bet_option.empty());

    // Another machine moves the player: the first room is left.
    request.machine_id = 6;
    Answer("joinRoom", WithMessage(request));
    EXPECT_EQ(client.JoinedRooms().size(), 1u);
    EXPECT_EQ(client.LastJoinedRoom()->Name(), gameserver::SlotsGame::RoomName(6));
}

TEST_F(SlotsGameTest, BadRoomRequestsGetAnErrorAndTheConnectionStays) {
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ProtoMessage::JoinRoomReq unknown;
    unknown.machine_id = 999;
    // A request whose "b" bytes are arbitrary, next to a well-formed one for an unknown machine;
    // both must be answered with an error under "e" and no "b".
    auto garbage = ParamObject::Create();
    garbage->PutByteArray("b", {0xFF, 0xFF, 0xFF});
    for (const auto& params : {WithMessage(unknown), garbage}) {
        const auto& reply = Answer("joinRoom", params);
        const auto error = Decode<ProtoMessage::Error>(reply, "e");
        ASSERT_NE(error, nullptr);
        EXPECT_FALSE(error->message.empty());
        EXPECT_FALSE(reply.GetParamObject("params")->ContainsKey("b"));
    }
    EXPECT_EQ(events.Count(EventType::RoomJoin), 0u);
    EXPECT_TRUE(client.IsConnected());
}

TEST_F(SlotsGameTest, TheHeartbeatAndTheChannelReportHaveNoAnswerAndAreHandled) {
    // Guards the list, since log lines may come from threads other than the test's.
    std::mutex mutex;
    std::vector<std::string> warnings;
    engine::Debug::SetListener([&](engine::LogType type, std::string_view line) {
        std::lock_guard lock(mutex);
        if (type == engine::LogType::Warning) warnings.emplace_back(line);
    });
    ASSERT_NO_FATAL_FAILURE(LogIn());
    client.Send(Request::Extension("heartbeat", nullptr));
    auto channel = ParamObject::Create();
    channel->PutUtfString("channel", "Organic");
    client.Send(Request::Extension("setChannel", channel));
    // A missing answer can't be waited for, so a scripted ping marks the end: the response that
    // Answer picks up must be its pong.
    server->Script().Queue("ping", {ScriptStep::Bare("pong")});
    EXPECT_EQ(Answer("ping", nullptr).GetString("cmd"), "pong") << "nothing answered before";
    engine::Debug::SetListener(nullptr);
    const auto received = server->Received();
    EXPECT_NE(std::find(received.begin(), received.end(), "ext:heartbeat"), received.end());
    EXPECT_NE(std::find(received.begin(), received.end(), "ext:setChannel"), received.end());
    std::lock_guard lock(mutex);
    // Only the complaint about a missing handler counts; other warnings are let through.
    for (const auto& line : warnings) EXPECT_EQ(line.find("no handler"), std::string::npos) << line;
}

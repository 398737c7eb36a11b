// The request envelope, the login request and the account, zone and room commands.

#include <gmock/gmock.h>

#include <algorithm>

#include "NetTestSupport.h"
#include "net/LogRedaction.h"
#include "platform/realtime/Event.h"
#include "platform/realtime/EventType.h"
#include "platform/realtime/Room.h"

namespace nettest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Follows client commands from the call to the wire, reading them back from the game's list of
// received commands and from the client's log. Commands sent before a login go nowhere, so the
// tests that need traffic run GuestLogin first and then step frames until the server has taken or
// answered them. Others plant static fields of ClientBase and UserModel and check what a call
// makes of them. The last two tests need no client.
TEST_F(NetTest, SenderOutsideLoginQueuesItsNoticeAndNothingElse) {
    Listen({"Svr_Send"});
    // Drops what set-up logged, so the empty log checked below shows that none of the three calls
    // logged a request.
    logs.clear();
    client->UInfo_Get();            // raises the notice
    client->FavoMachines_Edit({});  // does not
    client->RoomEnter_Id();         // raises it before its own test
    Frames(1);
    EXPECT_EQ(Count("Svr_Send"), 2u);
    EXPECT_THAT(logs, IsEmpty());
    EXPECT_THAT(game->Commands(), IsEmpty());
}

TEST_F(NetTest, PayloadShapesDifferOnTheWire) {
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    client->UInfo_Get();                      // no payload
    client->FavoMachines_Edit(std::nullopt);  // a message with every field at its default
    client->FavoMachines_Edit(std::vector<std::int32_t>{5, 2});
    client->UInfo_Edit("Bea", "7", "hello");
    // editUserInfo is sent last; the counts below rely on the earlier commands having reached the
    // server by the time it does.
    ASSERT_TRUE(StepUntil([&] { return !game->Named("editUserInfo").empty(); }));

    const auto profile = game->Named("getUserProfile");
    ASSERT_EQ(profile.size(), 1u);
    EXPECT_FALSE(profile[0].HasB);
    const auto favourites = game->Named("editFavouriteMachines");
    ASSERT_EQ(favourites.size(), 2u);
    // A message with only default values encodes to zero bytes, so the server sees a payload that
    // is present but empty, unlike getUserProfile above, which has none.
    EXPECT_TRUE(favourites[0].HasB);
    EXPECT_THAT(favourites[0].B, IsEmpty());
    EXPECT_THAT(ProtoLoader::DeserializeObject<ProtoMessage::EditFavouriteMachines>(favourites[1].B)->codes,
                ElementsAre(5, 2));
    const auto edit = ProtoLoader::DeserializeObject<ProtoMessage::EditUserInfoReq>(game->Named("editUserInfo")[0].B);
    EXPECT_EQ(edit->name, "Bea");
    EXPECT_EQ(edit->avatar, "7");
    EXPECT_EQ(edit->about, "hello");

    EXPECT_TRUE(Logged("getUserProfile ExtensionRequest"));
    EXPECT_TRUE(Logged("editUserInfo ExtensionRequest <?xml"));
    EXPECT_TRUE(Logged("heartbeat ExtensionRequest"));
}

TEST_F(NetTest, MachineRoomJoinAndLeave) {
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    Listen({"Svr_GameRoomJoined"});
    bool roomKnownAtEvent = false;
    // Samples the shared state while the event is being raised. A check after the wait would also
    // pass if the room were stored just after the event, too late for its listeners.
    Dispatcher::Register("Svr_GameRoomJoined",
                         Dispatcher::DispatchEventHandler(this, "room", [&](std::shared_ptr<IEventData>) {
                             roomKnownAtEvent = ClientBase::RoomSfx_Current != nullptr && ClientBase::JoinRoomResp_N;
                             return nullptr;
                         }));
    EXPECT_EQ(client->GetSfsUser_CRoom_PlayerId(1), nullptr);  // no joined room yet

    client->RoomEnter_SlotId(2);
    ASSERT_TRUE(StepUntil([&] { return Count("Svr_GameRoomJoined") == 1; }));
    EXPECT_TRUE(roomKnownAtEvent);
    ASSERT_TRUE(ClientBase::RoomSfx_Current);
    EXPECT_EQ(ClientBase::RoomSfx_Current->Name(), gameserver::SlotsGame::RoomName(2));
    EXPECT_TRUE(client->Room_IsIn(gameserver::SlotsGame::RoomName(2)));
    EXPECT_FALSE(client->Room_IsIn("slot_99"));
    const auto me = client->GetSfsUser_CRoom_Myself();
    ASSERT_TRUE(me);
    EXPECT_EQ(client->GetSfsUser_CRoom_PlayerId(me->PlayerId()), me);

    // A room command now carries the room; the answer comes back from it.
    int sourceRoom = -1;
    // sourceRoom stays -1 when an answer names no room, so the wait below ends only on one that
    // does.
    client->SocketClient->AddEventListener(realtime::EventType::ExtensionResponse, [&](const realtime::Event& e) {
        if (e.GetString("cmd") == "setChannel") sourceRoom = e.GetInt("sourceRoom", -1);
    });
    server->Script().Queue("setChannel", {gameserver::ScriptStep::Bare("setChannel")});
    UserModel::Instance()->AF_Source = "Organic";
    client->SetChannel();
    ASSERT_TRUE(StepUntil([&] { return sourceRoom != -1; }));
    EXPECT_EQ(sourceRoom, ClientBase::RoomSfx_Current->Id());
    EXPECT_TRUE(Logged("setChannel ExtensionRequest params"));

    // Planted so that the reset shows. No frame runs before the checks: RoomExit_LastJoined clears
    // both at once, without waiting for the server.
    ClientBase::CurrentRoom_RoomCode = 2;
    ClientBase::CurrentRoom_RoomName = "Raviveror";
    client->RoomExit_LastJoined();
    EXPECT_EQ(ClientBase::CurrentRoom_RoomCode, 0);
    EXPECT_EQ(ClientBase::CurrentRoom_RoomName, "");
    ASSERT_TRUE(StepUntil([&] {
        const auto received = server->Received();
        return std::find(received.begin(), received.end(), "leaveRoom") != received.end();
    }));
    // The exit clears the code and name but leaves RoomSfx_Current set, so its id can still be
    // read here. Membership may end only in a later frame, hence the polling of Room_IsIn.
    EXPECT_TRUE(Logged("LeaveRoomRequest " + std::to_string(ClientBase::RoomSfx_Current->Id())));
    EXPECT_TRUE(StepUntil([&] { return !client->Room_IsIn(gameserver::SlotsGame::RoomName(2)); }));
    EXPECT_TRUE(client->RoomExit_All());
}

TEST_F(NetTest, RoomJoinedEventWithoutItsRoomChangesNothing) {
    const auto before = std::make_shared<realtime::Room>(4, "slot_4");
    ClientBase::RoomSfx_Current = before;
    // The event carries its type but no room; the handler must then keep the current room rather
    // than store a null.
    client->OnRoom_Join(realtime::Event(std::string(realtime::EventType::RoomJoin)));
    EXPECT_EQ(ClientBase::RoomSfx_Current, before);

    ClientBase::CurrentRoom_RoomId = 0;
    client->RoomEnter_Id();  // nothing to enter
    ClientBase::RoonEnter_Intial();
    EXPECT_FALSE(ClientBase::RoomSfx_Current);
    EXPECT_EQ(ClientBase::CurrentRoom_RoomName, "");
}

TEST_F(NetTest, GuestAndSocialLoginRequests) {
    auto record = UserModel::Instance();
    record->FacebookUserId = "fb-9";
    record->FacebookName = "Ana";
    record->FacebookEmail = "ana@example.com";
    record->FacebookAvaterUrl = "https://pictures.example/ana";

    client->LoginReq_Initial(true);
    ASSERT_TRUE(ClientBase::LoginReq_N);
    // Login later fills in this same record, so the reference also shows the fields it adds.
    const auto& social = *ClientBase::LoginReq_N;
    EXPECT_EQ(social.user_type, 1);
    EXPECT_EQ(social.platform, 3);
    EXPECT_EQ(social.device_id, "device-7");
    EXPECT_EQ(social.sns_user_id, "fb-9");
    EXPECT_EQ(social.name, "Ana");
    EXPECT_EQ(social.email, "ana@example.com");
    EXPECT_EQ(social.avatar, "https://pictures.example/ana");

    // Set after the request was made, so Login must read them itself. 19800 s is 5.5 h, and the
    // half goes to the even hour, 6.
    device.utcOffsetSeconds = 19800L;
    device.deviceType = "Handheld";
    client->Login("100001", "ignored");
    EXPECT_EQ(social.utc_offset, 6);
    EXPECT_EQ(social.version, "4.47.0");
    EXPECT_EQ(social.country, "NZ");
    EXPECT_EQ(social.device_type, "Handheld");
    EXPECT_TRUE(social.channel.empty());
    // The log line masks the social identity and the device; the record's own "DeviceID" warning is another line.
    const auto line = std::find_if(logs.begin(), logs.end(), [](const std::string& l) {
        return l.find("LoginRequest UserId:100001 params") != std::string::npos;
    });
    ASSERT_NE(line, logs.end());
    EXPECT_THAT(*line, HasSubstr("<name>***</name>"));
    EXPECT_THAT(*line, HasSubstr("<device_id>***</device_id>"));
    for (const char* secret : {"device-7", "pictures.example"}) {
        EXPECT_THAT(*line, ::testing::Not(HasSubstr(secret)));
    }
    // These may appear in no log line at all, so the whole log is searched. The last one is the
    // second argument given to Login.
    for (const char* secret : {"ana@example.com", "fb-9", "ignored"}) {
        EXPECT_FALSE(Logged(secret)) << secret;
    }

    // A guest request also blanks the social fields of the stored user record, so a later request
    // cannot pick up the old identity from it.
    client->LoginReq_Initial(false);
    const auto& guest = *ClientBase::LoginReq_N;
    EXPECT_EQ(guest.user_type, 0);
    EXPECT_TRUE(guest.sns_user_id.empty() && guest.name.empty() && guest.email.empty() && guest.avatar.empty());
    EXPECT_EQ(record->FacebookUserId, "");
    EXPECT_EQ(record->FacebookEmail, "");
}

TEST(UtcOffsetHours, RoundsHalvesToEven) {
    struct OffsetCase {
        long seconds;
        std::int32_t hours;
    };
    // 16200 s is 4.5 h and gives 4, where rounding halves away from zero would give 5. The other
    // halves, 5.5, -3.5 and 9.5, give 6, -4 and 10 either way. 20700 s is 5.75 h and simply goes
    // up to 6.
    for (const auto& c : {OffsetCase{19800, 6}, OffsetCase{16200, 4}, OffsetCase{20700, 6}, OffsetCase{-12600, -4},
                          OffsetCase{0, 0}, OffsetCase{-18000, -5}, OffsetCase{34200, 10}}) {
        EXPECT_EQ(ClientBase::UtcOffsetHours(c.seconds), c.hours) << c.seconds;
    }
}

TEST(LogRedaction, PurchaseReportsAndZoneRepliesHideTheirSecrets) {
    // The masked text keeps `kept`, shows `masked` and holds none of the secrets.
    const auto expectMasked = [](const ProtoMessage::Message& message, const char* kept, const char* masked,
                                 std::initializer_list<const char*> secrets) {
        const std::string xml = LogRedaction::MessageXml(&message);
        // Guards against a redaction that masks everything: ordinary values must stay readable.
        EXPECT_THAT(xml, HasSubstr(kept));
        EXPECT_THAT(xml, HasSubstr(masked));
        for (const char* secret : secrets) EXPECT_THAT(xml, ::testing::Not(HasSubstr(secret))) << secret;
    };
    ProtoMessage::OrderReq order;
    order.item_id = 12;
    order.data = "receipt-data";
    order.signature = "sig-abc";
    order.order_id = "GPA.1234";
    expectMasked(order, "<item_id>12</item_id>", "<signature>***</signature>", {"receipt-data", "sig-abc", "GPA.1234"});
    EXPECT_EQ(order.signature, "sig-abc");  // the message itself is untouched

    ProtoMessage::OrderResp answer;
    answer.purchaseToken = "token-1";
    EXPECT_THAT(LogRedaction::MessageXml(&answer), ::testing::Not(HasSubstr("token-1")));

    ProtoMessage::JoinZoneResp zone;
    zone.chips = 5000;
    zone.email = "bea@example.com";
    zone.sns_user_id = "fb-3";
    zone.session_id = "session-77";
    expectMasked(zone, "<chips>5000</chips>", "<session_id>***</session_id>",
                 {"bea@example.com", "fb-3", "session-77"});
    // A null message is accepted and gives an empty text.
    EXPECT_EQ(LogRedaction::MessageXml(nullptr), "");
}

}  // namespace
}  // namespace nettest

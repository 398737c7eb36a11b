// What the local server refuses, each with an error naming its cause and nothing stored for it: spins outside a
// machine's room, at a bet no room has or in a feature mode the grid does not know; logins whose body is not the
// login message; and a profile edit, answered with the profile as stored.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "tests/gameserver/RecordingZone.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tests/gameserver/ZoneSession.h"
#include "tests/realtime/Loopback.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/SlotsGame.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/game/SlotsGameProfile.h"

namespace {

using gameservertest::RecordingZone;

std::string ErrorIn(const realtime::ParamObject& params) {
    const auto bytes = params.GetByteArray("e");
    return bytes ? ProtoLoader::DeserializeObject<ProtoMessage::Error>(*bytes)->message : std::string();
}

// Spins as a hostile or careless peer sends them: each refused with its cause, no coin moved, no round or series
// stored. Machines with their definitions play a room's spin with their rules; a room of a machine the server has
// no definition of plays the fixed grid.
TEST(RefusedSpins, EachIsRefusedWithItsCauseAndMovesNothing) {
    struct Case {
        const char* name;
        bool definitions;
        std::optional<int> room;
        std::int32_t bet;
        std::int32_t mode;
        const char* error;
    };
    const Case cases[] = {
        {"no room", true, std::nullopt, 100, 0, "spin outside a machine room"},
        {"no room, a negative bet", true, std::nullopt, -100, 0, "spin outside a machine room"},
        {"no room, the bonus prize mode at 10,000", true, std::nullopt, 10'000, 3, "spin outside a machine room"},
        {"a negative bet in a machine's room", true, 1, -100, 0, "bet not allowed"},
        {"a bet no step has", true, 1, 150, 0, "bet not allowed"},
        {"a negative bet on the fixed grid", false, 1, -100, 0, "bet not allowed"},
        {"a bet no step has on the fixed grid", false, 1, 150, 0, "bet not allowed"},
        {"an unknown feature mode on the fixed grid", false, 1, 100, 7, "unknown feature mode 7"},
        {"a negative feature mode on the fixed grid", false, 1, 100, -1, "unknown feature mode -1"},
        {"no room on the fixed grid", false, std::nullopt, 100, 0, "spin outside a machine room"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto machines = c.definitions ? gameservertest::Started(5) : std::make_unique<gameserver::SlotsGameMachines>();
        RecordingZone zone;
        const std::int64_t start = zone.Player().Chips;
        if (c.room) {
            ProtoMessage::JoinRoomResp reply;
            machines->EnterRoom(zone, *c.room, reply);
        }
        zone.sent.clear();
        ProtoMessage::SpinReq spin;
        spin.bet = c.bet;
        spin.feature_mode = c.mode;
        EXPECT_TRUE(machines->OnCommand(zone, "spin", *gameserver::FeatureReply::Message(spin)));
        ASSERT_EQ(zone.sent.size(), 1u);
        EXPECT_EQ(zone.sent[0].first, "spin");
        EXPECT_EQ(ErrorIn(*zone.sent[0].second), c.error);
        EXPECT_EQ(zone.Player().Chips, start);
        EXPECT_FALSE(zone.Players().FindSeries(zone.current, 1).has_value());
    }
}

// The two spins the client sends outside free spins stay served on the fixed grid: a paid one at a room's bet, and
// the bonus prize spin (mode 3), which costs nothing whatever bet it names.
TEST(RefusedSpins, TheClientsSpinsOnTheFixedGridAreServed) {
    gameserver::SlotsGameMachines machines;
    RecordingZone zone;
    const std::int64_t start = zone.Player().Chips;
    ProtoMessage::JoinRoomResp reply;
    machines.EnterRoom(zone, 1, reply);
    const std::pair<std::int32_t, std::int32_t> spins[] = {{100, 0}, {10'000, 3}};
    for (const auto& [bet, mode] : spins) {
        zone.sent.clear();
        ProtoMessage::SpinReq spin;
        spin.bet = bet;
        spin.feature_mode = mode;
        machines.OnCommand(zone, "spin", *gameserver::FeatureReply::Message(spin));
        EXPECT_FALSE(zone.LastIsError("spin")) << bet;
        EXPECT_NE(zone.Last<ProtoMessage::SpinResp>("spin"), nullptr) << bet;
    }
    EXPECT_EQ(zone.Player().Chips, start - 100);
}

class RefusedLogins : public ::testing::Test {
protected:
    void SetUp() override {
        server =
            std::make_unique<gameserver::GameServer>(loopback::Options(), std::make_shared<gameserver::SlotsGame>());
        server->Start();
    }

    // The answer to a login of that user name and credential carrying `params`.
    const realtime::Event* LogIn(const std::string& user, const std::string& credential,
                                 realtime::ParamObjectPtr params) {
        clients.push_back(std::make_unique<Peer>());
        auto& peer = *clients.back();
        peer.events.Attach(peer.client);
        return loopback::ConnectAndLogin(peer.client, peer.events, loopback::Settings(*server), user, credential,
                                         std::move(params));
    }

    struct Peer {
        realtime::Client client;
        loopback::Recorder events;
    };
    std::unique_ptr<gameserver::GameServer> server;
    std::vector<std::unique_ptr<Peer>> clients;
};

// A login carrying a body that is not the login message is refused with its own error and makes no account; so are a
// wrong credential and a credential for a player the store does not know; the client's own logins (a new guest with
// its login message, a bare one, a known player with its credential, another server's id without one) are served.
TEST_F(RefusedLogins, AMalformedBodyIsRefusedAndTheClientsLoginsServed) {
    ProtoMessage::LoginReq login;
    login.device_id = "device-1";
    const auto* first = LogIn("", "", loopback::WithMessage(login));
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->Type(), realtime::EventType::Login);
    const std::string id = clients.back()->client.MySelf()->Name();
    const auto data = first->GetParamObject("data");
    ASSERT_TRUE(data);
    const std::string credential = data->GetUtfString("credential").value_or("");
    ASSERT_FALSE(credential.empty());

    auto garbage = realtime::ParamObject::Create();
    garbage->PutByteArray("b", realtime::Bytes{0xff, 0xff, 0xff, 0xff});
    auto noMessage = realtime::ParamObject::Create();
    noMessage->PutUtfString("device", "device-2");
    struct Case {
        const char* name;
        std::string user;
        std::string credential;
        realtime::ParamObjectPtr params;
        std::optional<std::int32_t> error;
    };
    const Case cases[] = {
        {"a body whose message does not decode", "", "", garbage, 7},
        {"a body without the login message", "", "", noMessage, 7},
        {"an unknown player id's body without the login message", "999999", "secret", noMessage, 7},
        {"a known player with a wrong credential", id, "wrong", loopback::WithMessage(login), 3},
        {"a known player with its credential", id, credential, loopback::WithMessage(login), std::nullopt},
        {"a bare guest login", "", "", nullptr, std::nullopt},
        // The client's record of an id the store does not know (another server's) comes without a credential: a new
        // guest. A credential for such an id claims an account there is none of.
        {"an unknown player id without a credential", "old-id", "", loopback::WithMessage(login), std::nullopt},
        {"an unknown player id with a credential", "999999", "secret", loopback::WithMessage(login), 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t accounts = server->Players().Count();
        const auto* answer = LogIn(c.user, c.credential, c.params);
        ASSERT_NE(answer, nullptr);
        if (c.error) {
            EXPECT_EQ(answer->Type(), realtime::EventType::LoginError);
            EXPECT_EQ(answer->GetInt("errorCode"), *c.error);
            EXPECT_EQ(server->Players().Count(), accounts);
        } else {
            EXPECT_EQ(answer->Type(), realtime::EventType::Login);
        }
    }
    EXPECT_EQ(server->Players().Count(), 3u) << "the first guest, the bare one and the unknown id without a credential";
}

class ProfileEdits : public ::testing::Test, protected loopback::ZoneSession {
protected:
    void SetUp() override {
        server =
            std::make_unique<gameserver::GameServer>(loopback::Options(), std::make_shared<gameserver::SlotsGame>());
        server->Start();
        ASSERT_NO_FATAL_FAILURE(LogIn(*server, "device-edit"));
    }
    std::unique_ptr<gameserver::GameServer> server;
};

// A profile edit changes nothing: within the bounds it is answered with the profile as stored, beyond them or not
// decoding it is refused with the field at fault.
TEST_F(ProfileEdits, AreAnsweredWithTheProfileAsStoredOrRefusedBeyondTheirBounds) {
    const std::string stored = server->Players().Find(Id)->Name;
    const std::size_t most = gameserver::SlotsGameProfile::MaxInfoBytes;
    struct Case {
        const char* name;
        std::string newName, avatar, about;
        const char* error;
    };
    const Case cases[] = {
        {"nothing", "", "", "", ""},
        {"every field at its longest", std::string(most, 'n'), std::string(most, 'a'), std::string(most, 't'), ""},
        {"a name too long", std::string(most + 1, 'n'), "", "", "name too long"},
        {"an avatar too long", "", std::string(most + 1, 'a'), "", "avatar too long"},
        {"a text too long", "Ann", "", std::string(4 * most, 't'), "about too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProtoMessage::EditUserInfoReq edit;
        edit.name = c.newName;
        edit.avatar = c.avatar;
        edit.about = c.about;
        const auto answers = Ask("editUserInfo", loopback::WithMessage(edit));
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(ErrorOf(*answers[0]), c.error);
        if (std::string(c.error).empty()) {
            const auto reply = Decode<ProtoMessage::EditUserInfoResp>(*answers[0]);
            ASSERT_TRUE(reply);
            EXPECT_EQ(reply->name, stored);
            EXPECT_EQ(reply->avatar, "");
            EXPECT_EQ(reply->about, "");
        }
        EXPECT_EQ(server->Players().Find(Id)->Name, stored);
    }
    auto garbage = realtime::ParamObject::Create();
    garbage->PutByteArray("b", realtime::Bytes{0xff, 0xff, 0xff});
    const auto refused = Ask("editUserInfo", garbage);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(ErrorOf(*refused[0]), "bad request");
}

}  // namespace

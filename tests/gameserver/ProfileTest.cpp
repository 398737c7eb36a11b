// The player's profile on the local server: the statistics of the profile page kept spin by spin (the paid spins,
// the greatest win, the machine played most, the greatest balance, the start date) and across a restart; and the
// favourite machines, edited, read back and kept across a restart, with every list a real server would refuse
// refused and nothing of it stored. Through the server's wire: each command has its answer, so that a client
// waiting on it never times out.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RecordingZone.h"
#include "ZoneSession.h"
#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "tests/TestPaths.h"
#include "tests/realtime/Loopback.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/game/SlotsGame.h"
#include "tools/gameserver/game/SlotsGameLogins.h"
#include "tools/gameserver/game/SlotsGameProfile.h"

namespace {

using gameserver::SlotsGameProfile;
using loopback::ZoneSession;
using Time = std::chrono::system_clock::time_point;

const Time kMarch14 = std::chrono::sys_days(std::chrono::year(2025) / 3 / 14) + std::chrono::hours(23);

class ProfileStatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("lumora-profile-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        zone = std::make_unique<gameservertest::RecordingZone>(dir / "players");
        Restart();
    }
    void TearDown() override {
        zone.reset();
        std::filesystem::remove_all(dir);
    }
    // A new server over the same store: the same player, nothing kept in memory.
    void Restart() {
        const std::string player = zone->current;
        zone = std::make_unique<gameservertest::RecordingZone>(dir / "players");
        zone->current = player;
        profile = std::make_unique<SlotsGameProfile>();
        profile->SetMachines({{1, "50virar"}, {6, "Six"}, {7, "Seven"}});
        logins.SetClock([this] { return now; });
    }
    // A login: its day counted (the start date is the first's), then the profile's look at the balance.
    void LogIn() {
        ProtoMessage::JoinZoneResp reply;
        logins.OnLogin(*zone, reply);
        profile->OnLogin(*zone);
    }
    void SetChips(std::int64_t chips) {
        auto player = zone->Player();
        player.Chips = chips;
        ASSERT_TRUE(zone->store.Update(player));
    }
    std::shared_ptr<ProtoMessage::GetUserProfileResp> Profile() {
        EXPECT_TRUE(profile->OnCommand(*zone, "getUserProfile", *realtime::ParamObject::Create()));
        return zone->Last<ProtoMessage::GetUserProfileResp>("getUserProfile");
    }

    std::filesystem::path dir;
    Time now = kMarch14;
    std::unique_ptr<gameservertest::RecordingZone> zone;
    std::unique_ptr<SlotsGameProfile> profile;
    gameserver::SlotsGameLogins logins;
};

// Spin by spin, as the machine side tells of them once their coins are stored.
TEST_F(ProfileStatsTest, TheStatisticsFollowEachSpin) {
    LogIn();
    // Before a spin: the balance of the new account, and the day of its first login.
    const auto first = Profile();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->spin_times, 0);
    EXPECT_EQ(first->greatest_win, 0);
    EXPECT_EQ(first->favorite_game, "");
    EXPECT_EQ(first->greatest_chips, 2'000'000);
    EXPECT_EQ(first->start_date, "2025-03-14");
    // The balance each spin leaves; the balance before it follows from its bet and win.
    const struct {
        const char* name;
        gameserver::SpinWatcher::Spin spin;
        std::int64_t chipsAfter;
        std::int32_t spins;
        std::int64_t greatestWin;
        const char* favourite;
        std::int64_t greatestChips;
    } steps[] = {
        {"a lost paid spin", {100, 0, 1, true}, 1'999'900, 1, 0, "50virar", 2'000'000},
        {"a won spin, as many on another machine", {200, 1'000, 6, true}, 2'000'700, 2, 1'000, "50virar", 2'000'700},
        {"a free spin's win, not the spin", {200, 5'000, 6, false}, 2'005'700, 2, 5'000, "50virar", 2'005'700},
        {"the other machine takes the lead", {200, 0, 6, true}, 2'005'500, 3, 5'000, "Six", 2'005'700},
        {"a spin after a bonus to 3,000,000", {100, 0, 7, true}, 2'999'900, 4, 5'000, "Six", 3'000'000},
        {"a spin outside a machine", {100, 0, 0, true}, 2'999'800, 5, 5'000, "Six", 3'000'000},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        SetChips(step.chipsAfter);
        profile->SpinPlayed(*zone, step.spin);
        const auto reply = Profile();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->spin_times, step.spins);
        EXPECT_EQ(reply->greatest_win, step.greatestWin);
        EXPECT_EQ(reply->favorite_game, step.favourite);
        EXPECT_EQ(reply->greatest_chips, step.greatestChips);
        EXPECT_EQ(reply->start_date, "2025-03-14");
    }
    // Stored as a JSON document's dump writes it (its keys in order), the text stores of earlier builds hold.
    EXPECT_EQ(zone->store.FindValue(zone->current, SlotsGameProfile::StatsName),
              "{\"favourite\":6,\"greatestChips\":3000000,\"greatestWin\":5000,\"machines\":[[1,1],[6,2],[7,1]],"
              "\"spins\":5}");
    // Kept: a restart on a later day reads them back; the start date stays the first login's.
    now += std::chrono::days(40);
    Restart();
    LogIn();
    const auto reply = Profile();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->spin_times, 5);
    EXPECT_EQ(reply->greatest_win, 5'000);
    EXPECT_EQ(reply->favorite_game, "Six");
    EXPECT_EQ(reply->greatest_chips, 3'000'000);
    EXPECT_EQ(reply->start_date, "2025-03-14");
}

TEST_F(ProfileStatsTest, DamagedStatisticsAreKeptAsTheyAreAndTheProfileIsRefused) {
    ASSERT_TRUE(zone->store.UpdateWithValue(zone->Player(), SlotsGameProfile::StatsName, "{\"start\":"));
    LogIn();
    SetChips(1'999'900);
    profile->SpinPlayed(*zone, {100, 0, 1, true});
    EXPECT_EQ(Profile(), nullptr);
    EXPECT_TRUE(zone->LastIsError("getUserProfile"));
    EXPECT_EQ(zone->store.FindValue(zone->current, SlotsGameProfile::StatsName), "{\"start\":");
}

const std::filesystem::path kDefinitions = std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines";

realtime::ParamObjectPtr Codes(std::vector<std::int32_t> codes) {
    ProtoMessage::EditFavouriteMachines request;
    request.codes = std::move(codes);
    return gameserver::FeatureReply::Message(request);
}

// A server over a state file, a player logged in on it, and the player's answers.
class ProfileWireTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("lumora-profile-wire-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        options = loopback::Options();
        options.StateFile = dir / "players";
        Start();
    }
    void TearDown() override {
        Stop();
        std::filesystem::remove_all(dir);
    }
    void Start() {
        game = std::make_shared<gameserver::SlotsGame>(std::vector<gameserver::SlotsGame::Machine>{{1, "50virar"}},
                                                       kDefinitions);
        game->MachineSide().AllowTestStops(true);
        game->MachineSide().Seed(1);
        game->Logins().SetClock([] { return kMarch14; });
        server = std::make_unique<gameserver::GameServer>(options, game);
        server->Start();
        player = std::make_unique<ZoneSession>();
        ASSERT_NO_FATAL_FAILURE(player->LogIn(*server, "profile-device", id, credential));
        id = player->Id;
        credential = player->Credential;
    }
    void Stop() {
        player.reset();
        if (server) server->Stop();
        server.reset();
    }
    void Restart() {
        Stop();
        ASSERT_NO_FATAL_FAILURE(Start());
    }
    // The answer to the command: the last message named after it among those it brought (a spin's experience
    // follows its answer).
    const realtime::Event& Answer(const std::string& command, realtime::ParamObjectPtr params = nullptr) {
        answers = player->Ask(command, std::move(params));
        const auto answer = std::find_if(answers.rbegin(), answers.rend(),
                                         [&](const realtime::Event* e) { return e->GetString("cmd") == command; });
        EXPECT_NE(answer, answers.rend()) << "no answer to " << command;
        return answer != answers.rend() ? **answer : *answers.back();
    }
    std::vector<std::int32_t> Favourites() {
        const auto reply = ZoneSession::Decode<ProtoMessage::FavouriteMachines>(Answer("favouriteMachines"));
        EXPECT_TRUE(reply);
        if (!reply) return {};
        EXPECT_EQ(reply->max_machines, 10);
        return reply->codes;
    }

    std::filesystem::path dir;
    gameserver::ServerOptions options;
    std::shared_ptr<gameserver::SlotsGame> game;
    std::unique_ptr<gameserver::GameServer> server;
    std::unique_ptr<ZoneSession> player;
    // The player's account, the same after a restart.
    std::string id;
    std::string credential;
    std::vector<const realtime::Event*> answers;
};

// Spins of machine 1 at forced stops, through the wire: the profile counts them, and a restart keeps them.
TEST_F(ProfileWireTest, TheProfileAnswersWithTheStatisticsOfTheSpinsPlayed) {
    ProtoMessage::JoinRoomReq join;
    join.machine_id = 1;
    Answer("joinRoom", loopback::WithMessage(join));
    const struct {
        std::vector<std::int32_t> stops;
        std::int64_t balance;  // after the spin, as its coin update says
    } spins[] = {{{0, 0, 0, 0, 0}, 2'001'484}, {{3, 3, 3, 3, 3}, 2'001'420}, {{7, 7, 7, 7, 7}, 2'001'320}};
    for (const auto& played : spins) {
        ProtoMessage::SpinReq spin;
        spin.bet = 100;
        spin.line = 25;
        spin.test_data = played.stops;
        Answer("spin", loopback::WithMessage(spin));
        const auto update = std::find_if(answers.begin(), answers.end(),
                                         [](const realtime::Event* e) { return e->GetString("cmd") == "updatechips"; });
        ASSERT_NE(update, answers.end());
        EXPECT_EQ(ZoneSession::Decode<ProtoMessage::UpdateChipsResp>(**update)->finalChips, played.balance);
    }
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "as played");
        if (restarted) {
            ASSERT_NO_FATAL_FAILURE(Restart());
        }
        const auto profile = ZoneSession::Decode<ProtoMessage::GetUserProfileResp>(Answer("getUserProfile"));
        ASSERT_TRUE(profile);
        EXPECT_EQ(profile->spin_times, 3);
        EXPECT_EQ(profile->greatest_win, 1'584);
        EXPECT_EQ(profile->favorite_game, "50virar");
        EXPECT_EQ(profile->start_date, "2025-03-14");
        EXPECT_EQ(profile->greatest_chips, 2'001'484);
    }
}

TEST_F(ProfileWireTest, TheFavouritesAreEditedReadBackAndKeptAcrossARestart) {
    EXPECT_EQ(Favourites(), std::vector<std::int32_t>{});
    const struct {
        const char* name;
        std::vector<std::int32_t> codes;
    } edits[] = {
        {"one", {7}},
        {"the most a player may keep", {86, 1, 2, 3, 4, 6, 8, 9, 10, 11}},
        {"none", {}},
        {"in the player's order", {7, 1, 3}},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.name);
        const auto& answer = Answer("editFavouriteMachines", Codes(edit.codes));
        // An answer that carries nothing: neither a message nor an error.
        EXPECT_FALSE(answer.GetParamObject("params")->ContainsKey("b"));
        EXPECT_EQ(ZoneSession::ErrorOf(answer), "");
        EXPECT_EQ(Favourites(), edit.codes);
    }
    Restart();
    EXPECT_EQ(Favourites(), (std::vector<std::int32_t>{7, 1, 3}));
}

TEST_F(ProfileWireTest, AFavouriteListARealServerWouldRefuseIsRefusedAndNothingOfItStored) {
    Answer("editFavouriteMachines", Codes({7, 1, 3}));
    auto undecodable = realtime::ParamObject::Create();
    undecodable->PutByteArray("b", realtime::Bytes{0x08, 0xff});
    const struct {
        const char* name;
        realtime::ParamObjectPtr params;
        const char* error;
    } refused[] = {
        {"a code no machine has", Codes({7, 5}), "unknown machine 5"},
        {"a code beyond the lobby", Codes({999}), "unknown machine 999"},
        {"code 0", Codes({0, 1}), "unknown machine 0"},
        {"a code twice", Codes({1, 3, 1}), "machine 1 listed twice"},
        {"one more than the limit", Codes({1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12}), "11 favourites, at most 10"},
        {"a request that does not decode", undecodable, "bad request"},
    };
    for (const auto& edit : refused) {
        SCOPED_TRACE(edit.name);
        EXPECT_EQ(ZoneSession::ErrorOf(Answer("editFavouriteMachines", edit.params)), edit.error);
        EXPECT_EQ(Favourites(), (std::vector<std::int32_t>{7, 1, 3}));
    }
    Restart();
    EXPECT_EQ(Favourites(), (std::vector<std::int32_t>{7, 1, 3}));
}

}  // namespace

// Machine 1 played through the server with its real maths: bet refusals, the balance never below zero, the coin
// update before the spin, and a free-spin series that a player leaves and finds again in the room reply, also
// after the server has been restarted on the same store; every spin on record before its reply, as it was sent, and
// replayed from its record by the serving code, also after a restart.

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <array>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "tests/TestPaths.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tests/realtime/Loopback.h"
#include "tools/gameserver/game/SlotsGame.h"
#include "tools/gameserver/maths/engine/MachineDefinition.h"

using loopback::PumpUntil;
using loopback::WithMessage;
using realtime::EventType;

namespace {

const std::filesystem::path kDefinitions = std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines";

template <class T>
std::shared_ptr<T> Decode(const realtime::Event& e, const char* key = "b") {
    const auto bytes = e.GetParamObject("params")->GetByteArray(key);
    return bytes ? ProtoLoader::DeserializeObject<T>(*bytes) : nullptr;
}

class Server {
public:
    explicit Server(const std::filesystem::path& state) {
        auto options = loopback::Options();
        options.StateFile = state;
        game = std::make_shared<gameserver::SlotsGame>(std::vector<gameserver::SlotsGame::Machine>{{1, "50virar"}},
                                                       kDefinitions);
        game->MachineSide().AllowTestStops(true);
        // A fixed draw, so the spins the tests do not force play the same every run (an unforced free spin
        // could otherwise land three scatters and add to the series the tests count).
        game->MachineSide().Seed(1);
        server = std::make_unique<gameserver::GameServer>(options, game);
        server->Start();
    }
    std::shared_ptr<gameserver::SlotsGame> game;
    std::unique_ptr<gameserver::GameServer> server;
};

class Player {
public:
    Player(Server& s, const std::string& id = "", const std::string& credential = "") {
        events.Attach(client);
        const auto* login = loopback::ConnectAndLogin(client, events, loopback::Settings(*s.server), id, credential);
        if (login == nullptr || login->Type() != EventType::Login || client.MySelf() == nullptr) {
            ADD_FAILURE() << "the loopback connection, handshake or login did not complete";
            return;
        }
        Id = client.MySelf()->Name();
        Credential = login->GetParamObject("data")->GetUtfString("credential").value_or(credential);
        LoggedIn = PumpUntil(client, [&] { return events.Count(EventType::ExtensionResponse) > 0; });
        EXPECT_TRUE(LoggedIn) << "no zone push after the login";
        if (!id.empty()) return;
        // A new account plays every bet step and never leaves its level here: the coins are the spins' own.
        auto record = *s.server->Players().Find(Id);
        record.Level = SeasonedLevel;
        EXPECT_TRUE(s.server->Players().Update(record));
    }

    static constexpr std::int32_t SeasonedLevel = 100'000;

    // Sends the command and returns every extension message that arrived until the one named reply. A spin's are
    // those up to the answer of a command sent after it ("generalJackpot", which changes nothing), so that what the
    // server sends after the spin's answer (its experience) is among them.
    std::vector<realtime::Event> Ask(const std::string& command, realtime::ParamObjectPtr params) {
        const auto before = events.Count(EventType::ExtensionResponse);
        client.Send(realtime::Request::Extension(command, std::move(params)));
        const std::string last = command == "spin" ? "generalJackpot" : command;
        if (last != command) client.Send(realtime::Request::Extension(last, realtime::ParamObject::Create()));
        EXPECT_TRUE(PumpUntil(client, [&] {
            const auto* newest = events.Last(EventType::ExtensionResponse);
            return events.Count(EventType::ExtensionResponse) > before && newest->GetString("cmd") == last;
        }));
        std::vector<realtime::Event> got;
        for (const auto& e : events.events) {
            if (e.Type() == EventType::ExtensionResponse) got.push_back(e);
        }
        if (last != command && !got.empty() && got.back().GetString("cmd") == last) got.pop_back();
        return {got.begin() + static_cast<long>(before), got.end()};
    }

    std::shared_ptr<ProtoMessage::JoinRoomResp> Enter() {
        ProtoMessage::JoinRoomReq request;
        request.machine_id = 1;
        return Decode<ProtoMessage::JoinRoomResp>(Ask("joinRoom", WithMessage(request)).back());
    }

    std::vector<realtime::Event> Spin(std::int32_t bet, std::vector<std::int32_t> stops = {}) {
        ProtoMessage::SpinReq request;
        request.bet = bet;
        request.line = 25;
        request.test_data = std::move(stops);
        // The timed challenges' progress pushes go out with every spin, and the experience after a paid spin's
        // answer; they are not the spin's own messages.
        auto got = Ask("spin", WithMessage(request));
        const std::array<std::string, 5> pushes = {"winnerChallengeGetToken", "getDiamond", "eggBreakBetResult",
                                                   "lumoraChallengeUpdate", "updateexp"};
        std::erase_if(got, [&](const realtime::Event& e) {
            return std::find(pushes.begin(), pushes.end(), e.GetString("cmd")) != pushes.end();
        });
        return got;
    }

    realtime::Client client;
    loopback::Recorder events;
    std::string Id;
    std::string Credential;
    bool LoggedIn = false;  // false when the login did not complete: a test stops there
};

class MachineSeriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("lumora-series-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(MachineSeriesTest, ARoomOfADefinedMachineCarriesItsStrips) {
    Server s(dir / "players");
    Player p(s);
    ASSERT_TRUE(p.LoggedIn);
    const auto room = p.Enter();
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->strip_info.size(), 2u);  // normal and free-spin strips
    EXPECT_EQ(room->strip_info[0]->strip.size(), 5u);
    EXPECT_EQ(room->left_free_spin_number, 0);
    EXPECT_EQ(room->bet_config->bet_option.size(), gameserver::SlotsGameMachines::BetSteps.size());
}

TEST_F(MachineSeriesTest, BetsOffTheStepsOrAboveTheBalanceAreRefused) {
    Server s(dir / "players");
    Player p(s);
    ASSERT_TRUE(p.LoggedIn);
    p.Enter();
    auto record = *s.server->Players().Find(p.Id);
    for (const std::int32_t bet : {150, 0, -100}) {
        const auto got = p.Spin(bet);
        ASSERT_EQ(got.size(), 1u) << bet;  // no coin update
        EXPECT_NE(Decode<ProtoMessage::Error>(got.back(), "e"), nullptr) << bet;
    }
    record.Chips = 150;
    s.server->Players().Update(record);
    EXPECT_NE(Decode<ProtoMessage::Error>(p.Spin(200).back(), "e"), nullptr);
    EXPECT_EQ(s.server->Players().Find(p.Id)->Chips, 150);
    // Coins exactly equal to the bet pay for the spin.
    record = *s.server->Players().Find(p.Id);
    record.Chips = 100;
    s.server->Players().Update(record);
    {
        const auto got = p.Spin(100);
        ASSERT_EQ(got.size(), 2u);
        const auto update = Decode<ProtoMessage::UpdateChipsResp>(got[0]);
        const auto spin = Decode<ProtoMessage::SpinResp>(got[1]);
        ASSERT_NE(update, nullptr);
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(update->finalChips, spin->win_sum);
    }
    record = *s.server->Players().Find(p.Id);
    record.Chips = 150;
    s.server->Players().Update(record);
    // Spins at the bet that fits never take the balance below zero.
    for (int i = 0; i < 20; ++i) {
        const auto got = p.Spin(100);
        if (Decode<ProtoMessage::Error>(got.back(), "e")) break;
        ASSERT_EQ(got.size(), 2u);
        const auto update = Decode<ProtoMessage::UpdateChipsResp>(got[0]);
        const auto spin = Decode<ProtoMessage::SpinResp>(got[1]);
        ASSERT_NE(update, nullptr);
        ASSERT_NE(spin, nullptr);
        EXPECT_GE(update->finalChips, 0);
        EXPECT_EQ(update->finalChips, s.server->Players().Find(p.Id)->Chips);
    }
    EXPECT_GE(s.server->Players().Find(p.Id)->Chips, 0);
}

TEST_F(MachineSeriesTest, APaidSpinSettlesItsCoinsBeforeTheResult) {
    Server s(dir / "players");
    Player p(s);
    ASSERT_TRUE(p.LoggedIn);
    p.Enter();
    const auto before = s.server->Players().Find(p.Id)->Chips;
    const auto got = p.Spin(1000);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].GetString("cmd"), "updatechips");
    const auto update = Decode<ProtoMessage::UpdateChipsResp>(got[0]);
    const auto spin = Decode<ProtoMessage::SpinResp>(got[1]);
    EXPECT_EQ(update->command, "spin");
    EXPECT_EQ(update->changeChips, spin->win_sum - 1000);
    EXPECT_EQ(update->finalChips, before - 1000 + spin->win_sum);
    EXPECT_EQ(spin->element.size(), 15u);
    EXPECT_EQ(spin->strip_start_indexes.size(), 5u);
    std::int64_t lines = 0;
    for (const auto& pay : spin->line_pay) lines += pay->value;
    EXPECT_EQ(lines * (1000 / 25) + spin->scatter_win, spin->win_sum);
}

TEST_F(MachineSeriesTest, ALeftFreeSpinSeriesResumesAlsoAfterARestart) {
    const auto stops = gameservertest::ThreeScatterStops();
    ASSERT_EQ(stops.size(), 5u);
    std::string id, credential;
    std::int64_t won = 0;
    {
        Server s(dir / "players");
        Player p(s);
        ASSERT_TRUE(p.LoggedIn);
        p.Enter();
        const auto trigger = Decode<ProtoMessage::SpinResp>(p.Spin(2000, stops).back());
        ASSERT_EQ(trigger->free_spin_num, 10);
        EXPECT_EQ(trigger->feature_mode, 1);
        // A free spin costs nothing, whatever the request's bet.
        const auto chips = s.server->Players().Find(p.Id)->Chips;
        const auto got = p.Spin(10000);
        const auto update = Decode<ProtoMessage::UpdateChipsResp>(got[0]);
        const auto free = Decode<ProtoMessage::SpinResp>(got[1]);
        EXPECT_EQ(update->changeChips, free->win_sum);
        EXPECT_EQ(s.server->Players().Find(p.Id)->Chips, chips + free->win_sum);
        won = trigger->win_sum + free->win_sum;  // the series' total opens with the trigger's win

        const auto room = p.Enter();  // leave and come back
        EXPECT_EQ(room->left_free_spin_number, 9);
        EXPECT_EQ(room->already_free_spin_number, 1);
        EXPECT_EQ(room->win_sum, won);
        EXPECT_EQ(room->bet_index, 4);  // the series' bet, 2000
        EXPECT_EQ(room->feature_mode, 1);
        id = p.Id;
        credential = p.Credential;
        s.server->Stop();
    }
    Server again(dir / "players");
    Player p(again, id, credential);
    ASSERT_TRUE(p.LoggedIn);
    EXPECT_EQ(p.Id, id);
    const auto room = p.Enter();
    EXPECT_EQ(room->left_free_spin_number, 9);
    EXPECT_EQ(room->already_free_spin_number, 1);
    EXPECT_EQ(room->win_sum, won);
    EXPECT_EQ(room->bet_index, 4);
}

// The bytes of the message under "b" of an answer.
std::vector<std::uint8_t> Bytes(const realtime::Event& e) {
    return e.GetParamObject("params")->GetByteArray("b").value_or(realtime::Bytes{});
}

TEST_F(MachineSeriesTest, EverySpinIsOnRecordAsSentAndReplaysBitForBitAlsoAfterARestart) {
    std::size_t played = 0;
    {
        Server s(dir / "players");
        Player p(s);
        p.Enter();
        // Drawn spins, a forced free-spin trigger and the free spins after it.
        int freeLeft = 0;
        for (int i = 0; i < 40; ++i) {
            const auto got = p.Spin(i % 2 ? 100 : 1000, i == 10 ? gameservertest::ThreeScatterStops() : std::vector<std::int32_t>{});
            ASSERT_EQ(got.size(), 2u) << i;
            const auto update = Decode<ProtoMessage::UpdateChipsResp>(got[0]);
            const auto spin = Decode<ProtoMessage::SpinResp>(got[1]);
            const auto rounds = s.server->Rounds().Rounds(p.Id, 1);
            ASSERT_EQ(rounds.size(), static_cast<std::size_t>(i + 1)) << "on record when the reply arrives";
            const auto& round = rounds.back();
            EXPECT_EQ(round.Reply, Bytes(got[1])) << i;
            EXPECT_EQ(round.Grid, spin->element) << i;
            EXPECT_EQ(round.Win, spin->win_sum) << i;
            EXPECT_EQ(round.Pays.size(), spin->line_pay.size()) << i;
            EXPECT_EQ(round.BalanceAfter, update->finalChips) << i;
            EXPECT_EQ(round.Played, freeLeft > 0 ? gameserver::RoundRecord::Free : gameserver::RoundRecord::Base) << i;
            freeLeft += spin->free_spin_num - (freeLeft > 0 ? 1 : 0);
            EXPECT_EQ(round.After.FreeLeft, freeLeft) << i;
            EXPECT_EQ(round.Forced.empty(), i != 10) << i;
        }
        played = s.server->Rounds().Count();
        s.server->Stop();
    }
    Server again(dir / "players");
    const auto rounds = again.server->Rounds().Rounds(Player(again).Id, 1);
    EXPECT_TRUE(rounds.empty()) << "a new player has none";
    ASSERT_EQ(again.server->Rounds().Count(), played) << "the rounds outlive the restart";
    for (std::int64_t id = 1; id <= static_cast<std::int64_t>(played); ++id) {
        const auto round = again.server->Rounds().Find(id);
        ASSERT_TRUE(round) << id;
        EXPECT_EQ(again.game->MachineSide().Replay(*round), "") << id;
    }
}

TEST_F(MachineSeriesTest, ARecordThatIsNotWhatWasPlayedFailsItsReplayNamingTheRound) {
    Server s(dir / "players");
    Player p(s);
    p.Enter();
    // The first winning round of a run.
    std::optional<gameserver::RoundRecord> round;
    for (int i = 0; i < 200 && !round; ++i) {
        p.Spin(100);
        const auto last = s.server->Rounds().Rounds(p.Id, 1).back();
        if (!last.Pays.empty()) round = last;
    }
    ASSERT_TRUE(round);
    ASSERT_EQ(s.game->MachineSide().Replay(*round), "");

    auto line = *round;
    line.Pays[0].Index ^= 1;
    const auto named = s.game->MachineSide().Replay(line);
    EXPECT_EQ(named.rfind("round " + std::to_string(round->Id) + ":", 0), 0u) << named;
    EXPECT_NE(named.find("pays stored"), std::string::npos) << named;
    EXPECT_EQ(named.find("grid"), std::string::npos) << "only what differs is named: " << named;

    auto draw = *round;
    ++draw.Draws;  // the source one number further on draws another window
    EXPECT_NE(s.game->MachineSide().Replay(draw).find("grid stored"), std::string::npos);

    auto balance = *round;
    balance.BalanceAfter += 1;
    EXPECT_NE(s.game->MachineSide().Replay(balance).find("balance after stored"), std::string::npos);

    auto elsewhere = *round;
    elsewhere.MachineId = 999;
    EXPECT_NE(s.game->MachineSide().Replay(elsewhere).find("has no definition"), std::string::npos);
}

}  // namespace

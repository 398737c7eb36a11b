// Spins and bonus claims outlive a kill -9 of the server: after each kill the next start finds no round whose
// coins were never stored, and the player's stored coins are the last ones acknowledged (or, when the kill fell
// between the store and the answer, the outcome of the spin in flight). The server runs in a child process with
// its state and round files; a client in this process plays until enough spins are acknowledged, sends one more
// and the child is killed at once. A few cycles, each bounded.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ChildServer.h"
#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "tests/realtime/Loopback.h"
#include "tools/gameserver/store/PlayerStore.h"
#include "tools/gameserver/store/RoundStore.h"
#include "tools/gameserver/game/SlotsGame.h"

using realtime::EventType;

namespace {

constexpr int Cycles = 3;
constexpr int AcknowledgedSpins = 25;
constexpr int InFlight = 8;

// The player's side: one guest that claims the hourly bonus and spins machine 1, keeping the last balance
// acknowledged by a coin update whose answer arrived.
class Player {
public:
    explicit Player(const realtime::ConnectionSettings& settings) {
        events_.Attach(client_);
        Connect(settings);
    }

    bool LoggedIn() const { return !id_.empty(); }
    const std::string& Id() const { return id_; }
    std::int64_t Acknowledged() const { return acknowledged_; }

    // Sends the command and waits for its answer; false when none came.
    bool Ask(const std::string& command, const ProtoMessage::Message* message) {
        const auto before = events_.events.size();
        Send(command, message);
        const bool answered = loopback::PumpUntil(client_, [&] {
            for (auto i = before; i < events_.events.size(); ++i) {
                if (events_.events[i].GetString("cmd") == command) return true;
            }
            return events_.Count(EventType::ConnectionLost) > 0;
        });
        Acknowledge(before);
        return answered && events_.Count(EventType::ConnectionLost) == 0;
    }
    // Waits for the next answer to the command (bounded); the coin updates before it are acknowledged.
    void WaitForAnswer(const std::string& command) {
        const auto before = events_.events.size();
        loopback::PumpUntil(client_, [&] {
            for (auto i = before; i < events_.events.size(); ++i)
                if (events_.events[i].GetString("cmd") == command) return true;
            return false;
        });
        Acknowledge(before);
    }
    void Send(const std::string& command, const ProtoMessage::Message* message) {
        auto params = message ? loopback::WithMessage(*message) : realtime::ParamObject::Create();
        client_.Send(realtime::Request::Extension(command, params));
        client_.Pump();
    }

private:
    // The coin updates received from event `from` on, each settled by the answer after it.
    void Acknowledge(std::size_t from) {
        std::optional<std::int64_t> pending;
        for (auto i = from; i < events_.events.size(); ++i) {
            const auto& e = events_.events[i];
            const auto bytes =
                e.GetParamObject("params") ? e.GetParamObject("params")->GetByteArray("b") : std::nullopt;
            if (e.GetString("cmd") == "updatechips" && bytes) {
                pending = ProtoLoader::DeserializeObject<ProtoMessage::UpdateChipsResp>(*bytes)->finalChips;
            } else if (pending && e.Type() == EventType::ExtensionResponse) {
                acknowledged_ = *pending;
                pending.reset();
            }
        }
    }

    void Connect(const realtime::ConnectionSettings& settings) {
        const auto* login = loopback::ConnectAndLogin(client_, events_, settings, "", "");
        if (!login || login->Type() != EventType::Login) return;
        id_ = login->GetUser("user")->Name();
        if (!loopback::PumpUntil(client_, [&] { return events_.Count(EventType::ExtensionResponse) > 0; })) return;
        const auto bytes = events_.events.back().GetParamObject("params")->GetByteArray("b");
        if (bytes) acknowledged_ = ProtoLoader::DeserializeObject<ProtoMessage::JoinZoneResp>(*bytes)->chips;
    }

    realtime::Client client_;
    loopback::Recorder events_;
    std::string id_;
    std::int64_t acknowledged_ = 0;
};

}  // namespace

// Each case: the players spinning at once and the server's io threads. Several players' spins are stored by the
// player store's writer in groups, so a kill may fall inside a group of batches of different players.
struct CrashCase {
    int players;
    std::size_t ioThreads;
};

class SpinCrash : public ::testing::TestWithParam<CrashCase> {};

TEST_P(SpinCrash, NoOrphanRoundAndNoLostCreditAfterKills) {
    const auto [playerCount, ioThreads] = GetParam();
    const auto dir = std::filesystem::temp_directory_path() /
                     ("lumora-spin-crash-" + std::to_string(::getpid()) + "-" + std::to_string(playerCount));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto options = loopback::Options();
    options.StateFile = dir / "players";
    options.IoThreads = ioThreads;
    for (int cycle = 0; cycle < Cycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        loopback::ChildServer server;
        ASSERT_NO_FATAL_FAILURE(server.Start(options, std::make_shared<gameserver::SlotsGame>()));
        const pid_t child = server.pid;
        const auto settings = server.Settings();

        // Each player's id and the last balance acknowledged to it.
        std::vector<std::pair<std::string, std::int64_t>> acknowledged;
        {
            std::vector<std::unique_ptr<Player>> players;
            ProtoMessage::SpinReq spin;
            spin.bet = 100;
            spin.line = 25;
            for (int p = 0; p < playerCount; ++p) {
                auto& player = *players.emplace_back(std::make_unique<Player>(settings));
                ASSERT_TRUE(player.LoggedIn());
                EXPECT_TRUE(player.Ask("hourlyBonus", nullptr));
                ProtoMessage::JoinRoomReq join;
                join.machine_id = 1;
                ASSERT_TRUE(player.Ask("joinRoom", &join));
                for (int i = 0; i < AcknowledgedSpins + cycle * 7; ++i) ASSERT_TRUE(player.Ask("spin", &spin));
            }
            // More in flight as the server dies: it is killed once the first player's first of them is answered,
            // while it stores the next.
            for (auto& player : players)
                for (int i = 0; i < InFlight; ++i) player->Send("spin", &spin);
            players.front()->WaitForAnswer("spin");
            ASSERT_EQ(::kill(child, SIGKILL), 0);
            for (auto& player : players) acknowledged.emplace_back(player->Id(), player->Acknowledged());
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status));

        gameserver::GameServer restarted(options);
        restarted.Start();
        for (const auto& entry : acknowledged) {
            const std::string& id = entry.first;
            const std::int64_t balance = entry.second;
            SCOPED_TRACE("player " + id);
            const auto rounds = restarted.Rounds().Rounds(id, 1);
            ASSERT_GE(rounds.size(), static_cast<std::size_t>(AcknowledgedSpins));
            const auto stored = *restarted.Players().Find(id);
            const std::int64_t chips = stored.Chips;
            // Every round left moved the balance: the last one's outcome is the player's coins, with the bonus of
            // the level it reached when it left one (100 coins per level number).
            const std::int64_t bonus = chips - rounds.back().BalanceAfter;
            EXPECT_TRUE(bonus == 0 || bonus == 100 * stored.Level) << "coins " << chips << ", level " << stored.Level;
            std::int64_t settled = 0;
            for (const auto& [player, round] : restarted.Players().SettledRounds())
                if (player == id) settled = round;
            EXPECT_EQ(rounds.back().Id, settled) << "no round above the last settled one";
            // Nothing acknowledged was lost: the last balance acknowledged is a round's outcome, and the coins
            // stored are that or the outcome of a spin in flight after it.
            const auto at = std::find_if(rounds.rbegin(), rounds.rend(),
                                         [&](const auto& round) { return round.BalanceAfter == balance; });
            ASSERT_NE(at, rounds.rend()) << "acknowledged " << balance;
            EXPECT_LE(at - rounds.rbegin(), InFlight);
        }
        restarted.Stop();
    }
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Players, SpinCrash, ::testing::Values(CrashCase{1, 1}, CrashCase{3, 2}), [](const auto& info) {
    return std::to_string(info.param.players) + "Players" + std::to_string(info.param.ioThreads) + "IoThreads";
});

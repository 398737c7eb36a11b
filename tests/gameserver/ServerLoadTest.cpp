// The server under a short load: 64 players on four io threads, their spins sent all at once and stored on disk by
// the one writer, and every spin checked afterwards. Each spin is answered once, in the order sent (no answer
// released by a commit overtakes an earlier one), stored once as a round of its own, and no coin comes from nothing
// or goes: each round's balance is the one before less its bet and with its win, one round follows the last, the
// level-ups' bonuses alone between them, and the coins stored and last shown to the player are the last round's
// with those bonuses. A lock left out of the server's shared parts (the store's queue, a connection's counts) shows
// here as a crash, a spin lost or doubled, or as a data race under ThreadSanitizer, whose build runs this test too. The
// server's counts of each connection are read meanwhile, as a client in the server's process reads them, and at the end
// of each burst the server owes no player anything.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ZoneSession.h"
#include "platform/realtime/ConnectionProgress.h"
#include "protocol/ProtoMessages.h"
#include "tests/realtime/Loopback.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/game/SlotsGame.h"
#include "tools/gameserver/store/PlayerStore.h"
#include "tools/gameserver/store/RoundStore.h"

namespace {

constexpr std::size_t Players = 64;
constexpr std::size_t IoThreads = 4;
// The spins come in bursts, each player's all sent at once and each burst answered before the next: every burst
// starts with the io threads all queueing their players' spins for the writer together.
constexpr std::size_t Bursts = 8;
constexpr std::size_t SpinsABurst = 15;
constexpr std::size_t SpinsEach = Bursts * SpinsABurst;
constexpr std::int64_t Bet = 100;
// The level-up bonus of each level reached (SlotsGameLevels::BonusPerLevel).
constexpr std::int64_t BonusPerLevel = 100;

// The server's counts of the player's connection (LinkProgress), read while its io thread changes them, as a client
// in the server's process reads them between its frames: none handled before it was read, and once the player has
// taken in everything, nothing owed. False when the connection owes the player something or its counts are wrong.
bool Served(const gameserver::GameServer& server, const loopback::ZoneSession& player) {
    const realtime::ConnectionProgress mine = player.client.Progress();
    const auto theirs = server.ProgressOf(mine.localPort);
    if (!theirs) return false;
    EXPECT_LE(theirs->requestsDone, theirs->requestsRead) << player.Id;
    return !theirs->Owes(mine.framesSent, mine.framesHandedOn);
}

std::size_t Answers(const loopback::ZoneSession& player, const std::string& command) {
    std::size_t n = 0;
    for (const auto& e : player.events.events) n += e.GetString("cmd") == command ? 1 : 0;
    return n;
}

std::string Hex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (const auto byte : bytes) {
        text.push_back(Digits[byte >> 4]);
        text.push_back(Digits[byte & 15]);
    }
    return text;
}

// The player's spins as it was told of them, in the order received: each one's coins ("coins" and the coins after
// it) and its answer ("reply" and its bytes).
std::vector<std::string> SpinsAsAnswered(const loopback::ZoneSession& player) {
    std::vector<std::string> told;
    for (const auto& e : player.events.events) {
        const std::string command = e.GetString("cmd");
        if (command == "updatechips") {
            const auto update = loopback::ZoneSession::Decode<ProtoMessage::UpdateChipsResp>(e);
            if (update && update->command == "spin") told.push_back("coins " + std::to_string(update->finalChips));
        } else if (command == "spin") {
            const auto reply = e.GetParamObject("params")->GetByteArray("b");
            told.push_back("reply " + (reply ? Hex(*reply) : std::string("none")));
        }
    }
    return told;
}

}  // namespace

TEST(ServerLoad, SixtyFourPlayersOnFourIoThreadsHaveEachSpinAnsweredAndStoredOnceAndTheirCoinsKept) {
    const auto dir = std::filesystem::temp_directory_path() / ("lumora-server-load-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto options = loopback::Options();
    options.StateFile = dir / "players";
    options.IoThreads = IoThreads;
    // Every player connects, a new guest, from the loopback address.
    options.MaxConnectionsPerAddress = Players;
    options.NewGuestsPerAddress = 0;
    gameserver::GameServer server(options, std::make_shared<gameserver::SlotsGame>());
    server.Start();

    std::vector<std::unique_ptr<loopback::ZoneSession>> players;
    // Each player's coins and level once in the room, before any spin.
    std::vector<gameserver::PlayerRecord> before;
    ProtoMessage::JoinRoomReq join;
    join.machine_id = 1;
    for (std::size_t i = 0; i < Players; ++i) {
        auto& player = *players.emplace_back(std::make_unique<loopback::ZoneSession>());
        ASSERT_NO_FATAL_FAILURE(player.LogIn(server, "device-load-" + std::to_string(i)));
        player.Ask("joinRoom", loopback::WithMessage(join));
        before.push_back(*server.Players().Find(player.Id));
    }

    ProtoMessage::SpinReq spin;
    spin.bet = Bet;
    spin.line = 25;
    for (std::size_t burst = 1; burst <= Bursts; ++burst) {
        for (std::size_t s = 0; s < SpinsABurst; ++s)
            for (auto& player : players)
                player->client.Send(realtime::Request::Extension("spin", loopback::WithMessage(spin)));
        const auto served = [&] {
            bool answered = true;
            for (const auto& player : players)
                answered = Served(server, *player) && Answers(*player, "spin") >= burst * SpinsABurst && answered;
            return answered;
        };
        // Up to a minute a burst: a loaded machine and the ThreadSanitizer build take longer than the seconds they
        // need.
        ASSERT_TRUE(loopback::PumpAllUntil(players, served, 1200))
            << "not every spin of burst " << burst << " was answered";
    }

    std::set<std::int64_t> roundIds;
    for (std::size_t i = 0; i < Players; ++i) {
        const auto& player = *players[i];
        SCOPED_TRACE(player.Id);
        EXPECT_EQ(Answers(player, "spin"), SpinsEach);
        for (const auto& e : player.events.events) {
            if (e.GetString("cmd") == "spin") {
                EXPECT_EQ(loopback::ZoneSession::ErrorOf(e), "");
            }
        }
        const auto rounds = server.Rounds().Rounds(player.Id, 1);
        ASSERT_EQ(rounds.size(), SpinsEach);
        const auto after = *server.Players().Find(player.Id);
        std::int64_t coins = before[i].Chips;
        std::int32_t level = before[i].Level;
        for (const auto& round : rounds) {
            EXPECT_TRUE(roundIds.insert(round.Id).second) << "round " << round.Id << " stored twice";
            // Between two rounds only the level-ups' bonuses, each level's once, in the order reached.
            while (round.BalanceBefore > coins && level < after.Level) coins += BonusPerLevel * ++level;
            EXPECT_EQ(round.BalanceBefore, coins) << "round " << round.Id;
            const std::int64_t cost = round.Played == gameserver::RoundRecord::Base ? round.Bet : 0;
            EXPECT_EQ(round.BalanceAfter, round.BalanceBefore - cost + round.Win) << "round " << round.Id;
            coins = round.BalanceAfter;
        }
        while (level < after.Level) coins += BonusPerLevel * ++level;
        EXPECT_EQ(after.Chips, coins);
        // The last coins the player was shown are those stored.
        std::int64_t shown = -1;
        for (const auto& e : player.events.events)
            if (e.GetString("cmd") == "updatechips")
                shown = loopback::ZoneSession::Decode<ProtoMessage::UpdateChipsResp>(e)->finalChips;
        EXPECT_EQ(shown, after.Chips);
        // The spins were answered in the order sent, none overtaken by a later one: the answers' replies are the
        // rounds' in the order stored, and each spin's coins come before its answer.
        const auto order = SpinsAsAnswered(player);
        std::vector<std::string> stored;
        for (const auto& round : rounds) {
            stored.push_back("coins " + std::to_string(round.BalanceAfter));
            stored.push_back("reply " + Hex(round.Reply));
        }
        EXPECT_EQ(order.size(), stored.size());
        const auto overtaken = std::mismatch(order.begin(), order.end(), stored.begin(), stored.end());
        EXPECT_TRUE(overtaken.first == order.end())
            << "message " << overtaken.first - order.begin() << ": " << *overtaken.first << ", not "
            << (overtaken.second == stored.end() ? "none" : *overtaken.second);
    }
    players.clear();
    server.Stop();
    std::filesystem::remove_all(dir);
}

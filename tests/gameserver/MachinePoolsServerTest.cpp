// A machine's own pools on the server: what a restart takes up from the round store and from a pick game's pay,
// and the return of a long run at the top bet served as the server serves it, against the pools as they grow and
// pay.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/gameserver/RecordingZone.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/store/RoundStore.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/MachineEntry.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/engine/MachineRules.h"
#include "tools/gameserver/maths/pick/MachineRules_VurivuzOdarazed.h"
#include "tools/gameserver/maths/engine/ReturnToPlayer.h"

namespace {

using gameservertest::RecordingZone;

constexpr int Zoredi = 33;
constexpr int ZorediTiers = 4;

class RoundsZone : public RecordingZone {
public:
    RoundsZone(const std::filesystem::path& players, const std::filesystem::path& rounds)
        : RecordingZone(players), store(rounds) {}
    gameserver::RoundStore* Rounds() override { return &store; }
    gameserver::RoundStore store;
};

void PaidSpin(gameserver::SlotsGameMachines& machines, RecordingZone& zone, std::int32_t bet) {
    ProtoMessage::SpinReq request;
    request.bet = bet;
    machines.OnCommand(zone, "spin", *gameserver::FeatureReply::Message(request));
}

TEST(MachinePoolsServerTest, ARestartTakesUpThePoolsOfTheLastStoredRound) {
    const auto dir = gameservertest::FreshFolder("lumora-machine-pools-");
    std::vector<std::int64_t> grown;
    std::string player;
    {
        RoundsZone zone(dir / "players.db", dir / "rounds.db");
        player = zone.current;
        auto machines = gameservertest::Started(5);
        ProtoMessage::JoinRoomResp room;
        machines->EnterRoom(zone, Zoredi, room);
        const auto bases = machines->Jackpots().MachineValues(Zoredi, ZorediTiers);
        for (int spin = 0; spin < 20; ++spin) PaidSpin(*machines, zone, 100);
        grown = machines->Jackpots().MachineValues(Zoredi, ZorediTiers);
        ASSERT_GT(grown.front(), bases.front()) << "paid spins grow the pools";
        EXPECT_EQ(machines->Jackpots().MachineValues(Zoredi + 1, ZorediTiers), bases)
            << "another machine's pools are its own";
    }
    RoundsZone zone(dir / "players.db", dir / "rounds.db");
    zone.current = player;
    auto machines = gameservertest::Started(6);
    ProtoMessage::JoinRoomResp room;
    machines->EnterRoom(zone, Zoredi, room);
    ASSERT_TRUE(machines->OnCommand(zone, "zorediJackpot", realtime::ParamObject{}));
    EXPECT_EQ(machines->Jackpots().MachineValues(Zoredi, ZorediTiers), grown) << "the pools the rounds left";
    std::filesystem::remove_all(dir);
}

// A pick game pays from the pools with its own command, between two rounds: the pools it leaves are stored with
// its coins, so that a restart before the next spin does not bring back the pool it paid (to be paid again), and a
// round after it is newer again.
TEST(MachinePoolsServerTest, ARestartBetweenAPicksPayAndTheNextSpinKeepsThePoolsThePickLeft) {
    using Pick = slotmaths::MachineRules_VurivuzOdarazed;
    constexpr int PickMachine = 16;
    const auto dir = gameservertest::FreshFolder("lumora-pick-pools-");
    std::string player;
    std::vector<std::int64_t> beforePay, afterPay;
    const auto values = [](gameserver::SlotsGameMachines& machines) {
        return machines.Jackpots().MachineValues(PickMachine, Pick::Tiers);
    };
    // A server on the folder's stores, the player at the pick machine, the pools as it takes them up.
    const auto start = [&](RoundsZone& zone, std::uint64_t seed) {
        if (!player.empty()) zone.current = player;
        auto machines = gameservertest::Started(seed);
        ProtoMessage::JoinRoomResp room;
        machines->EnterRoom(zone, PickMachine, room);
        EXPECT_TRUE(machines->OnCommand(zone, Pick::PoolCommand, realtime::ParamObject{}));
        return machines;
    };
    {
        RoundsZone zone(dir / "players.db", dir / "rounds.db");
        player = zone.current;
        auto machines = start(zone, 16);
        std::shared_ptr<ProtoMessage::DeduzezeJackpotResult> won;
        for (int spin = 0; spin < 20'000 && !won; ++spin) {
            PaidSpin(*machines, zone, 1000);
            const auto reply = zone.Last<ProtoMessage::SpinResp>("spin");
            ASSERT_TRUE(reply);
            won = reply->deduzeze_jackpot_result;
        }
        ASSERT_TRUE(won) << "the seed wins a pick";
        beforePay = values(*machines);
        for (std::size_t pick = 0; pick < won->types.size(); ++pick) {
            ProtoMessage::JackpotSelectReq request;
            request.index = static_cast<std::int32_t>(pick);
            machines->OnCommand(zone, Pick::PickCommand, *gameserver::FeatureReply::Message(request));
        }
        const auto paid = zone.Last<ProtoMessage::UpdateChipsResp>("updatechips");
        ASSERT_TRUE(paid && paid->command == Pick::PickCommand) << "the last pick pays";
        afterPay = values(*machines);
        ASSERT_NE(afterPay, beforePay) << "the pool paid starts again from its base";
    }
    {
        RoundsZone zone(dir / "players.db", dir / "rounds.db");
        auto machines = start(zone, 17);
        EXPECT_EQ(values(*machines), afterPay) << "the pools the pick left, not those of the round before it";
        PaidSpin(*machines, zone, 100);
        afterPay = values(*machines);
    }
    RoundsZone zone(dir / "players.db", dir / "rounds.db");
    auto machines = start(zone, 18);
    EXPECT_EQ(values(*machines), afterPay) << "the round after the pick is newer";
    std::filesystem::remove_all(dir);
}

// The codes of the machines whose entries name a pool command.
std::vector<int> PoolMachineCodes() {
    std::vector<int> codes;
    for (const auto& entry : slotmaths::MachineEntry::All()) {
        if (!entry.Pools.Name.empty()) codes.push_back(entry.Code);
    }
    return codes;
}

class PoolsTopBet : public ::testing::TestWithParam<int> {};

// 400,000 paid spins at the top bet step, each with its series, served by the server's code against the
// machine's pools (grown by each paid spin, paid as shown, started again once paid): the return stays in band.
TEST_P(PoolsTopBet, RtpStaysInBand) {
    constexpr std::int64_t Spins = 400'000;
    const std::int64_t bet = slotmaths::ChipJackpots::RoomBets.back();
    const auto step = static_cast<std::int32_t>(slotmaths::ChipJackpots::RoomBets.size() - 1);
    const int code = GetParam();
    {
        const auto* found = slotmaths::MachineEntry::Find(code);
        ASSERT_NE(found, nullptr);
        const auto& entry = *found;
        const auto file = gameservertest::Definitions() / slotmaths::MachineFiles::FileName(code);
        if (!std::filesystem::exists(file)) GTEST_SKIP() << "machine " << code << " has no definition";
        const auto machine = slotmaths::MachineFiles::LoadFile(file);
        const auto* rules = machine->Rules();
        if (!rules || rules->JackpotTiers() <= 0) GTEST_SKIP() << "machine " << code << " pays no pools";
        gameserver::JackpotPools jackpots;
        slotmaths::SpinRandom random(11);
        slotmaths::SeriesState state;
        state.BetIndex = step;
        std::int64_t staked = 0, returned = 0, trial = 0;
        double squares = 0.0;
        // One round served and settled as the server does: a paid spin adds its share once it is stored.
        const auto serve = [&] {
            gameserver::RoundRecord round;
            round.Bet = bet;
            round.Before = state;
            ProtoMessage::SpinResp reply;
            gameserver::ChipPools pools(jackpots, code, rules->JackpotTiers());
            gameserver::RoundServing::Serve(*machine, random, round, reply, &pools);
            const bool paid = !round.Before.InSeries();
            if (paid) pools.Grow();
            pools.Settle();
            trial += round.BalanceAfter - round.BalanceBefore + (paid ? bet : 0);
            if (paid) staked += bet;
            state = round.After;
            // A feature game the round left (a pick) is played at once, from the same pools.
            gameserver::ChipPools game(jackpots, code, rules->JackpotTiers());
            trial += rules->SimulateFeatureGame(machine->Definition(), state, random, game);
            game.Settle();
        };
        for (std::int64_t spin = 0; spin < Spins; ++spin) {
            trial = 0;
            serve();
            while (state.InSeries() || state.FeatureWaits()) {
                rules->SimulateChoice(machine->Definition(), state, random);
                serve();
            }
            returned += trial;
            const double times = static_cast<double>(trial) / static_cast<double>(bet);
            squares += times * times;
        }
        const double n = static_cast<double>(Spins);
        const double rtp = static_cast<double>(returned) / static_cast<double>(staked);
        const double half = slotmaths::ReturnToPlayer::Z99 * std::sqrt((squares - n * rtp * rtp) / (n - 1.0) / n);
        std::printf("machine %d at bet %lld: %.2f %% +- %.2f\n", code, static_cast<long long>(bet), rtp * 100.0,
                    half * 100.0);
        // A machine certified on this many spins holds its band here; one whose spins spread wider (certified on
        // a longer run) at least does not leave it.
        const bool certifiedHere = entry.Band.Spins <= Spins;
        EXPECT_GT(certifiedHere ? rtp : rtp + half, entry.Band.Low) << "machine " << code;
        EXPECT_LT(certifiedHere ? rtp : rtp - half, entry.Band.High) << "machine " << code;
    }
}

INSTANTIATE_TEST_SUITE_P(MachinePoolsServerTest, PoolsTopBet, ::testing::ValuesIn(PoolMachineCodes()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Machine" + std::to_string(info.param);
                         });

}  // namespace

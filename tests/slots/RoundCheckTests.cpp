// Every spin the client presents is the round the server played: each machine the server offers with real maths
// is entered through the machine screen and played by lumora's player from a fixed seed (RoundCheckRun), stepped
// at 45 frames per second with no waiting beyond the network's, a won series playing its own spins, and after
// each stop the reels, the win lines with their amounts, the series mode, the free-spin and re-spin counts and
// totals and the coins the top bar shows are held to the server's round record (RoundComparison says when the
// client settles each). A reply whose line index is flipped on the way, and a client that miscounts a free-spin
// series, make the check fail naming that round.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/payloads/SpinEventData.h"
#include "protocol/ProtoLoader.h"
#include "tests/slots/RoundCheckTestSupport.h"

namespace {

// Under the address sanitizer every frame costs several times as much: a tenth of the spins still walks every
// presentation path of a machine inside the per-test time limit.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSpins = 200;
#else
constexpr int kSpins = 2000;
#endif

// The machines the built-in game offers that play real maths, each checked as a test of its own.
std::vector<int> MachinesWithMaths() {
    gameserver::SlotsGame game;
    std::vector<int> ids;
    for (const auto& m : game.Machines()) {
        if (game.MachineSide().MachineOf(m.Id)) ids.push_back(m.Id);
    }
    return ids;
}

using RoundCheckTest = slottest::RoundCheckRun;

class EveryMachineRoundCheck : public RoundCheckTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryMachineRoundCheck, TwoThousandSpinsShowWhatTheServerPlayed) {
    const int id = GetParam();
    ASSERT_NE(game->Game().MachineSide().MachineOf(id), nullptr);
    // The machine screen enters a downloaded machine from its bundle.
    if (id != 1 && !slottest::PackedBundles::Packed("SlotMachine_" + std::to_string(id)))
        GTEST_SKIP() << "machine " << id << " has no packed bundle to enter it from";
    ASSERT_TRUE(Open(id));
    const auto differences = PlayAndCheck(id, kSpins);
    Close();
    EXPECT_TRUE(differences.empty()) << differences.size() << " differences on machine " << id << ", first:\n"
                                     << (differences.empty() ? "" : differences.front());
    // The rounds played are the ones served: each replays from its record (the player may have started one more
    // spin as the run ended).
    EXPECT_EQ(shown, kSpins);
    const auto rounds = server->Rounds().Rounds(PlayerId(), id);
    EXPECT_GE(rounds.size(), static_cast<std::size_t>(kSpins));
    const auto free = std::count_if(rounds.begin(), rounds.end(),
                                    [](const auto& r) { return r.Played == gameserver::RoundRecord::Free; });
    // 2,000 spins of the fixed seed win free spins on every machine; a tenth of them need not.
    if (kSpins >= 2000) {
        EXPECT_GT(free, 0) << "the run played free-spin series";
    }
    for (const auto& round : rounds) ASSERT_EQ(game->Game().MachineSide().Replay(round), "");
}

INSTANTIATE_TEST_SUITE_P(Machines, EveryMachineRoundCheck, ::testing::ValuesIn(MachinesWithMaths()),
                         [](const ::testing::TestParamInfo<int>& machine) {
                             return "Machine" + std::to_string(machine.param);
                         });

TEST_F(RoundCheckTest, AReplyWithOneLineIndexFlippedFailsTheCheckNamingItsRound) {
    std::atomic<bool> flipped = false;
    game->outgoing = [&](const std::string& command, realtime::ParamObjectPtr& params) {
        if (command != "spin" || flipped) return;
        const auto bytes = params->GetByteArray("b");
        if (!bytes) return;
        auto reply = ProtoLoader::DeserializeObject<ProtoMessage::SpinResp>(*bytes);
        if (!reply || reply->line_pay.empty()) return;
        reply->line_pay.front()->index ^= 1;
        params->PutByteArray("b", ProtoLoader::SerializeObject(*reply));
        flipped = true;
    };
    ASSERT_TRUE(Open(1));
    const auto differences = PlayAndCheck(1, 60);
    Close();
    ASSERT_TRUE(flipped) << "a spin of the run won a line";
    ASSERT_EQ(differences.size(), 1u) << "only the spin whose reply was changed";
    // The flipped round: the first on record whose reply lists a line.
    std::int64_t round = 0;
    for (const auto& r : server->Rounds().Rounds(PlayerId(), 1)) {
        if (!r.Pays.empty()) {
            round = r.Id;
            break;
        }
    }
    EXPECT_EQ(differences.front().rfind("round " + std::to_string(round) + " ", 0), 0u) << differences.front();
    EXPECT_NE(differences.front().find("win lines: client"), std::string::npos) << differences.front();
}

// A client fault planted between two free spins of a series shows on the next round, named by it.
class PlantedSeriesFault : public RoundCheckTest {
protected:
    void ExpectNamed(void (*plant)(SpinEventData&), const std::string& item) {
        ASSERT_TRUE(Open(1));
        std::optional<std::int64_t> plantedAfter;
        afterShown = [&](SlotMachineController& machine) {
            // Between two free spins, with one more still to come.
            auto& spin = *machine.SpinEventDataN;
            if (plantedAfter || !spin.IsFreeSpin || spin.FreeSpinCount < 2) return;
            plant(spin);
            const auto rounds = server->Rounds().Rounds(PlayerId(), 1);
            plantedAfter = rounds.empty() ? 0 : rounds.back().Id;
        };
        const auto differences = PlayAndCheck(1, 300);
        Close();
        ASSERT_TRUE(plantedAfter) << "a free-spin series was won in the run";
        ASSERT_FALSE(differences.empty());
        const auto next = server->Rounds().Rounds(PlayerId(), 1, *plantedAfter, 1);
        ASSERT_FALSE(next.empty());
        EXPECT_EQ(differences.front().rfind("round " + std::to_string(next.front().Id) + " ", 0), 0u)
            << differences.front();
        EXPECT_NE(differences.front().find(item + ": client"), std::string::npos) << differences.front();
    }
};

TEST_F(PlantedSeriesFault, OneFreeSpinTooManyLeftFailsTheCheckNamingTheNextRound) {
    ExpectNamed([](SpinEventData& s) { ++s.FreeSpinCount; }, "free spins left");
}

TEST_F(PlantedSeriesFault, OneCoinTooManyInTheSeriesTotalFailsTheCheckNamingTheNextRound) {
    ExpectNamed([](SpinEventData& s) { ++s.FreeSpinAmountSum; }, "free-spin total");
}

}  // namespace

// No machine with real maths plays re-spins yet, so a re-spin's round is made here: the second re-spin of a
// series opened by a spin that won 50, the first having won 30 and this one 20.
TEST(RoundComparisonOfAReSpin, TheTotalShownOpensWithTheOpeningWinAndAddsEachReSpin) {
    gameserver::RoundRecord played;
    played.Id = 7;
    played.Played = gameserver::RoundRecord::ReSpin;
    played.Win = 20;
    played.Before.ReSpinLeft = 2;
    played.Before.ReSpinDone = 1;
    played.Before.ReSpinWon = 30;
    PresentedSpin shown;
    shown.InReSpins = shown.CoinsHeld = true;
    shown.Win = 20;
    shown.ReSpinsLeft = 1;
    shown.ReSpinsAwarded = 3;
    const struct {
        std::int64_t total;
        bool same;
    } cases[] = {{100, true}, {50, false}, {101, false}};
    for (const auto& c : cases) {
        shown.ReSpinsTotal = c.total;
        const auto difference = RoundComparison::Compare(shown, played, {.ReSpinOpeningWin = 50});
        EXPECT_EQ(difference.empty(), c.same) << c.total << ": " << difference;
        if (!c.same) {
            EXPECT_NE(difference.find("re-spin total: client " + std::to_string(c.total)), std::string::npos);
        }
    }
}

// The return-to-player figures of machine 1 played by the server's spin: the same seed and thread count give the
// same figures, another seed or thread count other draws; the pay shares add up to what came back; the
// standard deviation and the 99 % interval are those of the trials played; the RTP lies inside its interval
// around a long run's.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "tests/TestPaths.h"
#include "tools/gameserver/maths/MachineFiles.h"
#include "tools/gameserver/maths/ReturnToPlayer.h"

namespace {

using slotmaths::ReturnToPlayer;

std::shared_ptr<const slotmaths::SlotMachine> MachineOne() {
    return slotmaths::MachineFiles::LoadFile(std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines" /
                                             slotmaths::MachineFiles::FileName(1));
}

constexpr std::int64_t kBet = 2500;

TEST(ReturnToPlayerTest, ASeedAndAThreadCountAlwaysGiveTheSameFigures) {
    const auto machine = MachineOne();
    const auto a = ReturnToPlayer::Certify(*machine, kBet, 100'000, 7, 4);
    const auto b = ReturnToPlayer::Certify(*machine, kBet, 100'000, 7, 4);
    EXPECT_EQ(a.Returned, b.Returned);
    EXPECT_EQ(a.SumSquares, b.SumSquares);
    EXPECT_EQ(a.Spins, 100'000);
    EXPECT_EQ(a.Staked, 100'000 * kBet);
    EXPECT_NE(ReturnToPlayer::Certify(*machine, kBet, 100'000, 8, 4).Returned, a.Returned) << "another seed";
    EXPECT_NE(ReturnToPlayer::Certify(*machine, kBet, 100'000, 7, 3).Returned, a.Returned) << "other streams";
    // A worker's share is its own stream: one thread of the split plays what Simulate plays from its seed.
    const auto one = ReturnToPlayer::Certify(*machine, kBet, 50'000, 7, 1);
    EXPECT_EQ(one.Returned,
              ReturnToPlayer::Simulate(*machine, kBet, 50'000, ReturnToPlayer::WorkerSeed(7, 0)).Returned);
}

TEST(ReturnToPlayerTest, EveryPaidSpinIsPlayedWhateverTheSplitOverThreads) {
    const auto machine = MachineOne();
    const struct {
        const char* sentence;
        std::int64_t spins;
        unsigned threads;
    } cases[] = {
        {"spins that do not split evenly play the leftover ones too", 1'001, 4},
        {"fewer spins than threads leave some threads idle", 2, 5},
        {"one spin short of an even split", 899, 3},
    };
    for (const auto& c : cases) {
        const auto f = ReturnToPlayer::Certify(*machine, kBet, c.spins, 3, c.threads);
        EXPECT_EQ(f.Spins, c.spins) << c.sentence;
        EXPECT_EQ(f.Staked, c.spins * kBet) << c.sentence;
    }
}

TEST(ReturnToPlayerTest, SharesAddUpAndTheSpreadIsThatOfTheTrials) {
    const auto machine = MachineOne();
    const auto f = ReturnToPlayer::Certify(*machine, kBet, 150'000, 11, 3);
    EXPECT_EQ(f.BaseReturned + f.FreeReturned + f.FeatureReturned, f.Returned);
    EXPECT_GT(f.FreeReturned, 0) << "machine 1 pays free spins";
    EXPECT_NEAR(f.Share(f.BaseReturned) + f.Share(f.FreeReturned) + f.Share(f.FeatureReturned), 1.0, 1e-12);

    // The spread by hand: the trials of one stream, each the growth of the return from one more paid spin.
    constexpr std::int64_t kTrials = 300;
    std::vector<double> trials;
    std::int64_t before = 0;
    for (std::int64_t i = 1; i <= kTrials; ++i) {
        const auto upTo = ReturnToPlayer::Simulate(*machine, kBet, i, 5);
        trials.push_back(static_cast<double>(upTo.Returned - before) / kBet);
        before = upTo.Returned;
    }
    const auto some = ReturnToPlayer::Simulate(*machine, kBet, kTrials, 5);
    double mean = 0.0;
    for (const double t : trials) mean += t;
    mean /= static_cast<double>(trials.size());
    double squares = 0.0;
    for (const double t : trials) squares += (t - mean) * (t - mean);
    const double sd = std::sqrt(squares / static_cast<double>(trials.size() - 1));
    EXPECT_NEAR(some.Rtp(), mean, 1e-12);
    EXPECT_NEAR(some.StandardDeviation(), sd, 1e-9);
    EXPECT_NEAR(some.HalfWidth99(), ReturnToPlayer::Z99 * sd / std::sqrt(static_cast<double>(trials.size())), 1e-9);
}

TEST(ReturnToPlayerTest, TheIntervalOfAShortRunHoldsALongRunsRtp) {
    const auto machine = MachineOne();
    const auto longRun = ReturnToPlayer::Certify(*machine, kBet, 1'000'000, 3, 4);
    const auto shortRun = ReturnToPlayer::Certify(*machine, kBet, 100'000, 4, 4);
    EXPECT_GT(shortRun.HalfWidth99(), longRun.HalfWidth99() * 2.5) << "ten times the spins, about a third of the width";
    EXPECT_LT(std::abs(shortRun.Rtp() - longRun.Rtp()), shortRun.HalfWidth99() + longRun.HalfWidth99());
}

}  // namespace

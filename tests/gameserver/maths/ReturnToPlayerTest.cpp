// The return-to-player figures of machine 1 played by the server's spin: the same seed and thread count give the
// same figures, another seed or thread count other draws; the pay shares add up to what came back; the
// standard deviation and the 99 % interval are those of the trials played; the RTP lies inside its interval
// around a long run's. The ways of reckoning a trial that narrow the interval (each series played several times,
// a feature game, a chip or a prize at its expected pay, an opening of re-spins at its chance) estimate the same
// return with less spread; a run to a given width gets there.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "tests/TestPaths.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/engine/ReturnToPlayer.h"

namespace {

using slotmaths::ReturnToPlayer;

std::shared_ptr<const slotmaths::SlotMachine> Machine(int code) {
    return slotmaths::MachineFiles::LoadFile(std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines" /
                                             slotmaths::MachineFiles::FileName(code));
}

std::shared_ptr<const slotmaths::SlotMachine> MachineOne() { return Machine(1); }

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
    double before = 0;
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

TEST(ReturnToPlayerTest, EachWayOfReckoningATrialKeepsTheReturnAndNarrowsItsSpread) {
    using Method = ReturnToPlayer::Method;
    const struct {
        const char* sentence;
        int code;
        Method method;
        // Whether feature games, and chips or prizes, are reckoned at their expected pay.
        bool games;
        bool collections;
    } cases[] = {
        {"a jackpot pick machine, its picks at their expected pay", 17, {.Repeats = 1, .ExpectedPays = true}, true,
         false},
        {"a hold-and-spin machine, its series played eight times", 33, {.Repeats = 8, .ExpectedPays = false}, false,
         false},
        {"a linked-chip machine, its chips collected at their expected pay", 38, {.Repeats = 1, .ExpectedPays = true},
         false, true},
        {"a machine whose value and jackpot chips do more than pay, each chip at its kind's mean", 66,
         {.Repeats = 1, .ExpectedPays = true}, false, true},
        {"a bingo machine, its wheel's prize at its mean", 76, {.Repeats = 1, .ExpectedPays = true}, false, true},
        {"a machine whose spin pays its chips where its first reels match, each chip at the table's mean", 61,
         {.Repeats = 1, .ExpectedPays = true}, false, true},
        {"a step wheel that ends in free spins or a jackpot, at its mean pay", 41,
         {.Repeats = 1, .ExpectedPays = true}, true, false},
        {"a lion change that the stops decide, its changed win at its mean over the last reel's stops", 30,
         {.Repeats = 1, .ExpectedPays = true}, false, true},
    };
    for (const auto& c : cases) {
        const auto machine = Machine(c.code);
        const std::int64_t bet = 100 * machine->Definition().BaseBet;
        const auto sampled = ReturnToPlayer::Certify(*machine, bet, 2'000'000, 5, 4);
        const auto reckoned = ReturnToPlayer::Certify(*machine, bet, 2'000'000, 6, 4, 0, false, c.method);
        EXPECT_EQ(reckoned.Spins, 2'000'000) << c.sentence;
        EXPECT_EQ(reckoned.Staked, sampled.Staked) << c.sentence;
        EXPECT_LT(std::abs(reckoned.Rtp() - sampled.Rtp()), reckoned.HalfWidth99() + sampled.HalfWidth99())
            << c.sentence;
        EXPECT_LT(reckoned.StandardDeviation(), sampled.StandardDeviation() * 0.8) << c.sentence;
        // The parts add up as the sampled ones do: the feature games' pays (all of those machines' jackpots) apart.
        const double games = c.games ? reckoned.JackpotReturned : 0.0;
        EXPECT_NEAR(reckoned.BaseReturned + reckoned.FreeReturned + reckoned.FeatureReturned + games,
                    reckoned.Returned, reckoned.Returned * 1e-9)
            << c.sentence;
        EXPECT_EQ(reckoned.GamesReckoned > 0, c.games) << c.sentence;
        EXPECT_EQ(reckoned.CollectionsReckoned > 0, c.collections) << c.sentence;
        // Every repeat is played: about as many series spins per trigger as the sampled run's, times the repeats.
        const double perTrigger = static_cast<double>(reckoned.SeriesSpins) / static_cast<double>(reckoned.Triggers);
        const double sampledPerTrigger =
            static_cast<double>(sampled.SeriesSpins) / static_cast<double>(sampled.Triggers);
        EXPECT_NEAR(perTrigger / sampledPerTrigger, c.method.Repeats, 0.25 * c.method.Repeats) << c.sentence;
    }
    EXPECT_THROW(ReturnToPlayer::Certify(*Machine(17), 2500, 10, 1, 1, 0, true, {.Repeats = 2}), std::invalid_argument)
        << "growing pools hang on the spins before: every trial is sampled";
}

TEST(ReturnToPlayerTest, AnOpeningCountedAtItsChanceKeepsTheReturnAndNarrowsItsSpread) {
    // Hold machines whose paid spins open re-spins on a count of chips on their strips.
    // Each played the same times over with its openings counted by their chance and without.
    const struct {
        const char* sentence;
        int code;
        int repeats;
    } cases[] = {
        {"RudareduZarero, six chips of 15 cells, its rows clearing the chips", 67, 1},
        {"Duzezare, six chips of 20 cells, with its start wheels, its widely spread series played four times", 46, 4},
    };
    for (const auto& c : cases) {
        const auto machine = Machine(c.code);
        const std::int64_t bet = 100 * machine->Definition().BaseBet;
        ASSERT_TRUE(machine->Rules()->Parts().OpeningChance) << c.sentence;
        const auto chance = machine->Rules()->Parts().OpeningChance(machine->Definition());
        ASSERT_TRUE(chance.has_value()) << c.sentence;
        const auto sampled =
            ReturnToPlayer::Certify(*machine, bet, 2'000'000, 5, 4, 0, false, {.Repeats = c.repeats});
        const double n = static_cast<double>(sampled.Spins);
        EXPECT_NEAR(static_cast<double>(sampled.Openings) / n, *chance, 4.0 * std::sqrt(*chance * (1.0 - *chance) / n))
            << c.sentence << ": the chance reckoned from the strips is the chance the spins open";
        const auto opening = ReturnToPlayer::OpeningOf(sampled, *chance, bet);
        ASSERT_TRUE(opening.has_value()) << c.sentence;
        EXPECT_GT(opening->Worth, 0.0) << c.sentence;
        const ReturnToPlayer::Method method{
            .Repeats = c.repeats, .ExpectedPays = true, .OpeningWorth = opening->Worth};
        const auto controlled = ReturnToPlayer::Certify(*machine, bet, 2'000'000, 6, 4, 0, false, method);
        EXPECT_LT(std::abs(controlled.Rtp() - sampled.Rtp()), controlled.HalfWidth99() + sampled.HalfWidth99())
            << c.sentence;
        EXPECT_LT(controlled.StandardDeviation(), sampled.StandardDeviation() * 0.8) << c.sentence;
        EXPECT_NEAR(controlled.BaseReturned + controlled.FreeReturned + controlled.FeatureReturned,
                    controlled.Returned, controlled.Returned * 1e-9)
            << c.sentence;
        EXPECT_NE(controlled.How(method).find("openings at their chance"), std::string::npos) << controlled.How(method);
        EXPECT_FALSE(ReturnToPlayer::OpeningOf(sampled, 0.0, bet).has_value()) << "a chance of none";
    }
    EXPECT_FALSE(ReturnToPlayer::OpeningOf(ReturnToPlayer{}, 0.01, kBet).has_value()) << "no trial opened";
    EXPECT_THROW(ReturnToPlayer::Certify(*MachineOne(), kBet, 10, 1, 1, 0, false, {.OpeningWorth = 1.0}),
                 std::invalid_argument)
        << "machine 1's rules reckon no chance of an opening";
}

TEST(ReturnToPlayerTest, ARunToAWidthStopsThereOrAtItsMostSpinsAndRepeatsItself) {
    const auto machine = MachineOne();
    ReturnToPlayer::Goal goal;
    goal.HalfWidth = 0.004;
    const auto a = ReturnToPlayer::CertifyTo(*machine, kBet, 9, 4, 0, goal);
    EXPECT_TRUE(a.Reached);
    EXPECT_LE(a.Figures.HalfWidth99(), goal.HalfWidth);
    EXPECT_GT(a.Figures.HalfWidth99(), goal.HalfWidth * 0.5) << "no great overshoot";
    EXPECT_GT(a.TrialSpins, 0);
    const auto b = ReturnToPlayer::CertifyTo(*machine, kBet, 9, 4, 0, goal);
    EXPECT_EQ(a.Figures.Returned, b.Figures.Returned);
    EXPECT_EQ(a.Figures.Spins, b.Figures.Spins);
    EXPECT_EQ(a.Used, b.Used);

    goal.MaxSpins = 1'000;
    goal.Fixed = ReturnToPlayer::Method{};
    const auto capped = ReturnToPlayer::CertifyTo(*machine, kBet, 9, 3, 0, goal);
    EXPECT_FALSE(capped.Reached);
    EXPECT_EQ(capped.Figures.Spins, 1'000);
    EXPECT_EQ(capped.TrialSpins, 0) << "a fixed method needs no trial run";
    EXPECT_EQ(capped.Figures.How(capped.Used), "sampled");
}

TEST(ReturnToPlayerTest, RepeatsGoWhereTheSeriesSpreadIsLargeAndItsSpinsFew) {
    // Figures of 10,000 trials played with every series twice: a mean of 1 and a variance of `variance` stakes
    // squared, of which the series' own draws make `own` a trial, with `series` series spins a trial a play.
    const auto figures = [](double variance, double own, double series) {
        ReturnToPlayer f;
        f.Spins = 10'000;
        f.Staked = 10'000;
        f.Returned = 10'000;
        f.SumSquares = variance * 9'999 + 10'000;
        f.SeriesSpread = own * 10'000;
        f.SeriesSpins = static_cast<std::int64_t>(series * 2 * 10'000);
        return f;
    };
    const struct {
        const char* sentence;
        ReturnToPlayer f;
        int repeats;
    } cases[] = {
        {"no series: one play", figures(4.0, 0.0, 0.0), 1},
        {"the series spread nothing of their own", figures(4.0, 0.0, 0.1), 1},
        {"most of the spread the series' own, at a hundredth of a spin a trial", figures(4.0, 3.0, 0.01), 11},
        {"half of it the series' own, at a tenth of a spin", figures(4.0, 2.0, 0.1), 3},
        {"the same at a spin a trial", figures(4.0, 2.0, 1.0), 1},
        {"all the spread the series' own", figures(1.0, 2.0, 0.1), 1000},
    };
    for (const auto& c : cases) EXPECT_EQ(ReturnToPlayer::BestRepeats(c.f, 2), c.repeats) << c.sentence;
    EXPECT_EQ(ReturnToPlayer::BestRepeats(figures(4.0, 2.0, 0.1), 1), 1) << "played once, nothing to tell";
}

}  // namespace

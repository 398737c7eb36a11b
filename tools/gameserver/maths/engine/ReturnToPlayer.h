#pragma once
// The long-run figures of a machine at one bet, played by the server's own spin (SlotMachine::Play): paid base
// spins, each with the free spins and re-spins it leads to played out at once (the player's choices before a
// series made as the machine's rules simulate them), counting what came back. One
// trial is a paid spin with its series; the figures are reckoned over trials.
//
// Pays are split three ways: base (what paid spins win, gift pays aside), free spins (everything a free spin
// wins) and features (what re-spins win, and the gift pays of paid spins); the three add up to Returned. Of
// everything returned, JackpotReturned is what jackpots paid: the pools at their bases (BasePools), or with
// `growing` the machine's own pools as the server keeps them (GrowingPools: each paid spin adds the machine's
// share, a jackpot pays what its pool holds at the bet, the pool starts again from its base).
//
// Simulate plays one random stream; Certify splits the trials over worker threads, worker w playing its share
// from its own stream (WorkerSeed), so that a seed and a thread count always give the same figures; its `report`,
// when given, hears the paid spins played so far about once a second, on the caller's thread. CertifyTo
// plays until the 99 % interval is as narrow as asked, reckoning each trial the way (Method) that narrows it
// fastest for the machine; its figures too hang on the seed and the thread count alone.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

// How a trial is reckoned. Either way keeps each trial's expectation, so the figures estimate the same return;
// they narrow the interval where the spread comes from the part they take apart. Neither goes with growing
// pools (a pool's worth there hangs on the spins played before).
struct RtpMethod {
    // Each series a paid spin opens is played this many times from the state the paid spin left, and the
    // trial counts their mean: the spread that the series' own draws make shrinks by this factor, at as many
    // times the series' spins.
    int Repeats = 1;
    // A pay whose mean over its own draws the maths reckons counts that mean in place of the pay drawn: a feature
    // game's (PlayParts::ExpectedFeatureGame: a jackpot pick, a step wheel), each chip a collection pays on a
    // machine whose chips change nothing but their pay (HoldAndSpin::Settings::ChipsPayAlone, KindsPayAlone), and
    // a prize or pool the rules draw that changes nothing else (ChipJackpots::ReckonDrawn).
    bool ExpectedPays = false;
    // On a machine whose rules reckon the chance p of a paid spin opening re-spins (PlayParts::OpeningChance): a
    // trial whose paid spin opened them counts this many coins times (1 - p) less, any other this many times p
    // more. The two even out over trials whatever the coins, so the expectation stays; near what an opening
    // adds to a trial, they take the lottery of the opening itself out of the spread. 0: off.
    double OpeningWorth = 0.0;
    bool operator==(const RtpMethod&) const = default;
};

// Where a CertifyTo run stands, for a caller that shows it.
struct RtpProgress {
    std::int64_t Spins = 0;    // paid spins played so far (the trial run's included)
    std::int64_t Planned = 0;  // paid spins the run expects to play in all
    double HalfWidth = 0.0;    // of the last figures reckoned; 0 before the first
};
struct RtpGoal {
    // The 99 % half-width to reach (0.0005: +-0.05 %).
    double HalfWidth = 0.0005;
    // Paid spins beyond which the run stops whether or not it got there.
    std::int64_t MaxSpins = 100'000'000'000;
    // The method to play by; none lets a trial run choose it.
    std::optional<RtpMethod> Fixed;
    // Called on the caller's thread about every `Every` seconds while the run plays.
    std::function<void(const RtpProgress&)> Report;
    double Every = 1.0;
};

class ReturnToPlayer {
public:
    // The two-sided 99 % quantile of the normal distribution.
    static constexpr double Z99 = 2.5758293035489004;

    using Method = RtpMethod;

    std::int64_t Spins = 0;   // paid base spins (trials)
    std::int64_t Staked = 0;  // coins
    // Coins, series included; with Method::Repeats, each series counts its share of the mean, and with
    // Method::ExpectedPays a game or a chip its expected pay, so that these may hold parts of a coin.
    double Returned = 0;
    double BaseReturned = 0;
    double FreeReturned = 0;
    double FeatureReturned = 0;
    double JackpotReturned = 0;
    std::int64_t Hits = 0;      // base spins that won anything themselves
    std::int64_t Triggers = 0;  // base spins that started free spins or re-spins
    std::int64_t SeriesSpins = 0;  // spins played in series, every repeat counted
    // Over trials: the sum of (trial's return / trial's stake) squared.
    double SumSquares = 0.0;
    // Over trials whose series was played more than once: the sum of the sample variance of the series' returns
    // (in stakes, squared), the spread that repeating the series takes away.
    double SeriesSpread = 0.0;
    // Feature games, and chip collections and drawn prizes, counted at their expected pay (Method::ExpectedPays).
    std::int64_t GamesReckoned = 0;
    std::int64_t CollectionsReckoned = 0;
    // Trials whose paid spin opened re-spins, and what they returned (coins, as Returned counts them).
    std::int64_t Openings = 0;
    double OpeningsReturned = 0.0;
    // The chance of an opening that Method::OpeningWorth was reckoned against; 0 when it was not.
    double OpeningChance = 0.0;

    double Rtp() const { return Staked > 0 ? Returned / static_cast<double>(Staked) : 0.0; }
    double HitFrequency() const { return Spins > 0 ? static_cast<double>(Hits) / static_cast<double>(Spins) : 0.0; }
    // The share of everything returned that a part (BaseReturned, FreeReturned, FeatureReturned) makes.
    double Share(double part) const { return Returned > 0 ? part / Returned : 0.0; }
    // The standard deviation of one trial's return, in stakes.
    double StandardDeviation() const;
    // Half the width of the 99 % confidence interval of Rtp().
    double HalfWidth99() const;
    // How these figures were reckoned with `method`: "sampled", or the ways taken ("series played 12 times each",
    // "feature games at their expected pay", "chips and drawn prizes at their expected pay").
    std::string How(const Method& method) const;
    // The paid spins that would bring HalfWidth99() to `halfWidth` at the spread seen so far.
    std::int64_t SpinsFor(double halfWidth) const;

    void Add(const ReturnToPlayer& other);

    // `betIndex` is the bet step every paid spin names (a machine whose strips follow the step).
    static ReturnToPlayer Simulate(const SlotMachine& machine, std::int64_t bet, std::int64_t spins, std::uint64_t seed,
                                   std::int32_t betIndex = 0, bool growing = false, const Method& method = {});
    static ReturnToPlayer Certify(const SlotMachine& machine, std::int64_t bet, std::int64_t spins, std::uint64_t seed,
                                  unsigned threads, std::int32_t betIndex = 0, bool growing = false,
                                  const Method& method = {},
                                  const std::function<void(std::int64_t played)>& report = {});
    static std::uint64_t WorkerSeed(std::uint64_t seed, unsigned worker);

    using Progress = RtpProgress;
    using Goal = RtpGoal;
    struct Certified;
    // Plays the machine until the 99 % interval's half-width is Goal::HalfWidth at most. A short trial run with
    // every series played twice measures the spread the series' own draws make and the spins they cost, and
    // chooses the repeats that narrow the interval fastest per spin played; pick games and chips count their
    // expected pay wherever the maths reckons it (Method::ExpectedPays). Pools at their bases.
    static Certified CertifyTo(const SlotMachine& machine, std::int64_t bet, std::uint64_t seed, unsigned threads,
                               std::int32_t betIndex, const Goal& goal);
    // The repeats that narrow the interval fastest per spin played, from figures played with Repeats `repeats`;
    // `apart`, the variance of a trial (in stakes, squared) that something other than repeating takes out of the
    // part repeats leave.
    static int BestRepeats(const ReturnToPlayer& figures, int repeats, double apart = 0.0);
    // What an opening of re-spins adds to a trial in coins, over `figures` (its mean over trials that opened less
    // that over the others), and the variance of a trial in stakes, squared, that counting it by
    // Method::OpeningWorth at the chance `chance` takes away; none without both kinds of trial.
    struct OpeningControl {
        double Worth = 0.0;
        double Apart = 0.0;
    };
    static std::optional<OpeningControl> OpeningOf(const ReturnToPlayer& figures, double chance, std::int64_t bet);
};

struct ReturnToPlayer::Certified {
    ReturnToPlayer Figures;
    Method Used;
    // Paid spins of the trial run that chose the method (not in Figures).
    std::int64_t TrialSpins = 0;
    bool Reached = false;
};

}  // namespace slotmaths

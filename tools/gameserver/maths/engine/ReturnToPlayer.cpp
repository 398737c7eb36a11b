#include "tools/gameserver/maths/engine/ReturnToPlayer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {

namespace {

// Adds one spin's win, counted `weight` times, to the part of the pays it belongs to.
void Split(const SpinOutcome& outcome, double weight, ReturnToPlayer& figures) {
    for (const auto& jackpot : outcome.Jackpots) figures.JackpotReturned += weight * static_cast<double>(jackpot.value);
    const auto won = static_cast<double>(outcome.Win + outcome.JackpotsApart);
    switch (outcome.Played) {
    case SpinOutcome::Kind::Base: {
        const auto gifts = static_cast<double>(outcome.Pays.GiftPay * outcome.Multiplier);
        figures.BaseReturned += weight * (won - gifts);
        figures.FeatureReturned += weight * gifts;
        break;
    }
    case SpinOutcome::Kind::Free: figures.FreeReturned += weight * won; break;
    case SpinOutcome::Kind::ReSpin: figures.FeatureReturned += weight * won; break;
    }
}

// The part of the pays a spin of that kind belongs to (as Split counts it).
double& PartOf(SpinOutcome::Kind kind, ReturnToPlayer& figures) {
    switch (kind) {
    case SpinOutcome::Kind::Free: return figures.FreeReturned;
    case SpinOutcome::Kind::ReSpin: return figures.FeatureReturned;
    case SpinOutcome::Kind::Base: break;
    }
    return figures.BaseReturned;
}

// The pools at their bases, which with `expects` take the chips of collections at their expected pay and keep
// what that adds until taken.
class ReckoningPools final : public ChipJackpots {
public:
    ReckoningPools(int tiers, bool expects) : bases_(tiers), expects_(expects) {}
    std::int64_t Pay(std::int32_t type, std::int64_t bet) override { return bases_.Pay(type, bet); }
    bool ExpectsChips() const override { return expects_; }
    void Reckon(double coins, double jackpotCoins) override {
        coins_ += coins;
        jackpotCoins_ += jackpotCoins;
        ++collections_;
    }
    struct Reckoned {
        double Coins = 0.0;
        double JackpotCoins = 0.0;
        std::int64_t Collections = 0;
    };
    Reckoned Take() {
        const Reckoned taken{coins_, jackpotCoins_, collections_};
        coins_ = jackpotCoins_ = 0.0;
        collections_ = 0;
        return taken;
    }

private:
    BasePools bases_;
    bool expects_;
    double coins_ = 0.0;
    double jackpotCoins_ = 0.0;
    std::int64_t collections_ = 0;
};

// One stream of trials: a machine played at one bet from one seed, its series state and pools kept from one Play
// to the next, so that a run may go on where it stopped.
// Each on cache lines of its own: the workers write their streams at every spin.
class alignas(64) Trials {
public:
    Trials(const SlotMachine& machine, std::int64_t bet, std::uint64_t seed, std::int32_t betIndex, bool growing,
           const ReturnToPlayer::Method& method)
        : machine_(machine),
          rules_(machine.Rules()),
          bet_(bet),
          random_(seed),
          tiers_(rules_ ? rules_->JackpotTiers() : 0),
          bases_(tiers_, method.ExpectedPays && !growing),
          grown_(tiers_, MachineEntry::PoolShare(machine.Definition().Version)),
          growing_(growing),
          method_(method) {
        if (growing && !(method == ReturnToPlayer::Method{}))
            throw std::invalid_argument("growing pools are played as they come, every trial sampled");
        method_.Repeats = std::max(1, method_.Repeats);
        state_.BetIndex = betIndex;
        if (method_.OpeningWorth != 0.0) {
            const auto chance = rules_ && rules_->Parts().OpeningChance
                                    ? rules_->Parts().OpeningChance(machine.Definition())
                                    : std::nullopt;
            if (!chance) throw std::invalid_argument("the machine's rules reckon no chance of an opening");
            chance_ = *chance;
        }
    }

    // Plays `spins` more trials into `figures`; `played`, when given, counts them as they go.
    void Play(std::int64_t spins, ReturnToPlayer& figures, std::atomic<std::int64_t>* played = nullptr) {
        constexpr std::int64_t kCounted = 4096;
        for (std::int64_t i = 0; i < spins; ++i) {
            Trial(figures);
            if (played && (i + 1) % kCounted == 0) played->fetch_add(kCounted, std::memory_order_relaxed);
        }
        if (played) played->fetch_add(spins % kCounted, std::memory_order_relaxed);
    }

private:
    ChipJackpots& Pools() { return growing_ ? static_cast<ChipJackpots&>(grown_) : bases_; }

    // A feature game of the machine's own commands that the spin left (a pick game) is played at once; `weight`
    // as in Split.
    double FeatureGame(SeriesState& state, double weight, ReturnToPlayer& figures) {
        if (!rules_) return 0.0;
        std::optional<double> expected;
        if (method_.ExpectedPays && rules_->Parts().ExpectedFeatureGame)
            expected = rules_->Parts().ExpectedFeatureGame(state, Pools());
        const auto drawn =
            static_cast<double>(rules_->SimulateFeatureGame(machine_.Definition(), state, random_, Pools()));
        if (expected) ++figures.GamesReckoned;
        const double paid = expected.value_or(drawn);
        figures.JackpotReturned += weight * paid;
        return paid;
    }

    // What reckoning the spin's collections at their expected pay added to the spin's win, counted in its part.
    double Reckoned(double weight, ReturnToPlayer& figures) {
        if (!method_.ExpectedPays) return 0.0;
        const auto taken = bases_.Take();
        if (taken.Collections == 0) return 0.0;
        figures.CollectionsReckoned += taken.Collections;
        PartOf(outcome_.Played, figures) += weight * taken.Coins;
        figures.JackpotReturned += weight * taken.JackpotCoins;
        return taken.Coins;
    }

    // Plays the series that `state` holds to its end; its return in coins.
    double Series(SeriesState& state, double weight, ReturnToPlayer& figures) {
        double won = 0.0;
        while (state.InSeries() || state.FeatureWaits()) {
            if (rules_) rules_->SimulateChoice(machine_.Definition(), state, random_);
            machine_.Play(state, bet_, random_, outcome_, nullptr, &Pools());
            ++figures.SeriesSpins;
            won += static_cast<double>(outcome_.Win + outcome_.JackpotsApart) + Reckoned(weight, figures) +
                   FeatureGame(state, weight, figures);
            Split(outcome_, weight, figures);
        }
        return won;
    }

    void Trial(ReturnToPlayer& figures) {
        machine_.Play(state_, bet_, random_, outcome_, nullptr, &Pools());
        if (tiers_ > 0 && growing_) grown_.Grow();
        ++figures.Spins;
        figures.Staked += outcome_.Cost;
        double trial = static_cast<double>(outcome_.Win + outcome_.JackpotsApart) + Reckoned(1.0, figures) +
                       FeatureGame(state_, 1.0, figures);
        Split(outcome_, 1.0, figures);
        if (outcome_.Win > 0) ++figures.Hits;
        if (state_.InSeries()) ++figures.Triggers;
        const bool opened = state_.ReSpinLeft > 0;
        if (state_.InSeries() || state_.FeatureWaits()) {
            const int repeats = method_.Repeats;
            if (repeats == 1) {
                trial += Series(state_, 1.0, figures);
            } else {
                // Every repeat starts from the state the paid spin left; the last one plays on, so that the
                // trials after it start from a state as the server would leave it.
                const double weight = 1.0 / repeats;
                start_ = state_;
                double sum = 0.0;
                double squares = 0.0;
                for (int r = 0; r < repeats; ++r) {
                    if (r + 1 < repeats) copy_ = start_;
                    const double won = Series(r + 1 < repeats ? copy_ : state_, weight, figures);
                    sum += won;
                    squares += won * won;
                }
                trial += sum * weight;
                if (bet_ > 0) {
                    const double mean = sum / repeats;
                    const double spread = (squares - repeats * mean * mean) / (repeats - 1);
                    figures.SeriesSpread += std::max(0.0, spread) / (static_cast<double>(bet_) * bet_);
                }
            }
        }
        if (opened) {
            ++figures.Openings;
            figures.OpeningsReturned += trial;
        }
        if (method_.OpeningWorth != 0.0) {
            // Zero over trials on average: the opening's chance is exact.
            const double control = method_.OpeningWorth * ((opened ? 1.0 : 0.0) - chance_);
            trial -= control;
            figures.FeatureReturned -= control;
            figures.OpeningChance = chance_;
        }
        figures.Returned += trial;
        if (bet_ > 0) {
            const double times = trial / static_cast<double>(bet_);
            figures.SumSquares += times * times;
        }
    }

    const SlotMachine& machine_;
    const MachineRules* rules_;
    std::int64_t bet_;
    SpinRandom random_;
    int tiers_;
    ReckoningPools bases_;
    GrowingPools grown_;
    bool growing_;
    ReturnToPlayer::Method method_;
    double chance_ = 0.0;
    SeriesState state_;
    SeriesState start_;
    SeriesState copy_;
    SpinOutcome outcome_;
};

// `spins` split over `threads`, worker w's share.
std::int64_t ShareOf(std::int64_t spins, unsigned threads, unsigned w) {
    return spins / threads + (static_cast<std::int64_t>(w) < spins % threads ? 1 : 0);
}

// Plays `spins` more trials over the streams, one thread each, and adds what they played to `total`; with `report`,
// calls it on this thread about every `every` seconds with the spins played so far.
void PlayRound(std::vector<std::unique_ptr<Trials>>& streams, std::int64_t spins, ReturnToPlayer& total,
               const std::function<void(std::int64_t)>& report, double every) {
    const auto threads = static_cast<unsigned>(streams.size());
    std::vector<ReturnToPlayer> parts(threads);
    std::atomic<std::int64_t> played{0};
    std::atomic<unsigned> done{0};
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < threads; ++w) {
        workers.emplace_back([&, w] {
            // Counted on the worker's own stack: the parts lie side by side, and workers writing to one cache
            // line at every spin ran at half the speed of one worker alone.
            ReturnToPlayer mine;
            streams[w]->Play(ShareOf(spins, threads, w), mine, &played);
            parts[w] = mine;
            done.fetch_add(1);
        });
    }
    if (report) {
        auto next = std::chrono::steady_clock::now() + std::chrono::duration<double>(every);
        while (done.load() < threads) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (std::chrono::steady_clock::now() < next) continue;
            report(played.load(std::memory_order_relaxed));
            next += std::chrono::duration<double>(every);
        }
    }
    for (unsigned w = 0; w < threads; ++w) {
        workers[w].join();
        total.Add(parts[w]);
    }
}

std::vector<std::unique_ptr<Trials>> Streams(const SlotMachine& machine, std::int64_t bet, std::uint64_t seed,
                                             unsigned threads, std::int32_t betIndex, bool growing,
                                             const ReturnToPlayer::Method& method) {
    std::vector<std::unique_ptr<Trials>> streams;
    for (unsigned w = 0; w < threads; ++w)
        streams.push_back(std::make_unique<Trials>(machine, bet, ReturnToPlayer::WorkerSeed(seed, w), betIndex,
                                                   growing, method));
    return streams;
}

}  // namespace

std::string ReturnToPlayer::How(const Method& method) const {
    std::string text;
    const auto add = [&](const std::string& way) { text += (text.empty() ? "" : ", ") + way; };
    if (method.Repeats > 1) add("series played " + std::to_string(method.Repeats) + " times each");
    if (GamesReckoned > 0) add("feature games at their expected pay");
    if (CollectionsReckoned > 0) add("chips and drawn prizes at their expected pay");
    if (method.OpeningWorth != 0.0 && OpeningChance > 0.0) {
        char chance[64];
        std::snprintf(chance, sizeof chance, "openings at their chance (1 in %.1f)", 1.0 / OpeningChance);
        add(chance);
    }
    return text.empty() ? "sampled" : text;
}

double ReturnToPlayer::StandardDeviation() const {
    if (Spins < 2) return 0.0;
    const double n = static_cast<double>(Spins);
    const double mean = Rtp();
    const double variance = (SumSquares - n * mean * mean) / (n - 1.0);
    return variance > 0.0 ? std::sqrt(variance) : 0.0;
}

double ReturnToPlayer::HalfWidth99() const {
    return Spins > 0 ? Z99 * StandardDeviation() / std::sqrt(static_cast<double>(Spins)) : 0.0;
}

std::int64_t ReturnToPlayer::SpinsFor(double halfWidth) const {
    const double sd = StandardDeviation();
    if (halfWidth <= 0.0) return Spins;
    const double spins = std::ceil(std::pow(Z99 * sd / halfWidth, 2.0));
    return spins < 9.0e18 ? static_cast<std::int64_t>(spins) : std::numeric_limits<std::int64_t>::max();
}

void ReturnToPlayer::Add(const ReturnToPlayer& o) {
    Spins += o.Spins;
    Staked += o.Staked;
    Returned += o.Returned;
    BaseReturned += o.BaseReturned;
    FreeReturned += o.FreeReturned;
    FeatureReturned += o.FeatureReturned;
    JackpotReturned += o.JackpotReturned;
    Hits += o.Hits;
    Triggers += o.Triggers;
    SeriesSpins += o.SeriesSpins;
    SumSquares += o.SumSquares;
    SeriesSpread += o.SeriesSpread;
    GamesReckoned += o.GamesReckoned;
    CollectionsReckoned += o.CollectionsReckoned;
    Openings += o.Openings;
    OpeningsReturned += o.OpeningsReturned;
    OpeningChance = std::max(OpeningChance, o.OpeningChance);
}

ReturnToPlayer ReturnToPlayer::Simulate(const SlotMachine& machine, std::int64_t bet, std::int64_t spins,
                                        std::uint64_t seed, std::int32_t betIndex, bool growing,
                                        const Method& method) {
    ReturnToPlayer figures;
    Trials(machine, bet, seed, betIndex, growing, method).Play(spins, figures);
    return figures;
}

ReturnToPlayer ReturnToPlayer::Certify(const SlotMachine& machine, std::int64_t bet, std::int64_t spins,
                                       std::uint64_t seed, unsigned threads, std::int32_t betIndex, bool growing,
                                       const Method& method, const std::function<void(std::int64_t)>& report) {
    auto streams = Streams(machine, bet, seed, std::max(1u, threads), betIndex, growing, method);
    ReturnToPlayer total;
    PlayRound(streams, spins, total, report, 1.0);
    return total;
}

std::uint64_t ReturnToPlayer::WorkerSeed(std::uint64_t seed, unsigned worker) {
    // Distinct seeds a long way apart; SpinRandom spreads each through splitmix64.
    return seed ^ (0xD1B54A32D192ED03ull * (static_cast<std::uint64_t>(worker) + 1));
}

std::optional<ReturnToPlayer::OpeningControl> ReturnToPlayer::OpeningOf(const ReturnToPlayer& f, double chance,
                                                                        std::int64_t bet) {
    const std::int64_t others = f.Spins - f.Openings;
    if (f.Openings == 0 || others == 0 || bet <= 0 || !(chance > 0.0 && chance < 1.0)) return std::nullopt;
    const double worth = f.OpeningsReturned / static_cast<double>(f.Openings) -
                         (f.Returned - f.OpeningsReturned) / static_cast<double>(others);
    const double inStakes = worth / static_cast<double>(bet);
    return OpeningControl{worth, inStakes * inStakes * chance * (1.0 - chance)};
}

int ReturnToPlayer::BestRepeats(const ReturnToPlayer& f, int repeats, double apart) {
    constexpr int kMost = 1000;
    if (f.Spins < 2 || repeats < 2 || f.SeriesSpins == 0) return 1;
    const double sd = f.StandardDeviation();
    // Per trial: the spread the series' draws make, and the rest, which repeating leaves.
    const double own = f.SeriesSpread / static_cast<double>(f.Spins);
    const double rest = sd * sd - own / repeats - apart;
    // Series spins per trial for one play of each series; a paid spin costs one.
    const double series = static_cast<double>(f.SeriesSpins) / static_cast<double>(f.Spins) / repeats;
    // (1 + R series) (rest + own / R) is least at R = sqrt(own / (rest series)).
    if (own <= 0.0) return 1;
    if (rest <= 0.0) return kMost;
    return std::clamp(static_cast<int>(std::lround(std::sqrt(own / (rest * series)))), 1, kMost);
}

ReturnToPlayer::Certified ReturnToPlayer::CertifyTo(const SlotMachine& machine, std::int64_t bet, std::uint64_t seed,
                                                    unsigned threads, std::int32_t betIndex, const Goal& goal) {
    threads = std::max(1u, threads);
    // The trial run: a few million paid spins, every series played twice, on streams of their own.
    constexpr std::int64_t kTrialSpins = 4'000'000;
    constexpr int kTrialRepeats = 2;
    constexpr std::uint64_t kTrialSalt = 0x7472696131ull;
    Certified out;
    Progress progress;
    // What a round tells the caller: the spins played before it and in it, and those it plans to have played.
    const auto reporter = [&](std::int64_t before, std::int64_t planned) -> std::function<void(std::int64_t)> {
        if (!goal.Report) return {};
        return [&, before, planned](std::int64_t played) {
            progress.Spins = before + played;
            progress.Planned = planned;
            goal.Report(progress);
        };
    };
    if (goal.Fixed) {
        out.Used = *goal.Fixed;
    } else {
        const Method trialMethod{.Repeats = kTrialRepeats, .ExpectedPays = true};
        auto trial = Streams(machine, bet, seed ^ kTrialSalt, threads, betIndex, false, trialMethod);
        ReturnToPlayer figures;
        const std::int64_t trialSpins = std::min(kTrialSpins, goal.MaxSpins);
        PlayRound(trial, trialSpins, figures, reporter(0, trialSpins), goal.Every);
        out.TrialSpins = figures.Spins;
        // The trial run is a stream of its own: an opening's worth taken from it keeps the run's expectation.
        const auto* rules = machine.Rules();
        const auto chance = rules && rules->Parts().OpeningChance ? rules->Parts().OpeningChance(machine.Definition())
                                                                  : std::nullopt;
        const auto opening = chance ? OpeningOf(figures, *chance, bet) : std::nullopt;
        out.Used = {.Repeats = BestRepeats(figures, kTrialRepeats, opening ? opening->Apart : 0.0),
                    .ExpectedPays = true,
                    .OpeningWorth = opening ? opening->Worth : 0.0};
    }
    auto streams = Streams(machine, bet, seed, threads, betIndex, false, out.Used);
    ReturnToPlayer& total = out.Figures;
    // Rounds of spins, the first a million, each after it as many as the spread seen so far asks for and a little
    // more, but at most three times those played: an early estimate of a widely spread machine's spread may be
    // far off, and the next round's estimate is the better for the spins played.
    constexpr std::int64_t kFirst = 1'000'000;
    constexpr double kMargin = 1.02;
    constexpr double kMostGrowth = 4.0;
    const auto most = static_cast<double>(goal.MaxSpins);
    std::int64_t round = std::min(kFirst, goal.MaxSpins);
    std::int64_t planned = round;
    while (round > 0) {
        PlayRound(streams, round, total, reporter(out.TrialSpins + total.Spins, out.TrialSpins + planned),
                  goal.Every);
        progress.HalfWidth = total.HalfWidth99();
        if (total.HalfWidth99() <= goal.HalfWidth) {
            out.Reached = true;
            break;
        }
        const auto played = static_cast<double>(total.Spins);
        const double wanted = std::min(most, static_cast<double>(total.SpinsFor(goal.HalfWidth)) * kMargin);
        const double next = std::min(wanted, played * kMostGrowth);
        round = static_cast<std::int64_t>(std::max(next, std::min(most, played * 1.1))) - total.Spins;
        planned = static_cast<std::int64_t>(std::max(wanted, played + static_cast<double>(round)));
    }
    return out;
}

}  // namespace slotmaths

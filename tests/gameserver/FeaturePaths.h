#pragma once
// The feature paths a machine's definition and rules can take, played on purpose: a Steering handed to a server
// started for tests (SlotsGameMachines::ForceOutcomes) gives each spin a forced outcome found by playing the
// machine's maths on the spin's own series. For every spin it plays candidate spins, each from a source of its
// own whose draws it notes, and forces the first that takes the path (a goal), else the first that moves toward
// it (a series opened, chips landed), else the first drawn; the forced outcome is the noted draws, so the server
// plays exactly that candidate. Once the path is taken the spins are drawn again, and the series plays on.
// The largest scatter count is shown by stops built from the strips: the stops on each reel that show the most
// scatters. A pool tier is forced on the pool's own draws: when no candidate pays the tier sought but one pays
// another, that candidate's draws are answered again one at a time with each other answer the draw takes, until
// the draws that choose its pool (a tier's weight, a chip's value, the stops that land a pool's symbols) choose the
// tier sought, a step nearer at a time. A spin that leaves a game of the player's commands whose pay it has fixed
// (a pick whose prize it drew) pays that game's pools too. The draws that start a series' type (a box the spin or
// the player's command opens) are answered too (SeriesStart, Feature): a type not given yet each time, until every
// type those draws can give has been given; and so are a pool-paying command's (a pick, a wheel), to pay the pool
// sought.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "slotdef/FeaturePathRecord.h"
#include "tools/gameserver/game/ForcedOutcomes.h"
#include "tools/gameserver/game/RoundServing.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"
#include "tools/gameserver/maths/engine/SpinRandom.h"

namespace featurepaths {

// The paths, named where a machine's rules header writes which it takes (slotdef/FeaturePathRecord.h).
using Path = slotdef::FeaturePath;

struct PathName {
    Path Which;
    std::string_view Name;
};
inline constexpr std::array<PathName, 11> Paths = {{
    {Path::FreeSpinsWithReSpins, "FreeSpinsWithReSpins"},
    {Path::ReSpinWinsFreeSpins, "ReSpinWinsFreeSpins"},
    {Path::RetriggerOnLastFreeSpin, "RetriggerOnLastFreeSpin"},
    {Path::FullGridInFreeSpins, "FullGridInFreeSpins"},
    {Path::FeatureOnLastFreeSpin, "FeatureOnLastFreeSpin"},
    {Path::JackpotInSeries, "JackpotInSeries"},
    {Path::LargestScatterCount, "LargestScatterCount"},
    {Path::TopPoolTier, "TopPoolTier"},
    {Path::LowestPoolTier, "LowestPoolTier"},
    {Path::SeriesAtEveryBet, "SeriesAtEveryBet"},
    {Path::EveryDrawnFreeSpinType, "EveryDrawnFreeSpinType"},
}};

inline std::string_view NameOf(Path path) {
    for (const auto& p : Paths) {
        if (p.Which == path) return p.Name;
    }
    return "?";
}

// The most scatters a window of the normal strips shows: on each reel, the most any of its stops shows. 0 for a
// machine without a scatter symbol. `stops` gets the stops that show them.
inline int LargestScatters(const slotmaths::MachineDefinition& d, std::vector<std::int32_t>* stops = nullptr) {
    const auto* scatter = d.ScatterSymbol();
    if (scatter == nullptr) return 0;
    int total = 0;
    for (const auto& reel : d.Reels) {
        int most = 0;
        std::int32_t at = 0;
        const auto length = reel.Strip.size();
        for (std::size_t stop = 0; stop < length; ++stop) {
            int shown = 0;
            for (int row = 0; row < reel.Rows; ++row) shown += reel.Strip[(stop + row) % length] == scatter->Id;
            if (shown > most) {
                most = shown;
                at = static_cast<std::int32_t>(stop);
            }
        }
        total += most;
        if (stops != nullptr) stops->push_back(at);
    }
    return total;
}

// What one spin does for the path: a goal (its key, for a path of several goals), a step toward it, or neither.
struct Step {
    enum Kind { Neither = 0, Toward = 1, Goal = 2 } Is = Neither;
    int Key = 0;
};

class Steering final : public gameserver::ForcedOutcomes {
public:
    // Candidates tried for one spin that can move toward the path, and such spins tried before the path counts as
    // not taken.
    static constexpr int Candidates = 2000;
    static constexpr int MaxSoughtSpins = 150;
    static constexpr int MaxFruitlessSpins = 12;
    // The paid spins played at each bet step for a series at every step.
    static constexpr int SpinsAtEachBet = 4;
    // The answers tried in place of one draw's when a pool is forced on its own draw, at most: a reel's stop
    // (which lands a pool's symbol) takes as many as its strip is long.
    static constexpr std::uint32_t MaxRetierAnswers = 2048;

    Steering(Path path, std::uint64_t seed) : path_(path), seed_(seed) {}

    // The bet step the path's paid spins are played at: the top pool at the highest step a new player's level
    // reaches (a machine's top pools may play from a bet above the first), every other path at the first.
    static std::size_t BetStepOf(Path path) {
        if (path != Path::TopPoolTier) return 0;
        const auto& steps = gameserver::SlotsGameMachines::BetSteps;
        std::size_t step = 0;
        while (step + 1 < steps.size() && steps[step + 1].second <= steps[0].second) ++step;
        return step;
    }

    // The goals the path needs: one, or a series at each bet step.
    int GoalsNeeded() const {
        return path_ == Path::SeriesAtEveryBet ? static_cast<int>(gameserver::SlotsGameMachines::BetSteps.size()) : 1;
    }
    bool Reached() const { return reached_; }
    // Spins forced so far.
    int Steered() const { return steered_; }
    // The path counts as not taken: the spins are drawn from now on.
    bool GaveUp() const { return sought_ >= MaxSoughtSpins; }

    static Step StepOf(Path path, const slotmaths::SlotMachine& machine, const slotmaths::SeriesState& before,
                       const slotmaths::SpinOutcome& out, const slotmaths::SeriesState& after) {
        using Kind = slotmaths::SpinOutcome::Kind;
        const auto* rules = machine.Rules();
        const bool base = !before.InSeries() && !before.FeatureWaits();
        const bool opensFree = base && after.FreeLeft > 0 && after.ReSpinLeft == 0;
        const bool opens = base && (after.InSeries() || after.FeatureWaits());
        const bool lastFree = before.FreeLeft == 1 && before.ReSpinLeft == 0 && out.Played == Kind::Free;
        const bool inFree = before.FreeLeft > 0 || before.FreeDone > 0;
        // A re-spin that landed chips: its count did not go down.
        const bool landed = out.Played == Kind::ReSpin && after.ReSpinLeft >= before.ReSpinLeft;
        const auto paysPool = [&](bool top) {
            const int tiers = rules != nullptr ? rules->JackpotTiers() : 0;
            const auto paid = PoolsPaid(machine, out, after);
            return tiers > 0 && std::find(paid.begin(), paid.end(), top ? tiers - 1 : 0) != paid.end();
        };
        const Step toward{Step::Toward};
        switch (path) {
        case Path::FreeSpinsWithReSpins:
            if (base && after.FreeLeft > 0 && after.ReSpinLeft > 0) return {Step::Goal};
            return {};
        case Path::ReSpinWinsFreeSpins:
            if (out.Played == Kind::ReSpin && after.FreeLeft + after.FreeDone > before.FreeLeft + before.FreeDone)
                return {Step::Goal};
            // Re-spins opened by a spin that wins coins too, which the re-spins' total carries.
            return after.ReSpinLeft > 0 && before.ReSpinLeft == 0 && out.Win > 0 ? toward : Step{};
        case Path::RetriggerOnLastFreeSpin:
            if (lastFree && (after.FreeLeft > 0 || after.QueuedFeatures > before.QueuedFeatures)) return {Step::Goal};
            return opensFree ? toward : Step{};
        case Path::FullGridInFreeSpins:
            if (inFree && out.Played == Kind::ReSpin && before.ReSpinLeft >= 2 && after.ReSpinLeft == 0)
                return {Step::Goal};
            if (opensFree || (inFree && landed)) return toward;
            if (inFree && out.Played == Kind::Free && after.ReSpinLeft > 0) return toward;
            return {};
        case Path::FeatureOnLastFreeSpin:
            if (lastFree &&
                (out.PickGame != nullptr || !out.WheelStops.empty() || (rules != nullptr && rules->ReSpinsWait(after))))
                return {Step::Goal};
            return opensFree ? toward : Step{};
        case Path::JackpotInSeries:
            if (before.InSeries() && !out.Jackpots.empty()) return {Step::Goal};
            return opens || landed ? toward : Step{};
        case Path::LargestScatterCount: {
            const int largest = LargestScatters(machine.Definition());
            if (base && largest > 0 && out.Pays.ScatterCount >= largest) return {Step::Goal};
            return {};
        }
        case Path::TopPoolTier:
        case Path::LowestPoolTier:
            if (paysPool(path == Path::TopPoolTier)) return {Step::Goal};
            // A spin that opens a series, re-spins (inside free spins too) or a pick, or a re-spin that lands chips.
            return opens || landed || (after.ReSpinLeft > 0 && before.ReSpinLeft == 0) || out.PickGame != nullptr
                       ? toward
                       : Step{};
        case Path::SeriesAtEveryBet:
            if (opens) return {Step::Goal, before.BetIndex};
            return {};
        case Path::EveryDrawnFreeSpinType:
            // Its goals are the answers of the series' start (StartAnswers).
            return base && slotmaths::MachineRules::AwaitsType(after) ? toward : Step{};
        }
        return {};
    }

    // The pools a spin pays (0 the lowest tier): its own jackpots, and those of the game of the player's commands it
    // left whose pay it has fixed already (a pick whose prize it drew), which played out draws nothing.
    static std::vector<int> PoolsPaid(const slotmaths::SlotMachine& machine, const slotmaths::SpinOutcome& out,
                                      const slotmaths::SeriesState& after) {
        std::vector<int> paid;
        const auto* rules = machine.Rules();
        if (rules == nullptr || rules->JackpotTiers() <= 0) return paid;
        for (const auto& jackpot : out.Jackpots) paid.push_back(rules->PoolOfJackpot(jackpot));
        slotmaths::SeriesState played = after;
        slotmaths::SpinRandom random(0);
        slotmaths::BasePools bases(rules->JackpotTiers());
        std::vector<gameserver::RoundRecord::PoolPay> noted;
        gameserver::NotedPools pools(bases, noted);
        rules->SimulateFeatureGame(machine.Definition(), played, random, pools);
        if (random.Draws() > 0) return paid;
        for (const auto& pay : noted) paid.push_back(pay.Type);
        return paid;
    }

    // Whether a spin from `before` can take the path or move toward it: a spin that cannot is drawn once.
    bool Worth(const slotmaths::SeriesState& before) const {
        const bool base = !before.InSeries() && !before.FeatureWaits();
        const bool lastFree = before.FreeLeft == 1 && before.ReSpinLeft == 0;
        switch (path_) {
        case Path::FreeSpinsWithReSpins:
        case Path::LargestScatterCount:
        case Path::EveryDrawnFreeSpinType: return base;
        case Path::RetriggerOnLastFreeSpin:
        case Path::FeatureOnLastFreeSpin: return base || lastFree;
        case Path::FullGridInFreeSpins: return base || before.FreeLeft > 0 || before.FreeDone > 0;
        case Path::SeriesAtEveryBet: return base && goals_.count(before.BetIndex) == 0;
        default: return true;
        }
    }

    std::vector<std::int32_t> Next(int, const slotmaths::SlotMachine& machine, const slotmaths::SeriesState& before,
                                   std::int64_t bet) override {
        std::lock_guard lock(mutex_);
        if (reached_ || GaveUp()) return {};
        const auto reels = static_cast<std::size_t>(machine.Definition().ReelCount());
        const bool poolPath = path_ == Path::TopPoolTier || path_ == Path::LowestPoolTier;
        std::vector<std::int32_t> best;
        Step bestStep{Step::Neither, -1};
        bool found = false;
        // A candidate that pays a pool other than the one sought, whose draws Retier answers again: the first one,
        // then one that pays a pool nearer the one sought.
        struct Candidate {
            std::vector<std::int32_t> Stops;
            std::uint64_t Source = 0;
            std::vector<std::int32_t> Notes;
            std::vector<std::uint32_t> Bounds;
            int Distance = 0;  // tiers between the pool it pays nearest the one sought and that one
        };
        std::optional<Candidate> pooled, nearer;
        const int tiers = machine.Rules() != nullptr ? machine.Rules()->JackpotTiers() : 0;
        const int sought = path_ == Path::TopPoolTier ? tiers - 1 : 0;
        // Plays a candidate, its first draws answered by `answers`, of which the one at `changed` is new; true when
        // it takes the path.
        const auto consider = [&](const std::vector<std::int32_t>& stops, std::uint64_t source,
                                  const std::vector<std::int32_t>& answers = {}, std::size_t changed = SIZE_MAX) {
            slotmaths::SpinRandom random(source);
            random.Answer(answers);
            std::vector<std::int32_t> notes;
            std::vector<std::uint32_t> bounds;
            random.NoteInto(&notes, poolPath ? &bounds : nullptr);
            slotmaths::SeriesState state = before;
            slotmaths::SpinOutcome out;
            machine.Play(state, bet, random, out, stops.empty() ? nullptr : stops.data());
            // An answer that did not fit its draw plays no candidate of its own (the draws after a changed one may
            // misfit: they are drawn).
            if (changed < notes.size() ? notes[changed] != answers[changed] : random.Misfits() > 0) return false;
            Step step = StepOf(path_, machine, before, out, state);
            // A goal met already is no goal again.
            if (step.Is == Step::Goal && goals_.count(step.Key) > 0) step.Is = Step::Neither;
            if (poolPath && step.Is != Step::Goal && tiers > 0) {
                int distance = tiers;
                for (const int pool : PoolsPaid(machine, out, state))
                    distance = std::min(distance, std::abs(pool - sought));
                auto& kept = answers.empty() ? pooled : nearer;
                const int beaten = answers.empty() ? tiers : (nearer ? nearer : pooled)->Distance;
                if (distance < beaten && (!answers.empty() || !pooled))
                    kept = Candidate{stops, source, notes, bounds, distance};
            }
            if (!found || step.Is > bestStep.Is) {
                found = true;
                bestStep = step;
                best = stops.empty() ? std::vector<std::int32_t>(reels, gameserver::RoundServing::DrawnStop) : stops;
                best.insert(best.end(), notes.begin(), notes.end());
            }
            return step.Is == Step::Goal;
        };
        // Answers the candidate's draws again, each in turn from its last, with every other answer it takes (up to
        // MaxRetierAnswers), the other draws as noted (those that no longer fit drawn), until a spin so played takes
        // the path (which `consider` then holds as the best); a spin that pays a pool nearer the one sought is
        // answered again in its turn.
        const auto retier = [&] {
            for (int moves = 0; pooled && moves < tiers; ++moves) {
                const Candidate candidate = *pooled;
                nearer.reset();
                for (std::size_t draw = candidate.Notes.size(); draw-- > 0 && !nearer;) {
                    std::vector<std::int32_t> answers = candidate.Notes;
                    const auto takes = static_cast<std::int32_t>(std::min(candidate.Bounds[draw], MaxRetierAnswers));
                    for (std::int32_t answer = 0; answer < takes; ++answer) {
                        if (answer == candidate.Notes[draw]) continue;
                        answers[draw] = answer;
                        if (consider(candidate.Stops, candidate.Source, answers, draw)) return true;
                    }
                }
                if (!nearer) return false;
                pooled = nearer;
            }
            return false;
        };
        const std::uint64_t spin = static_cast<std::uint64_t>(steered_++);
        bool done = false;
        if (path_ == Path::LargestScatterCount && !before.InSeries() && !before.FeatureWaits()) {
            std::vector<std::int32_t> stops;
            if (LargestScatters(machine.Definition(), &stops) > 0) done = consider(stops, Source(spin, 0));
        }
        const int tries = Worth(before) ? Candidates : 1;
        if (tries > 1) ++sought_;
        for (int k = 0; !done && k < tries; ++k) done = consider({}, Source(spin, static_cast<std::uint64_t>(k)));
        if (!done && pooled) done = retier();
        // Spins that could move toward the path and found nothing that does: after a few the path counts as not
        // taken.
        fruitless_ = tries > 1 && bestStep.Is == Step::Neither ? fruitless_ + 1 : 0;
        if (fruitless_ >= MaxFruitlessSpins) sought_ = MaxSoughtSpins;
        if (bestStep.Is == Step::Goal) {
            goals_.insert(bestStep.Key);
            if (static_cast<int>(goals_.size()) >= GoalsNeeded()) reached_ = true;
        }
        return best;
    }

    // A series whose type its start draws (a box the spin opens, or the player by a command): answers that give a
    // type not given yet. A feature command that pays pools (a pick, a wheel): answers that pay the pool sought.
    std::vector<std::int32_t> SeriesStart(int, const slotmaths::SlotMachine& machine,
                                          const slotmaths::SeriesState& before) override {
        return StartAnswers(
            machine, before,
            [&](slotmaths::SeriesState& state, slotmaths::SpinRandom& random, slotmaths::ChipJackpots&) {
                machine.Rules()->StartFreeSpins(machine.Definition(), 0, state, random);
            });
    }
    std::vector<std::int32_t> Feature(int, const slotmaths::SlotMachine& machine, const std::string& command,
                                      const std::vector<std::uint8_t>& request,
                                      const slotmaths::SeriesState& before) override {
        return StartAnswers(
            machine, before,
            [&](slotmaths::SeriesState& state, slotmaths::SpinRandom& random, slotmaths::ChipJackpots& pools) {
                slotmaths::SpinRandom deals(seed_);
                machine.Rules()->Feature({command, request, random, deals, &pools}, machine.Definition(), state);
            });
    }

private:
    // The type a series' start gave: its feature mode, or -1 for re-spins in place of its free spins; none while it
    // still awaits one.
    static std::optional<int> TypeOf(const slotmaths::SeriesState& started) {
        if (slotmaths::MachineRules::AwaitsType(started)) return std::nullopt;
        if (started.FreeLeft == 0 && started.ReSpinLeft > 0) return -1;
        return started.FeatureMode;
    }

    // Plays a series' start or a command (`start`, on a copy of the series, paying from pools at their bases) with
    // each answer each of its draws takes, the others as first drawn, and answers the draws of the first that takes
    // the path: for every drawn type, a series awaiting its type given one not given yet (the path is taken once
    // every type the answers give has been given); for a pool tier, the pool sought paid. Empty to draw.
    template <class Start>
    std::vector<std::int32_t> StartAnswers(const slotmaths::SlotMachine& machine, const slotmaths::SeriesState& before,
                                           const Start& start) {
        std::lock_guard lock(mutex_);
        const auto* rules = machine.Rules();
        const bool types = path_ == Path::EveryDrawnFreeSpinType;
        const bool pools = path_ == Path::TopPoolTier || path_ == Path::LowestPoolTier;
        if (reached_ || rules == nullptr || !(types || pools)) return {};
        if (types && !slotmaths::MachineRules::AwaitsType(before)) return {};
        if (pools && rules->JackpotTiers() <= 0) return {};
        const int sought = path_ == Path::TopPoolTier ? rules->JackpotTiers() - 1 : 0;
        struct Played {
            std::optional<int> Key;  // the type given, or the pool sought paid
            std::vector<std::int32_t> Notes;
            std::vector<std::uint32_t> Bounds;
        };
        const auto play = [&](const std::vector<std::int32_t>& answers) {
            slotmaths::SpinRandom random(seed_ + static_cast<std::uint64_t>(steered_));
            random.Answer(answers);
            Played played;
            random.NoteInto(&played.Notes, &played.Bounds);
            slotmaths::SeriesState state = before;
            slotmaths::BasePools bases(rules->JackpotTiers());
            std::vector<gameserver::RoundRecord::PoolPay> paid;
            gameserver::NotedPools noted(bases, paid);
            try {
                start(state, random, noted);
            } catch (const slotmaths::FeatureRefused&) {
                return Played{};
            }
            if (types) played.Key = TypeOf(state);
            if (pools && std::any_of(paid.begin(), paid.end(), [&](const auto& pay) { return pay.Type == sought; }))
                played.Key = sought;
            return played;
        };
        const Played first = play({});
        if (first.Notes.empty()) return {};
        std::optional<Played> chosen;
        for (std::size_t draw = 0; draw < first.Notes.size(); ++draw) {
            auto answers = first.Notes;
            const auto takes = static_cast<std::int32_t>(std::min(first.Bounds[draw], MaxRetierAnswers));
            for (std::int32_t answer = 0; answer < takes; ++answer) {
                answers[draw] = answer;
                auto played = play(answers);
                if (!played.Key || played.Notes.size() <= draw || played.Notes[draw] != answer) continue;
                types_.insert(*played.Key);
                if (!chosen && goals_.count(*played.Key) == 0) chosen = std::move(played);
            }
        }
        if (!chosen) return {};
        goals_.insert(*chosen->Key);
        if (goals_.size() >= types_.size()) reached_ = true;
        return chosen->Notes;
    }

    std::uint64_t Source(std::uint64_t spin, std::uint64_t candidate) const {
        return seed_ * 0x9E3779B97F4A7C15ull + spin * 1'000'003ull + candidate;
    }

    const Path path_;
    const std::uint64_t seed_;
    std::mutex mutex_;
    std::atomic<bool> reached_ = false;
    std::atomic<int> steered_ = 0;
    std::atomic<int> sought_ = 0;
    std::set<int> goals_;
    // The types a series' start gives (EveryDrawnFreeSpinType), as its answers have shown them; the pool sought once
    // a command's answers pay it.
    std::set<int> types_;
    int fruitless_ = 0;
};

}  // namespace featurepaths

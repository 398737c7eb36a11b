#pragma once
// The shown values of a set of progressive jackpot pools, counted smoothly toward the server's answers. Every
// screen that shows pools (the top bar's timed jackpot, the lobby tiles' bars, the machines' own pool displays)
// keeps one ticker and decides around it what differs: which answers jump and which count, the multiplier each tier
// is shown at, and how often it asks again.
//
// Three lists, one entry per tier, none until the first answer: the shown values (LastJackpotList), the values
// to reach (CurrentJackpotList) and the count step of each tier per frame-rate unit (DeltaJackpotList, 0 while the
// tier is at rest).
//
//   Jump      the answer is shown at once: missing lists are made with `size` entries, each tier received gets
//             shown = target = value and step 0 (the first answer, an answer after a bet change or a broadcast).
//   Retarget  the answer is counted toward: a target above the shown value gets the step
//             gap / period / frameRate, rounded to the nearest whole number with halves to even, at least 1;
//             a target at or below it is shown at once. Returns the tiers whose shown value changed.
//   Advance   one fixed step of d seconds: each counting tier grows by ceil(step x d x frameRate) (d x frameRate
//             in single precision) and stops on its target. Returns the tiers that moved.
//   Settle    a tier was paid: it shows the coins paid at once and rests there (target the same, step 0), so that
//             it no longer counts toward a value the pool held before its pay, until the next answer.
//   Rescale   a tier's multiplier changed from old to new: a tier at rest (|step| below RestStep) is shown at its
//             rescaled target at once; a counting tier has step, target and shown value rescaled and goes on
//             counting. An old multiplier that is not above 0 cannot be divided by: the tier is left as it is and
//             the result says so, and the caller asks the server again and shows that answer at once.
//
// Answers with fewer values than the lists update only the tiers received; values beyond the lists' length are
// dropped. A period that is not above 0 shows a raised target at once instead of dividing by it.
//
// RefreshDue counts fixed-step time since the last periodic request: due (and restarted) once it reaches the
// period while the lists exist; before the first answer it keeps counting, so the first request after that answer
// goes out at once when a period has already passed. Main thread only.
//
//   JackpotPoolTicker pools;
//   pools.Jump(first, first.size());                     // first answer: shown at once
//   for (auto tier : pools.Retarget(next, 30, 45)) ...   // later answers: rewrite the tiers that dropped
//   for (auto tier : pools.Advance(0.02f, 45)) ...       // each fixed step: rewrite the tiers that moved

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

class JackpotPoolTicker {
public:
    // A tier whose |step| is below this is at rest.
    static constexpr double RestStep = 0.02;

    std::optional<std::vector<double>> LastJackpotList;
    std::optional<std::vector<double>> CurrentJackpotList;
    std::optional<std::vector<double>> DeltaJackpotList;
    // Fixed-step seconds since the last periodic request.
    float delayRefreshJackPot = 0.0f;

    struct Rescaled {
        // Tiers shown at their new value at once (their text is rewritten now).
        std::vector<std::size_t> Rewritten;
        // Some tier's old multiplier was not above 0: those tiers were left as they were.
        bool NeedsAnswer = false;
    };

    bool HasLists() const { return LastJackpotList && CurrentJackpotList && DeltaJackpotList; }
    // The lists' length; 0 before the first answer.
    std::size_t Count() const { return HasLists() ? LastJackpotList->size() : 0; }
    double Shown(std::size_t tier) const;
    double Target(std::size_t tier) const;
    double Step(std::size_t tier) const;

    void Jump(std::span<const double> targets, std::size_t size);
    std::vector<std::size_t> Retarget(std::span<const double> targets, double periodSeconds, double frameRate);
    std::vector<std::size_t> Advance(float fixedSeconds, double frameRate);
    // False (nothing changed) for a tier the lists do not have.
    bool Settle(std::size_t tier, double paid);
    // With freshTargets, each tier it covers takes that target in place of its rescaled one (a tier at rest shows
    // it at once; a counting tier's shown value and step are still rescaled by new / old).
    Rescaled Rescale(std::span<const double> oldMultipliers, std::span<const double> newMultipliers,
                     std::span<const double> freshTargets = {});
    // The same multiplier change for every tier.
    Rescaled Rescale(double oldMultiplier, double newMultiplier);
    bool RefreshDue(float fixedSeconds, double periodSeconds);
    // Drops the lists (the pools are no longer shown).
    void Clear();

    // The count step for a gap above 0 (see Retarget).
    static double CountStep(double gap, double periodSeconds, double frameRate);
};

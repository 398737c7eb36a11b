/*
 * Keeps the shown value, target and step of each tier in three parallel lists. Jump creates the
 * lists, Retarget sets targets and steps, and Advance moves the shown values until they land;
 * until Jump has run, the other operations change no tier. The returned indices tell the caller
 * which texts to rewrite.
 */
#include "ui/jackpot/JackpotPoolTicker.h"

#include <algorithm>
#include <cmath>

// A missing list or a tier beyond its end reads as 0, so callers can ask before the first answer.
double JackpotPoolTicker::Shown(std::size_t tier) const {
    return LastJackpotList && tier < LastJackpotList->size() ? (*LastJackpotList)[tier] : 0.0;
}
double JackpotPoolTicker::Target(std::size_t tier) const {
    return CurrentJackpotList && tier < CurrentJackpotList->size() ? (*CurrentJackpotList)[tier] : 0.0;
}
double JackpotPoolTicker::Step(std::size_t tier) const {
    return DeltaJackpotList && tier < DeltaJackpotList->size() ? (*DeltaJackpotList)[tier] : 0.0;
}

// A gap of 100,000 over 30 seconds at 45 gives 74.07, so 74; a gap of 1,000 gives 0.74, which is
// raised to 1 so that the count still moves.
double JackpotPoolTicker::CountStep(double gap, double periodSeconds, double frameRate) {
    // Written as negated comparisons so that NaN is caught as well as zero and negatives.
    if (!(periodSeconds > 0.0) || !(frameRate > 0.0)) return gap;
    const double step = gap / periodSeconds / frameRate;
    if (step < 1.0) return 1.0;
    // The default rounding mode takes halves to the even neighbour.
    return std::nearbyint(step);
}

void JackpotPoolTicker::Jump(std::span<const double> targets, std::size_t size) {
    for (auto* list : {&LastJackpotList, &CurrentJackpotList, &DeltaJackpotList}) {
        // The size matters only for a list that is missing; existing lists keep their length.
        if (!*list) list->emplace(size, 0.0);
    }
    const std::size_t count = std::min(targets.size(), LastJackpotList->size());
    for (std::size_t i = 0; i < count; ++i) {
        (*LastJackpotList)[i] = targets[i];
        (*CurrentJackpotList)[i] = targets[i];
        (*DeltaJackpotList)[i] = 0.0;
    }
}

bool JackpotPoolTicker::Settle(std::size_t tier, double paid) {
    if (tier >= Count()) return false;
    (*LastJackpotList)[tier] = paid;
    (*CurrentJackpotList)[tier] = paid;
    (*DeltaJackpotList)[tier] = 0.0;
    return true;
}

std::vector<std::size_t> JackpotPoolTicker::Retarget(std::span<const double> targets, double periodSeconds,
                                                     double frameRate) {
    std::vector<std::size_t> changed;
    if (!HasLists()) return changed;
    const std::size_t count = std::min(targets.size(), LastJackpotList->size());
    for (std::size_t i = 0; i < count; ++i) {
        double& shown = (*LastJackpotList)[i];
        double& step = (*DeltaJackpotList)[i];
        step = 0.0;
        (*CurrentJackpotList)[i] = targets[i];
        // A target equal to the shown value also takes the other branch and is reported as
        // changed.
        if (targets[i] > shown && periodSeconds > 0.0 && frameRate > 0.0) {
            step = CountStep(targets[i] - shown, periodSeconds, frameRate);
        } else {
            shown = targets[i];
            changed.push_back(i);
        }
    }
    return changed;
}

std::vector<std::size_t> JackpotPoolTicker::Advance(float fixedSeconds, double frameRate) {
    std::vector<std::size_t> moved;
    if (!HasLists()) return moved;
    // A fixed step of 0.02 at 45 gives 0.9, so a step of 74 grows the tier by ceil(66.6), which is
    // 67.
    const float mul = fixedSeconds * static_cast<float>(frameRate);
    for (std::size_t i = 0; i < LastJackpotList->size(); ++i) {
        double& step = (*DeltaJackpotList)[i];
        if (!(step > 0.0)) continue;
        double& shown = (*LastJackpotList)[i];
        const double target = (*CurrentJackpotList)[i];
        const double increment = std::ceil(step * static_cast<double>(mul));
        // Compared with the remaining gap so that the count cannot overshoot: with 30 left, an
        // increment of 67 lands on the target and ends the count.
        if (increment >= target - shown) {
            shown = target;
            step = 0.0;
        } else {
            shown += increment;
        }
        moved.push_back(i);
    }
    return moved;
}

JackpotPoolTicker::Rescaled JackpotPoolTicker::Rescale(std::span<const double> oldMultipliers,
                                                       std::span<const double> newMultipliers,
                                                       std::span<const double> freshTargets) {
    Rescaled result;
    if (!HasLists()) return result;
    const std::size_t count = std::min({oldMultipliers.size(), newMultipliers.size(), LastJackpotList->size()});
    for (std::size_t i = 0; i < count; ++i) {
        const double from = oldMultipliers[i];
        const double to = newMultipliers[i];
        if (!(from > 0.0)) {
            result.NeedsAnswer = true;
            continue;
        }
        double& shown = (*LastJackpotList)[i];
        double& target = (*CurrentJackpotList)[i];
        double& step = (*DeltaJackpotList)[i];
        target = i < freshTargets.size() ? freshTargets[i] : target / from * to;
        if (std::abs(step) < RestStep) {
            shown = target;
            result.Rewritten.push_back(i);
        } else {
            // Scaling all three values alike keeps the remaining time about the same: from 1 to 2,
            // shown 900, target 1,000 and step 74 become 1,800, 2,000 and 148.
            step = step / from * to;
            shown = shown / from * to;
        }
    }
    return result;
}

JackpotPoolTicker::Rescaled JackpotPoolTicker::Rescale(double oldMultiplier, double newMultiplier) {
    const std::size_t count = Count();
    const std::vector<double> from(count, oldMultiplier);
    const std::vector<double> to(count, newMultiplier);
    return Rescale(from, to);
}

bool JackpotPoolTicker::RefreshDue(float fixedSeconds, double periodSeconds) {
    delayRefreshJackPot += fixedSeconds;
    // The time is added before this test, so it keeps building up while there are no lists.
    if (static_cast<double>(delayRefreshJackPot) < periodSeconds || !HasLists()) return false;
    delayRefreshJackPot = 0.0f;
    return true;
}

// The refresh clock is left running; the next Jump makes new lists and may give them another
// length.
void JackpotPoolTicker::Clear() {
    LastJackpotList.reset();
    CurrentJackpotList.reset();
    DeltaJackpotList.reset();
}

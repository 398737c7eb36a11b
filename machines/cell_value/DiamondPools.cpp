/*
 * Keeps the jackpot amounts moving between server answers. Growth, Seed and the bet multiple give
 * each tier's target; answers and spin lists renew the targets, and FixedStep moves the shown
 * amounts and asks again when a refresh is due. A jump asked for by AskJump stays pending until
 * the next answer, and spin lists are ignored meanwhile.
 */
#include "machines/cell_value/DiamondPools.h"

#include <algorithm>
#include <cmath>

#include "app/payloads/JackpotResultEventData.h"
#include "platform/engine/device/Application.h"
#include "slotdef/Rules_Diamond.h"
#include "ui/jackpot/TierPoolTicker.h"

double DiamondPools::PoolTarget(std::size_t k) const {
    return slotdef::Rules_Diamond::PoolTarget(Growth, Seed, k, JackPotBetMultiple);
}

std::vector<double> DiamondPools::Targets() const {
    std::vector<double> targets;
    for (std::size_t k = 0; k < std::min(Growth.size(), Tiers); ++k) targets.push_back(PoolTarget(k));
    return targets;
}

void DiamondPools::ShowTier(std::size_t tier) const {
    if (Show && tier < Count()) Show(tier, Shown(tier));
}

void DiamondPools::SendAsk() const {
    if (Ask) Ask();
}

void DiamondPools::Retargeted() {
    const auto targets = Targets();
    for (const std::size_t tier : Retarget(targets, timeRefreshJackPot, engine::Application::targetFrameRate()))
        ShowTier(tier);
}

void DiamondPools::OnAnswer(const JackpotResultEventData& answer) {
    Growth = answer.JackpotList.value_or(std::vector<std::int64_t>{});
    Seed = answer.JackpotIntialList.value_or(std::vector<std::int64_t>{});
    // Amounts glide to new targets only when lists exist and no jump is pending; otherwise they
    // are set at once.
    if (HasLists() && !isJackPotRefreshNeed) {
        Retargeted();
        return;
    }
    isJackPotRefreshNeed = false;
    JackpotPoolTicker::Jump(Targets(), Tiers);
    for (std::size_t tier = 0; tier < Tiers; ++tier) ShowTier(tier);
}

void DiamondPools::OnSpinList(std::span<const std::int64_t> growth) {
    if (!HasLists() || isJackPotRefreshNeed || growth.empty()) return;
    // A shorter list updates just the leading tiers, and extra entries are dropped.
    for (std::size_t k = 0; k < std::min(growth.size(), Growth.size()); ++k) Growth[k] = growth[k];
    Retargeted();
}

void DiamondPools::OnBet(std::int32_t betIndex, double multiple, std::int32_t refreshSeconds) {
    const bool sameStep = betIndex == JackPotBetIndex;
    JackPotBetIndex = betIndex;
    // A refresh time of 0 means nothing has been asked yet, so even an unchanged step goes on to
    // the first ask.
    if (sameStep && timeRefreshJackPot != 0) return;
    const double old = JackPotBetMultiple;
    JackPotBetMultiple = multiple;
    if (timeRefreshJackPot == 0) {
        AskJump(multiple, refreshSeconds);
        return;
    }
    if (!HasLists()) return;
    const std::size_t n = Growth.size();
    auto& shown = *LastJackpotList;
    auto& targets = *CurrentJackpotList;
    auto& steps = *DeltaJackpotList;
    for (std::size_t k = 0; k < std::min(n, shown.size()); ++k) {
        targets[k] = PoolTarget(k);
        // A tier at rest goes straight to its target.
        if (std::fabs(steps[k]) < RestStep) {
            shown[k] = targets[k];
            ShowTier(k);
        } else if (k + 1 < n) {
            const double seed = k < Seed.size() ? static_cast<double>(Seed[k]) : 0.0;
            // Only the seed part follows the bet: 1500 shown with seed 100, going from multiple 5
            // to 10, becomes 2000.
            shown[k] = shown[k] - old * seed + multiple * seed;
        } else if (old > 0.0) {
            // The last tier scales whole, 1500 becoming 3000, and its step doubles too. The check
            // on old avoids dividing by zero.
            shown[k] = shown[k] / old * multiple;
            steps[k] = steps[k] / old * multiple;
        }
    }
}

void DiamondPools::AskJump(double multiple, std::int32_t refreshSeconds) {
    isJackPotRefreshNeed = true;
    timeRefreshJackPot = refreshSeconds > 0 ? refreshSeconds : TierPoolTicker::DefaultRefreshSeconds;
    JackPotBetMultiple = multiple;
    SendAsk();
}

void DiamondPools::FixedStep(float fixedSeconds) {
    // While held, no ask is sent, but the amounts still advance below.
    if (Held && Held()) {
        delayRefreshJackPot += fixedSeconds;
    } else if (timeRefreshJackPot > 0 && RefreshDue(fixedSeconds, timeRefreshJackPot)) {
        SendAsk();
    }
    for (const std::size_t tier : Advance(fixedSeconds, engine::Application::targetFrameRate())) ShowTier(tier);
}

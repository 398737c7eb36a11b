/*
 * Keeps the server's last growth and seed lists and rebuilds the displayed pool targets from them
 * whenever the lists or the bet change. Answers and spin lists replace the kept numbers and go
 * through Retargeted, while a pending jump makes the next answer appear at once. OnBet adjusts the
 * base ticker's shown values, targets and steps in place. FixedStep drives both the periodic
 * request and the count-up, and redraws go out through ShowTier. A refresh period of 0 means that
 * the pools have not been started yet.
 */
#include "machines/kit/jackpot/SeedGrowthPools.h"

#include <algorithm>
#include <cmath>

#include "app/log/Debugger.h"
#include "app/payloads/JackpotResultEventData.h"
#include "platform/engine/device/Application.h"
#include "protocol/ProtoMessages.h"
#include "ui/jackpot/TierPoolTicker.h"

double SeedGrowthPools::SeedTarget(std::span<const std::int64_t> growth, std::span<const std::int64_t> seed,
                                   std::size_t k, double multiple) {
    const std::int64_t g = k < growth.size() ? growth[k] : 0;
    const std::int64_t s = k < seed.size() ? seed[k] : 0;
    // The last pool is found by the length of the growth list, not by Tiers. With seed 1,000,
    // growth 300 and multiple 2, an ordinary pool gives 2,300 and the last one 2,600.
    if (k + 1 == growth.size()) return static_cast<double>(s + g) * multiple;
    return multiple * static_cast<double>(s) + static_cast<double>(g);
}

// For steps of 100, 200 and 500, index 2 gives 5.0. The first bet must be above 0 because it is
// the divisor; a bad index or an empty step falls back to 1.
double SeedGrowthPools::StepMultiple(const ProtoMessage::JoinRoomResp* room, std::int32_t betIndex) {
    if (!room || !room->bet_config) return 1.0;
    const auto& options = room->bet_config->bet_option;
    if (options.empty() || !options.front() || options.front()->bet <= 0 || betIndex < 0 ||
        static_cast<std::size_t>(betIndex) >= options.size() || !options[static_cast<std::size_t>(betIndex)])
        return 1.0;
    return static_cast<double>(options[static_cast<std::size_t>(betIndex)]->bet) /
           static_cast<double>(options.front()->bet);
}

double SeedGrowthPools::PoolTarget(std::size_t k) const { return SeedTarget(Growth, Seed, k, JackPotBetMultiple); }

std::vector<double> SeedGrowthPools::Targets() const {
    std::vector<double> targets;
    for (std::size_t k = 0; k < std::min(Growth.size(), Tiers); ++k) targets.push_back(PoolTarget(k));
    return targets;
}

void SeedGrowthPools::ShowTier(std::size_t tier) const {
    if (Show && tier < Count()) Show(tier, Shown(tier));
}

void SeedGrowthPools::SendAsk() const {
    if (Ask) Ask();
}

void SeedGrowthPools::Retargeted() {
    const auto targets = Targets();
    // Only the tiers that Retarget hands back are redrawn here; counting ones are drawn from
    // FixedStep as Advance returns them.
    for (const std::size_t tier : Retarget(targets, timeRefreshJackPot, engine::Application::targetFrameRate()))
        ShowTier(tier);
}

void SeedGrowthPools::OnAnswer(const JackpotResultEventData& answer) {
    // Both lists are replaced before any target is built, since Targets reads them. An answer
    // without seeds leaves Seed empty, which counts as 0 for each pool.
    Growth = answer.JackpotList.value_or(std::vector<std::int64_t>{});
    Seed = answer.JackpotIntialList.value_or(std::vector<std::int64_t>{});
    if (HasLists() && !isJackPotRefreshNeed) {
        Retargeted();
        return;
    }
    isJackPotRefreshNeed = false;
    JackpotPoolTicker::Jump(Targets(), Tiers);
    for (std::size_t tier = 0; tier < Tiers; ++tier) ShowTier(tier);
}

void SeedGrowthPools::OnAnswerEvent(const std::shared_ptr<IEventData>& data, const std::string& machine) {
    const auto answer = std::dynamic_pointer_cast<JackpotResultEventData>(data);
    if (!answer || !answer->JackpotList) {
        AppUtilities::Debugger::Warn("{0}: a pool answer without values is skipped", machine);
        return;
    }
    OnAnswer(*answer);
}

void SeedGrowthPools::OnSpinList(std::span<const std::int64_t> growth) {
    if (!HasLists() || isJackPotRefreshNeed || growth.empty()) return;
    // Only entries present in both lists are overwritten, so Growth keeps its length and with it
    // the choice of the last pool; a shorter list leaves the remaining growth as it was.
    for (std::size_t k = 0; k < std::min(growth.size(), Growth.size()); ++k) Growth[k] = growth[k];
    Retargeted();
}

void SeedGrowthPools::OnBet(std::int32_t betIndex, double multiple, std::int32_t refreshSeconds) {
    const bool sameStep = betIndex == JackPotBetIndex;
    JackPotBetIndex = betIndex;
    // The index starts at 0, so a first bet on step 0 looks like no change; the period still being
    // 0 lets it through to start the pools.
    if (sameStep && timeRefreshJackPot != 0) return;
    const double old = JackPotBetMultiple;
    JackPotBetMultiple = multiple;
    if (timeRefreshJackPot == 0) {
        AskJump(multiple, refreshSeconds);
        return;
    }
    // The new multiple is already stored, so the first answer will be built with it.
    if (!HasLists()) return;
    const std::size_t n = Growth.size();
    auto& shown = *LastJackpotList;
    auto& targets = *CurrentJackpotList;
    auto& steps = *DeltaJackpotList;
    for (std::size_t k = 0; k < std::min(n, shown.size()); ++k) {
        targets[k] = PoolTarget(k);
        if (std::fabs(steps[k]) < RestStep) {
            shown[k] = targets[k];
            ShowTier(k);
        } else if (k + 1 < n) {
            const double seed = k < Seed.size() ? static_cast<double>(Seed[k]) : 0.0;
            // Only the seed part follows the bet, so the step stays. Going from multiple 1 to 3
            // with seed 1,000, a shown 1,250 becomes 3,250, the 250 of growth being kept.
            shown[k] = shown[k] - old * seed + multiple * seed;
        } else if (old > 0.0) {
            // The last pool scales as a whole: from 1 to 3, a shown 1,300 with step 2 becomes
            // 3,900 with step 6. The test above keeps the division away from 0.
            shown[k] = shown[k] / old * multiple;
            steps[k] = steps[k] / old * multiple;
        }
    }
}

void SeedGrowthPools::Paid(std::size_t tier, std::int64_t coins) {
    if (Settle(tier, static_cast<double>(coins))) ShowTier(tier);
}

void SeedGrowthPools::Paid(std::span<const std::shared_ptr<ProtoMessage::JackpotResult>> won) {
    // Only the first entry is looked at. A negative type is refused before the cast, which would
    // turn it into a huge index.
    if (!won.empty() && won.front() && won.front()->type >= 0)
        Paid(static_cast<std::size_t>(won.front()->type), won.front()->value);
}

void SeedGrowthPools::AskJump(double multiple, std::int32_t refreshSeconds) {
    // Set before the request goes out, so that even an answer arriving during the call is shown at
    // once. OnAnswer clears it.
    isJackPotRefreshNeed = true;
    timeRefreshJackPot = refreshSeconds > 0 ? refreshSeconds : TierPoolTicker::DefaultRefreshSeconds;
    JackPotBetMultiple = multiple;
    SendAsk();
}

void SeedGrowthPools::FixedStep(float fixedSeconds) {
    if (Held && Held()) {
        // RefreshDue is not called while held, so the time is added by hand; the count-up below
        // runs on regardless.
        delayRefreshJackPot += fixedSeconds;
    } else if (timeRefreshJackPot > 0 && RefreshDue(fixedSeconds, timeRefreshJackPot)) {
        SendAsk();
    }
    for (const std::size_t tier : Advance(fixedSeconds, engine::Application::targetFrameRate())) ShowTier(tier);
}

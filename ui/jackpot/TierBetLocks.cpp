/*
 * Turns bets into lock states and at most one owed tip. SetMinBets has to come before the first
 * OnBet, or the locks wait for the next step change. The owed flag stays set until Opened or a
 * grand-level bet clears it, so repeated bets return a delay again.
 */
#include "ui/jackpot/TierBetLocks.h"

#include "app/text/NumberFormatter.h"

void TierBetLocks::SetMinBets(const std::array<std::int64_t, Tiers>& minBets) {
    minBets_ = minBets;
    for (std::size_t tier = 0; tier < Tiers; ++tier) {
        // Starts from the format each time, so a second call replaces the old amounts.
        std::string text = TipSets[tier];
        const auto at = text.find("{0}");
        if (at != std::string::npos) text.replace(at, 3, NumberFormatter::Format(minBets[tier], "N0"));
        Tips[tier] = std::move(text);
    }
}

TierBetLocks::Shown TierBetLocks::OnBet(std::int64_t bet, std::int32_t userBetType, bool stepChanged) {
    Shown shown;
    if (stepChanged || !IsJackpotEnableSetEver) {
        JackpotEnableBetType = userBetType;
        if (minBets_) {
            shown.LocksSet = true;
            for (std::size_t tier = 0; tier < Tiers; ++tier) shown.Locked[tier] = bet < (*minBets_)[tier];
            if (bet < (*minBets_)[Tiers - 1] && (userBetType == 1 || userBetType == -1)) JackpotEnableTipNeed = true;
        }
        IsJackpotEnableSetEver = true;
    }
    if (!JackpotEnableTipNeed || !minBets_) return shown;
    if (bet >= (*minBets_)[Tiers - 1]) {
        JackpotEnableTipNeed = false;
        return shown;
    }
    // Grand is the fallback, since the bet is known to be below its minimum here. With minimums
    // 3600, 7600, 13600 and 17600, a bet of 8000 stops at tier 2.
    std::int32_t lowest = static_cast<std::int32_t>(Tiers) - 1;
    for (std::size_t tier = 0; tier + 1 < Tiers; ++tier) {
        if (bet < (*minBets_)[tier]) {
            lowest = static_cast<std::int32_t>(tier);
            break;
        }
    }
    JackpotEnableShowType = lowest;
    shown.TipDelay = userBetType == 0 ? FirstBetTipDelay : 0.0f;
    return shown;
}

const std::string& TierBetLocks::TipText() const {
    const bool tier = JackpotEnableShowType >= 0 && JackpotEnableShowType < static_cast<std::int32_t>(Tiers);
    return Tips[tier ? static_cast<std::size_t>(JackpotEnableShowType) : Tiers - 1];
}

std::string TierBetLocks::PlainTip() const { return JackpotTipMotion::Plain(TipText()); }

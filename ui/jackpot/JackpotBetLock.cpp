/*
 * Turns each bet into lock flags, an optional tip and a sweep direction. SetMinBets has to come
 * first; OnBet then compares the bet with both minimums, and ShowTip fills in the result and
 * spends the owed tip.
 */
#include "ui/jackpot/JackpotBetLock.h"

#include "app/text/StringFormat.h"

namespace {

constexpr const char* kMajorGrandTipSet =
    "Minimum bet of <color=#FFFF00FF>{0:N0}</color>, <color=#FFFF00FF>{1:N0}</color> to qualify for the Major and "
    "Grand Jackpot!";
constexpr const char* kGrandTipSet = "Minimum bet of <color=#FFFF00FF>{0:N0}</color> to qualify for the Grand Jackpot!";

}  // namespace

void JackpotBetLock::SetMinBets(std::int64_t majorMinBet, std::int64_t grandMinBet) {
    majorMinBet_ = majorMinBet;
    grandMinBet_ = grandMinBet;
    majorGrandJackpotTip = StringFormat::Format(kMajorGrandTipSet, {majorMinBet, grandMinBet});
    grandJackpotTip = StringFormat::Format(kGrandTipSet, {grandMinBet});
}

JackpotBetLock::Shown JackpotBetLock::OnBet(std::int64_t bet, std::int32_t& userBetType) {
    Shown shown;
    // Leaves userBetType and the owed tip untouched, so the first bet after the minimums arrive is
    // still treated as the first.
    if (!majorMinBet_ || !grandMinBet_) return shown;
    shown.Applies = true;
    const bool belowGrand = bet < *grandMinBet_;
    if (JackpotEnableTipNeed && userBetType == 0) {
        if (belowGrand) {
            userBetType = -1;
        } else {
            JackpotEnableTipNeed = false;
        }
    }
    JackpotEnableBetType = userBetType;
    MajorLocked = bet < *majorMinBet_;
    // Read before GrandLocked is overwritten below, since it needs the previous bet's state.
    const bool grandUnlocked = GrandLocked && !belowGrand;
    GrandLocked = belowGrand;
    if (belowGrand) {
        // With minimums of 20,000 and 50,000, a bet of 10,000 gives 2 and a bet of 30,000 gives 3.
        JackpotEnableShowType = MajorLocked ? 2 : 3;
        if (userBetType == 1 || userBetType == -1) {
            JackpotEnableTipNeed = true;
            ShowTip(false, shown);
        } else if (JackpotEnableTipNeed) {
            ShowTip(false, shown);
        }
    } else if (JackpotEnableTipNeed) {
        ShowTip(false, shown);
    } else if (grandUnlocked) {
        ShowTip(true, shown);
    }
    shown.MajorLocked = MajorLocked;
    shown.GrandLocked = GrandLocked;
    return shown;
}

void JackpotBetLock::ShowTip(bool onlyEffect, Shown& shown) {
    // Cleared on each showing, so a re-sent bet does not open the tip again.
    JackpotEnableTipNeed = false;
    if (!onlyEffect) {
        shown.Tip = JackpotEnableShowType == 2 ? TipText::MajorAndGrand : TipText::GrandOnly;
        shown.Text = shown.Tip == TipText::MajorAndGrand ? majorGrandJackpotTip : grandJackpotTip;
    }
    shown.Sweep = JackpotEnableBetType == 1 || JackpotEnableBetType == -1 ? JackpotEnableBetType : 0;
}

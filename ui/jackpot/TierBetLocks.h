#pragma once
// The minimum-bet locks of a machine's four jackpot tiers (mini, minor, major, grand: tier positions 0 to 3) and
// the tip that tells the minimum bet of the lowest tier still locked. OnBet decides from each "Bet" what shows; the
// machine applies it to its lock pictures and runs the tip (Shown::TipDelay).
//
//   Locks   on the first "Bet" and on every change of the bet step: each tier's lock shows exactly while the bet is
//           below its minimum; a player's change (type 1 or -1) to a bet below the grand minimum owes a tip.
//   Tip     on every "Bet" while one is owed: a bet at or above the grand minimum drops it (only the first bet can,
//           as the tip is owed from the start); else the tip shows the lowest locked tier's line, 2 s later for the
//           bar's own bet (type 0), at once for the player's. The owed flag is cleared when the tip opens (Opened).
// Without minimum bets (no jackpot record) the locks and the tip do nothing and the default texts stay. Each tier's
// text is its format with {0} the minimum bet written "N0". Main thread only.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "ui/jackpot/JackpotTipMotion.h"

class TierBetLocks {
public:
    static constexpr std::size_t Tiers = 4;
    // Where the machine reports an opened tip to the screen listener, as plain text (PlainTip).
    static constexpr const char* ShownAt = JackpotTipMotion::ShownAt;
    // The delay of a tip owed by the bar's own bet.
    static constexpr float FirstBetTipDelay = 2.0f;

    struct Shown {
        // The locks were set by this "Bet" (Locked then holds them).
        bool LocksSet = false;
        std::array<bool, Tiers> Locked{};
        // A tip to open after this many real seconds, of tier JackpotEnableShowType.
        std::optional<float> TipDelay;
    };

    std::array<std::string, Tiers> TipSets = {
        "Min bet requirement of <color=#FFFF00FF>{0}</color> for MINI Jackpot",
        "Min bet requirement of <color=#FFFF00FF>{0}</color> for MINOR Jackpot",
        "Min bet requirement of <color=#FFFF00FF>{0}</color> for MAJOR Jackpot",
        "Min bet requirement of <color=#FFFF00FF>{0}</color> for GRAND Jackpot"};
    std::array<std::string, Tiers> Tips = {"Min bet requirement of <color=#FFFF00FF>3600</color> for MINI Jackpot",
                                           "Min bet requirement of <color=#FFFF00FF>7600</color> for MINOR Jackpot",
                                           "Min bet requirement of <color=#FFFF00FF>13600</color> for MAJOR Jackpot",
                                           "Min bet requirement of <color=#FFFF00FF>17600</color> for GRAND Jackpot"};
    bool JackpotEnableTipNeed = true;
    std::int32_t JackpotEnableBetType = -1;
    std::int32_t JackpotEnableShowType = 0;
    bool IsJackpotEnableSetEver = false;

    // The jackpot record's minimum bets, mini first; writes the tiers' texts.
    void SetMinBets(const std::array<std::int64_t, Tiers>& minBets);
    const std::optional<std::array<std::int64_t, Tiers>>& MinBets() const { return minBets_; }

    // stepChanged: the bet step differs from the one before.
    Shown OnBet(std::int64_t bet, std::int32_t userBetType, bool stepChanged);
    // The tip has opened: it is owed no more.
    void Opened() { JackpotEnableTipNeed = false; }
    // The text of the tip's tier (the grand one for any other value).
    const std::string& TipText() const;
    // The tip's text without its colour marks.
    std::string PlainTip() const;

private:
    std::optional<std::array<std::int64_t, Tiers>> minBets_;
};

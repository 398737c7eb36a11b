#pragma once
// The minimum-bet lock of a machine's top jackpot tiers: the lock pictures over the major and grand pools while
// the bet is below their minimum, the tip that tells the minimum bets, and the light that sweeps across the pools in
// the direction of the player's bet change. OnBet decides from each "Bet" what shows; the machine applies it to its
// widgets and plays the tip and the sweep with JackpotTipMotion (the sweep from SweepX on the side the bet came from
// to the other).
//
// The tip is owed from the start: the first bet (type 0) below the grand minimum opens it as if the bet had been
// lowered; a first bet at or above it forgets it. After the first showing it opens again only when the player
// changes the bet (type 1 or -1) and the new bet is still below the grand minimum; a bet that reaches the grand
// minimum and so unlocks the grand tier plays the sweep alone. Without minimum bets (no jackpot information) the
// lock and the tip do nothing. Main thread only.

#include <cstdint>
#include <optional>
#include <string>

class JackpotBetLock {
public:
    // Where the sweep starts, on the side of a lowered bet; a raised bet starts it at -SweepX.
    static constexpr float SweepX = 596.0f;

    enum class TipText { None, MajorAndGrand, GrandOnly };

    // What one "Bet" shows.
    struct Shown {
        bool Applies = false;  // false: no jackpot information, nothing changes
        bool MajorLocked = false;
        bool GrandLocked = false;
        TipText Tip = TipText::None;
        // The tip's text (empty with no tip); it stands at placeholder 1 for MajorAndGrand, 2 for GrandOnly.
        std::string Text;
        // The sweep's direction: -1 from SweepX to -SweepX, 1 the other way, 0 none.
        std::int32_t Sweep = 0;
    };

    std::string majorGrandJackpotTip =
        "Minimum bet of <color=#FFFF00FF>20,000</color>, <color=#FFFF00FF>50,000</color> to qualify for the Major "
        "and Grand Jackpot!";
    std::string grandJackpotTip = "Minimum bet of <color=#FFFF00FF>20,000</color> to qualify for the Grand Jackpot!";
    bool JackpotEnableTipNeed = true;
    std::int32_t JackpotEnableBetType = -1;
    std::int32_t JackpotEnableShowType = 1;
    bool MajorLocked = false;
    bool GrandLocked = false;

    // The minimum bets from the machine's jackpot information; writes both tip texts.
    void SetMinBets(std::int64_t majorMinBet, std::int64_t grandMinBet);
    // userBetType: 1 raised by the player, -1 lowered, 0 re-sent; a first bet below the grand minimum turns it to
    // -1 (the caller's bet record carries the change).
    Shown OnBet(std::int64_t bet, std::int32_t& userBetType);

private:
    void ShowTip(bool onlyEffect, Shown& shown);

    std::optional<std::int64_t> majorMinBet_;
    std::optional<std::int64_t> grandMinBet_;
};

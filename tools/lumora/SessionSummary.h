#pragma once
// What a `lumora play` session comes to: the player, the machine, the spins, and the coins from the session's start
// to its end with every term that moved them. Player::Figures fills it; the transcript's summary line and the
// summary file (--summary-json) are both written from it, so that they never tell two stories.

#include <cstdint>
#include <optional>
#include <string>

struct SessionSummary {
    // The player's id; empty when no player logged in.
    std::string Player;
    int Machine = 0;
    // The player sat at the machine; when not, why (the start-up's failure, what stopped the player).
    bool Played = false;
    std::string NotPlayedWhy;
    int PaidSpins = 0;
    int FailedSpins = 0;
    // The free spins and re-spins the paid spins' series played.
    int SeriesSpins = 0;
    // The coins, once the session saw a balance: start + won - bet + bonuses + purchases + jackpots + unaccounted
    // = end.
    struct CoinTerms {
        std::int64_t Start = 0;
        std::int64_t Won = 0;
        std::int64_t Bet = 0;
        std::int64_t Bonuses = 0;
        std::int64_t Purchases = 0;
        std::int64_t Jackpots = 0;
        std::int64_t Unaccounted = 0;
        std::int64_t End = 0;
    };
    std::optional<CoinTerms> Coins;

    // "summary: player 100001 at machine 1 (Roverad): 10 spins; coins: start 2,000,000 + won ... = end ...".
    std::string Line() const;
    // The same as a JSON object, with the session's exit status and why it ended (the line it stopped with).
    std::string Json(int exitStatus, const std::string& ended) const;
    // Writes Json to `file` whole or not at all (securestore::PrivateFile: a file beside it, renamed over it).
    // False, with `why` in words, when it could not be written.
    bool WriteJson(const std::string& file, int exitStatus, const std::string& ended, std::string& why) const;
};

#pragma once
// One round the server played: what went into the spin (player, machine, bet, the random source's seed and draw
// count at the spin's start, any forced stops, the player's series and coins before) and what came out (the
// window as the reply lists it, the strip stops, each pay, the coin totals, the free spins and re-spins won, the
// series and coins after, the reply's bytes as sent, and every jackpot a pool paid during the play). The inputs,
// with the pools' pays, are enough to play the round again with the same serving code (RoundServing::Replay); the
// outputs are what a replay and a client's presentation are held to. A plain record.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/gameserver/maths/engine/SeriesState.h"

namespace gameserver {

class RoundRecord {
public:
    // One LinePay of the reply, with the run its evaluation counted.
    struct Pay {
        std::int32_t Symbol = 0;
        std::int32_t Count = 0;
        std::int32_t Units = 0;   // bet-multiplier units, LinePay::value
        std::int32_t Index = 0;   // the 0-based pay line, or the way number
        std::int64_t Amount = 0;  // coins: Units times the bet multiplier
        bool operator==(const Pay&) const = default;
    };
    // One jackpot a pool paid while the round was played: the pool as the machine's rules asked for it (0 the
    // smallest tier up) and its coins.
    struct PoolPay {
        std::int32_t Type = 0;
        std::int64_t Value = 0;
        bool operator==(const PoolPay&) const = default;
    };
    // The kind of spin the round was (SpinOutcome::Kind).
    enum Kind : std::int32_t { Base = 0, Free = 1, ReSpin = 2 };

    std::int64_t Id = 0;  // given by the store, from 1 in the order played
    std::string PlayerId;
    std::int32_t MachineId = 0;
    std::int64_t Bet = 0;  // the request's bet (a series plays at Before.Bet)
    std::uint64_t Seed = 0;
    std::uint64_t Draws = 0;
    // The outcome a test forced (RoundServing: a stop per reel, then the answers of the spin's draws); empty when
    // drawn.
    std::vector<std::int32_t> Forced;
    slotmaths::SeriesState Before;
    std::int64_t BalanceBefore = 0;

    std::int32_t Played = Base;
    std::int32_t Reels = 0;
    std::int32_t Rows = 0;
    // SpinResp::element: cell n = reel + Reels * row from the top (0 where a short reel has no row).
    std::vector<std::int32_t> Grid;
    std::vector<std::int32_t> Stops;
    std::vector<Pay> Pays;
    std::int64_t Multiplier = 0;  // coins per pay unit
    std::int64_t Win = 0;
    std::int64_t ScatterWin = 0;
    std::int64_t Bonus = 0;
    std::int32_t FreeSpins = 0;
    std::int32_t ReSpins = 0;
    slotmaths::SeriesState After;
    std::int64_t BalanceAfter = 0;
    std::vector<std::uint8_t> Reply;
    // The machine's own pools once the round is played (slotmaths::GrowingPools), smallest first; empty for a
    // machine without. A restart takes up the latest round's of each machine.
    std::vector<std::int64_t> Pools;
    // Every jackpot the pools paid during the play, in the order paid, whether the reply lists it or not (a pool
    // a feature's wheel paid, shown by the feature's own answer): a replay pays them again, as the pools have
    // moved on since. Empty for a round that paid none, and for rounds of earlier versions.
    std::vector<PoolPay> PoolPays;

    bool operator==(const RoundRecord&) const = default;
};

}  // namespace gameserver

#pragma once
// Machine 67, RudareduZarero, as both sides count it: five reels of three rows on 25 pay lines, a scatter (10) that
// pays anywhere (three or more win 8 free spins on the same strips, played after the re-spins of a spin that wins
// both; their chips open series too). Symbol 11 on the strips is the chip placeholder, always shown as a chip drawn
// by weight from the chips 13 to 28 (a chip's NName holds name_multiplier_weight_weight2: the first weights draw the
// chips of the spins, the second those of the re-spins; 14 to 24 value chips worth their multiplier, a fraction
// allowed, x the whole bet, 13 the chip without a number, worth nothing, 25 to 28 the mini, minor, major and grand
// jackpot chips, paid from the pools of "eggJackpot" in proportion to the bet); symbol 12 is the wild, standing on
// the strips in stacks of three and drawn as one tall picture. Pays are multiples of the line bet, scatter pays
// multiples of the whole bet; lumora-rtp prints its return to player.
//
// Six chips or more open three re-spins; a new chip sets them back to three. In the re-spins the held chips fall down
// their reels into the empty cells below them, and a row that holds a chip on every reel is cleared: each of its chips
// pays (its multiplier x the bet, cut to whole coins, or its jackpot) and leaves, and the chips above fall again. The
// chips still held when the re-spins run out pay nothing. The rows the opening window clears pay with the opening spin.
//
// The board is a column per reel, rows counted from the bottom (row 0 the bottom row), 0 for an empty cell.

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/ReplyChipRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_RudareduZarero {
public:
    static constexpr int Code = 67;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{
        FeaturePath::RetriggerOnLastFreeSpin, FeaturePath::JackpotInSeries,
        FeaturePath::LargestScatterCount,     FeaturePath::TopPoolTier,
        FeaturePath::LowestPoolTier,          FeaturePath::SeriesAtEveryBet};
    static constexpr int Reels = 5;
    static constexpr int Rows = 3;
    static constexpr int Cells = Reels * Rows;
    static constexpr std::int32_t ChipPlaceholder = 11;
    static constexpr std::int32_t Stacked = 12;
    static constexpr std::int32_t FirstChip = 13;
    static constexpr std::int32_t BlankChip = 13;
    static constexpr std::int32_t LastChip = 28;
    // The jackpot chips, smallest tier first (the pools' order: mini, minor, major, grand).
    static constexpr std::array<std::int32_t, 4> JackpotChips = {{25, 26, 27, 28}};
    static constexpr int Tiers = 4;
    static constexpr const char* PoolCommand = "eggJackpot";
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{.Name = "RudareduZarero",
                                             .Command = PoolCommand,
                                             .Body = PoolRecord::Request::Nothing,
                                             .Answer = PoolRecord::Message::Machine,
                                             .Event = "RudareduZareroGetJackPot",
                                             .Tiers = Tiers};
    // Chips a spin shows that open a series, and the re-spins it opens with (a new chip sets them back).
    static constexpr int TriggerChips = 6;
    static constexpr int ReSpins = 3;

    using Board = std::array<std::array<std::int32_t, Rows>, Reels>;

    struct Fall {
        int Reel = 0;
        int From = 0;
        int To = 0;
    };
    struct Cleared {
        int Reel = 0;
        int Row = 0;
        std::int32_t Chip = 0;
    };

    static constexpr bool IsChip(std::int32_t id) { return id >= FirstChip && id <= LastChip; }
    static constexpr bool IsJackpotChip(std::int32_t id) { return id >= JackpotChips[0] && id <= LastChip; }
    // The pool a jackpot chip pays (0 mini to 3 grand), -1 for another symbol.
    static constexpr int TierOf(std::int32_t id) { return IsJackpotChip(id) ? id - JackpotChips[0] : -1; }

    // What a value chip of `multiplier` pays at `bet`: the product cut to whole coins (a half-bet chip at a bet of
    // 3 pays 1); a product past the 64-bit range stops at its top, one below 0 (or not a number) pays 0.
    static std::int64_t Coins(double multiplier, std::int64_t bet) {
        const double product = multiplier * static_cast<double>(bet);
        if (!(product > 0.0)) return 0;
        if (product >= static_cast<double>(std::numeric_limits<std::int64_t>::max()))
            return std::numeric_limits<std::int64_t>::max();
        return static_cast<std::int64_t>(std::floor(product));
    }

    // One fall pass: on each reel, from the bottom up, a chip above an empty cell moves down into the lowest empty
    // one. With three rows one pass settles every column. The moves, reel by reel and each reel from the bottom.
    static std::vector<Fall> Settle(Board& board) {
        std::vector<Fall> moves;
        for (int reel = 0; reel < Reels; ++reel) {
            auto& column = board[static_cast<std::size_t>(reel)];
            int empty = -1;
            for (int row = 0; row < Rows; ++row) {
                auto& cell = column[static_cast<std::size_t>(row)];
                if (cell == 0) {
                    if (empty < 0) empty = row;
                    continue;
                }
                if (empty < 0) continue;
                column[static_cast<std::size_t>(empty)] = cell;
                cell = 0;
                moves.push_back({reel, row, empty});
                // The cell left behind is the lowest empty one now (every cell between was filled in turn).
                empty = empty + 1;
            }
        }
        return moves;
    }

    // The highest row that holds a chip on every reel, -1 for none. On a settled board every row below it is full
    // too.
    static int HighestFullRow(const Board& board) {
        int highest = -1;
        for (int row = 0; row < Rows; ++row) {
            bool full = true;
            for (int reel = 0; reel < Reels && full; ++reel)
                full = board[static_cast<std::size_t>(reel)][static_cast<std::size_t>(row)] != 0;
            if (full) highest = row;
        }
        return highest;
    }

    // Settles the board and clears its full rows until none is left: the chips cleared in the order they pay, each
    // pass's rows from the bottom up and each row from reel 0. A pass removes every chip it clears, so the loop
    // ends after at most Rows passes.
    static std::vector<Cleared> SettleAndClear(Board& board) {
        std::vector<Cleared> cleared;
        for (int pass = 0; pass <= Rows; ++pass) {
            Settle(board);
            const int highest = HighestFullRow(board);
            if (highest < 0) break;
            for (int row = 0; row <= highest; ++row) {
                for (int reel = 0; reel < Reels; ++reel) {
                    auto& cell = board[static_cast<std::size_t>(reel)][static_cast<std::size_t>(row)];
                    if (cell == 0) continue;
                    cleared.push_back({reel, row, cell});
                    cell = 0;
                }
            }
        }
        return cleared;
    }

    // The server's cell index of a reel and a row counted from the bottom (its lists run row by row from the top).
    static constexpr int CellIndex(int reel, int row) { return reel + Reels * (Rows - 1 - row); }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("ChipPlaceholder", ChipPlaceholder, SymbolType::Plain),
        Restated::Symbol("Stacked", Stacked, SymbolType::Wild),
        Restated::Symbol("FirstChip", FirstChip, SymbolType::Plain),
        Restated::Symbol("LastChip", LastChip, SymbolType::Plain),
        Restated::Symbol("JackpotChips[0]", JackpotChips[0], SymbolType::Plain),
        Restated::Symbol("JackpotChips[3]", JackpotChips[3], SymbolType::Plain),
    };

    // The chips its replies show (ReplyChipRecord): the server lists the grand as 0.
    static constexpr ReplyChipRecord ReplyChips{
        .ValueChip = FirstChip,
        .Jackpots = {{{JackpotChips[0], 3}, {JackpotChips[1], 2}, {JackpotChips[2], 1}, {JackpotChips[3], 0}}}};
};

}  // namespace slotdef

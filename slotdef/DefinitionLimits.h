#pragma once
// Bounds on a machine definition, for the client and the server alike. A definition comes from a downloaded bundle
// or a file and is untrusted: every id, count and list length that later sizes a table, drives a loop or indexes
// a list is checked once, when the definition is read, so that the code past that point can rely on it. Each limit
// lies well above what any machine uses and says why it exists.

#include <cstddef>
#include <cstdint>

namespace slotdef {

struct DefinitionLimits {
    // The largest definition is a few hundred kilobytes; a bigger text would only make the parser allocate.
    static constexpr std::size_t MaxTextBytes = 4u << 20;
    // Reels of one definition: four grids of five reels on the multi-grid machines, with room to spare. Each reel
    // gets its own cell pool, strips and result tables.
    static constexpr int MaxReels = 40;
    // Rows of one reel (ReelData Count, and the row numbers of a pay line): result tables hold one slot per row,
    // and rows grow during some free spins, so this is higher than any base grid.
    static constexpr int MaxRowsPerReel = 16;
    // Cells of one window; a count of symbols (a pay row's Count, a scatter or gift count) reaches at most this.
    static constexpr int MaxCells = MaxReels * MaxRowsPerReel;
    // Cells the client creates per reel (Config ReelSymbolCount) and appends per refill (Config GroupSymbolCount).
    // At least one each: a refill that appends nothing would never fill a spinning reel.
    static constexpr std::int32_t MaxCellsPerReel = 128;
    // Symbol records, and pay rows of one symbol.
    static constexpr std::size_t MaxSymbols = 512;
    static constexpr std::size_t MaxPayRowsPerSymbol = 64;
    // Symbol ids name sprites and clips ("9", "symbol9") and key both sides' tables, which are sized by the highest
    // id a definition uses.
    static constexpr std::int32_t MaxSymbolId = 9999;
    // A symbol's picture size in pixels (its art's width and height, which the bundle packer gives its placeholder).
    static constexpr int MaxArtSize = 8192;
    // Ids in one strip text; the longest strips hold a few hundred.
    static constexpr std::size_t MaxStripLength = 4096;
    // Pay lines of one definition (ways machines have none).
    static constexpr std::size_t MaxLines = 1024;
    // Any other list: bet steps, free spins per type, scatter rules, special parameters, reel intrusions.
    static constexpr std::size_t MaxListEntries = 1024;
    // Pays, base bets and ways are bounded so that no window's win can overflow 64 bits at any bet a machine takes
    // (the server's highest bet, 10,000,000 coins): 256 symbols x 7776 ways (five reels of six rows) x MaxPay units
    // x that bet stays below 2^63.
    static constexpr std::int32_t MaxPay = 100'000;
    static constexpr int MaxBaseBet = 100'000;
    static constexpr std::int64_t MaxWays = 7776;
    // Free spins one rule awards, and the extra spins a feature may add.
    static constexpr int MaxAwardedSpins = 1000;
    // A special scatter entry's numbers (a count, a multiple, an index), a strip set's mode or bet type: the rules
    // compare them or take them as multiples of a bet, and the largest any machine writes is a few thousand.
    static constexpr std::int32_t MaxParam = 1'000'000;
    // A special scatter entry's word (a level, a kind); the rules compare it with words of a few letters.
    static constexpr std::size_t MaxWordLength = 64;
};

}  // namespace slotdef

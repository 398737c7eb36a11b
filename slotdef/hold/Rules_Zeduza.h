#pragma once
// Machine 53, Zeduza, as both sides count it: five reels of three rows on 25 pay lines, a wild (10), a scatter (11) and
// the chip 12, which carries no value of its own (its NName x_0_1: multiplier 0, weight 1). Six chips or more open
// three re-spins in which the chips hold; a new chip sets them back to three. When no re-spin is left, or all 15 cells
// hold a chip, the held chips are parted into blocks (Partition), the largest rectangles first, and each block pays
// once: the bet times the multiplier the server names for the block's anchor (a whole number of bets per chip of the
// block), or the mini, minor, major or grand pool of "zeduzaJackpot", paid in proportion to the bet. Both sides part
// the chips the same way, so that the server names its multipliers at the anchors the client collects. Three scatters
// or more win 8 free spins on the same strips, whose chips open series too. Pays are multiples of the line bet, scatter
// pays multiples of the whole bet; lumora-rtp prints its return to player. Pure functions; any thread.
//
//   std::array<bool, Rules_Zeduza::Cells> held{};   // by server cell index: 5 x (row from the top) + reel
//   for (const auto& block : Rules_Zeduza::CollectionOrder(Rules_Zeduza::Partition(held))) ...

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/ReplyChipRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Zeduza {
public:
    static constexpr int Code = 53;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{
        FeaturePath::RetriggerOnLastFreeSpin, FeaturePath::FullGridInFreeSpins, FeaturePath::JackpotInSeries,
        FeaturePath::LargestScatterCount,     FeaturePath::TopPoolTier,         FeaturePath::LowestPoolTier,
        FeaturePath::SeriesAtEveryBet};
    static constexpr int Reels = 5;
    static constexpr int Rows = 3;
    static constexpr int Cells = Reels * Rows;
    static constexpr std::int32_t Wild = 10;
    static constexpr std::int32_t Scatter = 11;
    static constexpr std::int32_t Chip = 12;
    static constexpr int Tiers = 4;
    static constexpr const char* PoolCommand = "zeduzaJackpot";
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{
        .Name = "zeduza", .Command = PoolCommand, .Event = "ZeduzaJackpot", .Tiers = Tiers};
    // Chips a spin shows from which re-spins open, and the re-spins a series opens with.
    static constexpr int TriggerChips = 6;
    static constexpr int ReSpins = 3;

    // A block's shape: width in reels, height in rows.
    struct Kind {
        int Width = 1;
        int Height = 1;
        constexpr int CellCount() const { return Width * Height; }
    };
    // The kinds the partition tries, in this order, the single chip last. No kind is one row high and wider than
    // one reel: chips side by side in a row alone stay single chips.
    static constexpr std::array<Kind, 11> Kinds = {{{5, 3},
                                                    {4, 3},
                                                    {5, 2},
                                                    {3, 3},
                                                    {4, 2},
                                                    {2, 3},
                                                    {3, 2},
                                                    {2, 2},
                                                    {1, 3},
                                                    {1, 2},
                                                    {1, 1}}};
    static constexpr int SingleKind = static_cast<int>(Kinds.size()) - 1;

    // One block: its kind (an index of Kinds) and its anchor, the top-left cell (reel, row counted from the bottom).
    struct Block {
        int KindIndex = SingleKind;
        int Reel = 0;
        int Row = 0;
        constexpr Kind Shape() const { return Kinds[static_cast<std::size_t>(KindIndex)]; }
        // The server cell index of the anchor.
        constexpr int AnchorIndex() const { return CellIndex(Reel, Row); }
        // Whether the block covers the cell (reel, row from the bottom).
        constexpr bool Covers(int reel, int row) const {
            const Kind k = Shape();
            return reel >= Reel && reel < Reel + k.Width && row <= Row && row > Row - k.Height;
        }
        bool operator==(const Block&) const = default;
    };

    // The server cell index of a cell (rows from the bottom): 5 x (row counted from the top) + reel; -1 outside.
    static constexpr int CellIndex(int reel, int row) {
        if (reel < 0 || reel >= Reels || row < 0 || row >= Rows) return -1;
        return reel + Reels * (Rows - 1 - row);
    }

    // The held chips (by server cell index) parted into blocks: for each kind in the order of Kinds, anchors are
    // tried reel by reel from the left and each reel from the top row down; a rectangle whose every cell holds a chip
    // not yet in a block becomes a block. Blocks come in that order. No held chip: no block.
    static std::vector<Block> Partition(const std::array<bool, Cells>& held) {
        return PartitionRows(Rows, [&](int reel, int row) {
            const int at = CellIndex(reel, row);
            return at >= 0 && held[static_cast<std::size_t>(at)];
        });
    }

    // The same parting over five reels of `rows` rows (the pictures of other windows), `held(reel, row)` telling
    // a chip cell (rows from the bottom); it is asked only of cells inside the window.
    template <class Held>
    static std::vector<Block> PartitionRows(int rows, const Held& held) {
        std::vector<bool> taken(static_cast<std::size_t>(Reels * std::max(rows, 0)), false);
        const auto at = [rows](int reel, int row) { return static_cast<std::size_t>(reel * rows + row); };
        const auto free = [&](int reel, int row) {
            return reel >= 0 && reel < Reels && row >= 0 && row < rows && held(reel, row) && !taken[at(reel, row)];
        };
        int left = 0;
        for (int reel = 0; reel < Reels; ++reel)
            for (int row = 0; row < rows; ++row) left += held(reel, row) ? 1 : 0;
        std::vector<Block> blocks;
        for (int k = 0; k < static_cast<int>(Kinds.size()); ++k) {
            const Kind kind = Kinds[static_cast<std::size_t>(k)];
            if (left < kind.CellCount()) continue;
            for (int reel = 0; reel < Reels; ++reel) {
                for (int row = rows - 1; row >= 0; --row) {
                    bool fits = true;
                    for (int c = reel; c < reel + kind.Width && fits; ++c)
                        for (int r = row; r > row - kind.Height && fits; --r) fits = free(c, r);
                    if (!fits) continue;
                    for (int c = reel; c < reel + kind.Width; ++c)
                        for (int r = row; r > row - kind.Height; --r) taken[at(c, r)] = true;
                    left -= kind.CellCount();
                    blocks.push_back({k, reel, row});
                }
            }
        }
        return blocks;
    }

    // The order the blocks are collected in: by kind from the single chip back to the largest, and within a kind
    // as Partition lists them (reel 0 first, rows from the top down).
    static std::vector<Block> CollectionOrder(std::vector<Block> blocks) {
        std::stable_sort(blocks.begin(), blocks.end(),
                         [](const Block& a, const Block& b) { return a.KindIndex > b.KindIndex; });
        return blocks;
    }

    // The jackpot tiers' names, the pools' order (0 mini to 3 grand).
    static constexpr std::array<const char*, Tiers> TierNames = {{"MINI", "MINOR", "MAJOR", "GRAND"}};

    // What a block's multiplier text names: a jackpot tier (Tier 0 mini to 3 grand), or a whole number of bets.
    // A text that is neither (empty, signed, fractional, too large) reads as 1 bet with Read false, so that the
    // caller logs it and the collection still goes on.
    struct Multiplier {
        int Tier = -1;
        std::int64_t Times = 1;
        bool Read = true;
        bool IsJackpot() const { return Tier >= 0; }
    };
    // The largest whole multiplier a text may name (so that bet x multiplier stays within 64 bits at any bet).
    static constexpr std::int64_t MaxTimes = 1'000'000;

    static Multiplier ReadMultiplier(std::string_view text) {
        Multiplier m;
        std::string upper(text);
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        for (int t = 0; t < Tiers; ++t) {
            if (upper == TierNames[static_cast<std::size_t>(t)]) {
                m.Tier = t;
                return m;
            }
        }
        std::int64_t value = 0;
        const char* first = text.data();
        const char* last = text.data() + text.size();
        const auto [end, error] = std::from_chars(first, last, value);
        if (text.empty() || error != std::errc{} || end != last || value < 0 || value > MaxTimes) {
            m.Read = false;
            return m;
        }
        m.Times = value;
        return m;
    }

    // The text the server lists for a multiplier (a tier's name, or the whole number).
    static std::string MultiplierText(const Multiplier& m) {
        return m.IsJackpot() ? std::string(TierNames[static_cast<std::size_t>(m.Tier)]) : std::to_string(m.Times);
    }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("Chip", Chip, SymbolType::Plain),
    };

    // The chips its replies show (ReplyChipRecord): one chip, its tiers come from its blocks.
    static constexpr ReplyChipRecord ReplyChips{.ValueChip = Chip};
};

}  // namespace slotdef

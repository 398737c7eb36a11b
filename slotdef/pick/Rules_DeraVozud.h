#pragma once
// Machine 56, DeraVozud, as both sides count it: five reels of four rows paying 40 lines; the wild 13 on every reel,
// the jackpot symbol 14 (no pay of its own), and the scatter 15 anywhere: 3, 4 or 5 start 8, 10 or 15 free spins. A
// spin can win the jackpot pick game (tiers 0 grand to 3 mini), paid from the "queenJackpot" pools at the bet that won
// the pick. Pays are multiples of the bet divided by BaseBet; lumora-rtp prints its return to player.
//
// The first two reels are not reels: each is a column of four cells that spin and stop one by one, each on a place of
// its reel's strip of its own, so that together they form a block two cells wide and four tall, an upper 2x2 block
// (rows 0 and 1 from the top) over a lower one (rows 2 and 3). A spin stops on 11 strip places (Stops): the eight cells
// row by row from the top (reel 0, then reel 1), then reels 2 to 4 as plain reels.
//
// In the base game a wild 13 in a block's cell copies itself into the same place of the other block on its reel
// (CopiedWilds); in free spins a wild 13 anywhere on reels 2 to 4 grows over its whole reel (GrowsBigWild). A block
// whose four cells show at most one symbol besides the wild when free spins begin holds those symbols through the free
// spins (StickyBlocks, a block with a scatter excepted); while one is held, its wilds copy as in the base game.

#include <array>
#include <cstdint>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/FeatureRecord.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_DeraVozud {
public:
    static constexpr int Code = 56;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{
        FeaturePath::RetriggerOnLastFreeSpin, FeaturePath::FeatureOnLastFreeSpin,
        FeaturePath::LargestScatterCount,     FeaturePath::TopPoolTier,
        FeaturePath::LowestPoolTier,          FeaturePath::SeriesAtEveryBet};
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{
        .Name = "deravozud", .Command = "queenJackpot", .Event = "DeraVozudGetJackPot"};
    // Its feature command (FeatureRecord): the jackpot pick (the item's index).
    static constexpr FeatureRecord JackpotSelect{.Command = "queenJackpotSelect",
                                                 .Message = "JackpotSelectReq",
                                                 .Fields = {FeatureField::Number(1)},
                                                 .Logged = FeatureRecord::Log::WithParams};
    static constexpr int Reels = 5;
    static constexpr int Rows = 4;
    static constexpr std::int32_t WildSymbol = 13;
    static constexpr std::int32_t JackpotSymbol = 14;
    static constexpr std::int32_t ScatterSymbol = 15;
    // The reels whose cells form the two blocks, and the reels whose wilds grow in free spins.
    static constexpr int BlockReels = 2;
    static constexpr int FirstBigWildReel = 2;
    // Rows from the top between a cell of the upper block and its place in the lower one.
    static constexpr int BlockRows = 2;
    static constexpr int BlockCells = BlockReels * Rows;
    // A spin's strip places: one per block cell, then one per plain reel.
    static constexpr int Stops = BlockCells + Reels - BlockReels;

    using Column = std::array<std::int32_t, Rows>;
    // The block cells row by row from the top, reel 0 before reel 1: the order of a spin's first eight strip
    // places and of the held symbols (0: the cell's block is not held).
    using BlockIds = std::array<std::int32_t, BlockCells>;

    static constexpr int CellReel(int cell) { return cell % BlockReels; }
    static constexpr int CellRow(int cell) { return cell / BlockReels; }
    // 0 the upper block, 1 the lower one.
    static constexpr int BlockOfRow(int rowFromTop) { return rowFromTop / BlockRows; }

    // A block reel's column from the top with its copies made: a cell that is not a wild takes the wild of the
    // same place in the other block. Each copy is decided on the landed column, so that a copy is never copied.
    static constexpr Column CopiedWilds(const Column& landed) {
        Column copied = landed;
        for (int row = 0; row < Rows; ++row) {
            const int other = (row + BlockRows) % Rows;
            if (landed[static_cast<std::size_t>(row)] != WildSymbol &&
                landed[static_cast<std::size_t>(other)] == WildSymbol)
                copied[static_cast<std::size_t>(row)] = WildSymbol;
        }
        return copied;
    }

    // In free spins, a reel from FirstBigWildReel on whose column shows a wild becomes wild on every row.
    static constexpr bool GrowsBigWild(const Column& landed) {
        for (const auto id : landed) {
            if (id == WildSymbol) return true;
        }
        return false;
    }

    // The blocks of `shown` (the block cells as the spin that won free spins shows them) held through the free
    // spins: a block whose four cells show at most one id besides the wild keeps them; the other's cells are 0. A
    // block that shows a scatter is not held: it would win free spins again on every free spin, without end.
    static constexpr BlockIds StickyBlocks(const BlockIds& shown) {
        BlockIds held{};
        for (int block = 0; block < 2; ++block) {
            std::int32_t seen = 0;
            bool one = true;
            for (int cell = block * 4; cell < block * 4 + 4; ++cell) {
                const auto id = shown[static_cast<std::size_t>(cell)];
                if (id == WildSymbol) continue;
                if (id == ScatterSymbol || (seen != 0 && id != seen)) one = false;
                seen = id;
            }
            if (!one) continue;
            for (int cell = block * 4; cell < block * 4 + 4; ++cell)
                held[static_cast<std::size_t>(cell)] = shown[static_cast<std::size_t>(cell)];
        }
        return held;
    }
    static constexpr bool Holds(const BlockIds& held, int block) {
        for (int cell = block * 4; cell < block * 4 + 4; ++cell)
            if (held[static_cast<std::size_t>(cell)] <= 0) return false;
        return true;
    }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("JackpotSymbol", JackpotSymbol, SymbolType::Plain),
    };
};

}  // namespace slotdef

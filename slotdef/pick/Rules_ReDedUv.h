#pragma once
// Machine 77, ReDedUv, as both sides count it: five reels of three rows paying 243 ways. The big symbol, the lantern
// 11, stands three rows tall on BigReel's strip (reel 2, stacks of three); a window that shows part of it shows it
// whole (the server fills the reel, the client stops the reel where the strip puts it and slides the symbol the missing
// rows into view: ShiftFor). The closed symbol (15) opens, once the reels stop, into the pay symbol the server draws
// for the spin (FirstOpened to LastOpened); cells beside a partly shown big symbol that would show it show one of those
// too. A wild on BigReel multiplies the ways through it by a multiplier drawn for the spin (WildMultiplierWeights).
//
// The wild 13 (reels 1 to 3) and the wild-scatter 12 (every reel, standing for every pay symbol too) count in any way;
// 3, 4 or 5 scatters anywhere start 8, 10 or 15 free spins, and more scatters in free spins add spins; the free-spin
// strips hold the big symbol on reel 2 and the closed symbol on reels 1 and 4 too (a full big symbol shows at once
// there). A spin, free spins included, can win the jackpot pick game; its prize is paid from the "zidudJackpot" pools
// at the bet that won the pick. Pays are multiples of the bet divided by BaseBet; lumora-rtp prints its return to
// player.

#include <array>
#include <cstdint>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/FeatureRecord.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_ReDedUv {
public:
    static constexpr int Code = 77;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{
        FeaturePath::RetriggerOnLastFreeSpin, FeaturePath::FeatureOnLastFreeSpin,
        FeaturePath::LargestScatterCount,     FeaturePath::TopPoolTier,
        FeaturePath::LowestPoolTier,          FeaturePath::SeriesAtEveryBet};
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{
        .Name = "rededuv", .Command = "zidudJackpot", .Event = "ReDedUvGetJackPot"};
    // Its feature command (FeatureRecord): the jackpot pick (the item's index).
    static constexpr FeatureRecord JackpotSelect{
        .Command = "zidudJackpotSelect", .Message = "ZidudSelectReq", .Fields = {FeatureField::Number(1)}};
    static constexpr int Reels = 5;
    static constexpr int Rows = 3;
    static constexpr int BigReel = 2;
    // The reel whose scatters announce the free spins a free spin adds.
    static constexpr int AddedSpinsReel = 4;
    static constexpr std::int32_t BigSymbol = 11;
    static constexpr std::int32_t ScatterSymbol = 12;
    static constexpr std::int32_t WildSymbol = 13;
    static constexpr std::int32_t ClosedSymbol = 15;
    static constexpr std::int32_t FirstOpened = 1;
    static constexpr std::int32_t LastOpened = 10;
    // A wild on BigReel carries a multiplier the server draws for the spin by these weights (multiplier 1 + the
    // entry's index); a way through it pays that many times, as the win group's " (xN)" shows.
    static constexpr std::array<std::uint32_t, 3> WildMultiplierWeights = {85, 10, 5};
    // No slide: the window does not show a part of the big symbol that it can slide into view.
    static constexpr int NoShift = 99;

    // The rows the big symbol stands out of place when the strip window shows `window` (row 0 the lowest, true
    // where it shows the big symbol) under a full big symbol: positive, it stands that many rows too high and
    // slides down; negative, too low and slides up; NoShift for a pattern that is not a part of one big symbol.
    static constexpr int ShiftFor(const std::array<bool, Rows>& window) {
        const bool w0 = window[0], w1 = window[1], w2 = window[2];
        if (w0 && !w1 && !w2) return -2;
        if (w0 && w1 && !w2) return -1;
        if (w0 && w1 && w2) return 0;
        if (!w0 && w1 && w2) return 1;
        if (!w0 && !w1 && w2) return 2;
        return NoShift;
    }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("BigSymbol", BigSymbol, SymbolType::Plain),
        Restated::Symbol("ScatterSymbol", ScatterSymbol, SymbolType::WildScatter),
        Restated::Symbol("ClosedSymbol", ClosedSymbol, SymbolType::Plain),
        Restated::Symbol("FirstOpened", FirstOpened, SymbolType::Plain),
        Restated::Symbol("LastOpened", LastOpened, SymbolType::Plain),
    };
};

}  // namespace slotdef

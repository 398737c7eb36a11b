#pragma once
// Machine 64, VozudIzArivi, as both sides count it: five reels paying ways on every row shown (243 ways on the base
// game's three rows), the wild 13 on reels 1 to 4, which stands for every pay symbol and fills the jackpot bowl, the
// scatter 12 on every reel, counted anywhere: 3, 4 or 5 start 8, 10 or 15 free spins and pay 2, 5 or 20 times the bet.
// The free spins play on ValueFreeSpin with 3 or 4 rows, on ValueFreeSpinExtra with 5 to 7 rows and on the FreeSpinSet
// of Mode 8 with 8 rows. A spin can win the jackpot pick game; its prize is paid once from the "phoenixJackpot" pools
// at the bet that won it. Pays are multiples of the bet divided by BaseBet; lumora-rtp prints its return to player.
//
// In free spins each feather (15) that lands is collected, and every free spin shows the rows the feathers collected
// before it give (RowsFor: 3 below 3 feathers, one more row for every 3 more, 8 from 15 on); the strips follow the rows
// (StripSetFor). The feathers are counted in free spins only and start again from 0 with every new series, so the base
// game always shows three rows. The mystery symbol (14) shows the theme the server draws one spin ahead, one of the
// plain symbols FirstPlain to LastPlain.

#include <cstdint>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/FeatureRecord.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_VozudIzArivi {
public:
    static constexpr int Code = 64;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{
        FeaturePath::RetriggerOnLastFreeSpin, FeaturePath::FeatureOnLastFreeSpin,
        FeaturePath::LargestScatterCount,     FeaturePath::TopPoolTier,
        FeaturePath::LowestPoolTier,          FeaturePath::SeriesAtEveryBet};
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{
        .Name = "vozudizarivi", .Command = "phoenixJackpot", .Event = "VozudIzAriviGetJackPot"};
    // Its feature command (FeatureRecord): the jackpot pick (the item's index).
    static constexpr FeatureRecord JackpotSelect{
        .Command = "phoenixJackpotSelect",
        .Message = "JackpotSelectReq",
        .Fields = {FeatureField::Number(1)},
        .Logged = FeatureRecord::Log::Own,
        .OwnLine = "VozudIzArivi phoenixJackpotSelect ExtensionRequest params {0}"};
    static constexpr std::int32_t ScatterSymbol = 12;
    static constexpr std::int32_t WildSymbol = 13;
    static constexpr std::int32_t MysterySymbol = 14;
    static constexpr std::int32_t FeatherSymbol = 15;
    static constexpr std::int32_t FirstPlain = 1;
    static constexpr std::int32_t LastPlain = 11;
    // The symbols drawn with their free-spin look ("<id>-2") in free spins.
    static constexpr std::int32_t LastFreeLook = 5;
    static constexpr int Rows = 3;
    static constexpr int Reels = 5;
    static constexpr int MinRows = 3;
    static constexpr int MaxRows = 8;
    // Feathers per grown row.
    static constexpr std::int32_t FeathersPerRow = 3;
    // The slots of the feather meter.
    static constexpr std::int32_t MeterSlots = 15;

    // The rows a free spin shows after `feathers` were collected.
    static constexpr int RowsFor(std::int32_t feathers) {
        if (feathers < FeathersPerRow) return MinRows;
        const std::int32_t rows = MinRows + feathers / FeathersPerRow;
        return rows > MaxRows ? MaxRows : static_cast<int>(rows);
    }

    // The strip set a spin of `rows` rows draws on: 0 the base strips, 1 the free-spin strips (3 or 4 rows), 2 the
    // third strips (5 to 7 rows), 3 the eight-row strips. The room reply lists them in this order (strip_info).
    static constexpr int StripSetFor(bool inFree, int rows) {
        if (!inFree) return 0;
        if (rows >= MaxRows) return 3;
        return rows >= 5 ? 2 : 1;
    }
    static constexpr int StripSets = 4;
    // The FreeSpinSet mode of the definition that holds the eight-row strips.
    static constexpr std::int32_t EightRowMode = 8;

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("MysterySymbol", MysterySymbol, SymbolType::Plain),
        Restated::Symbol("FeatherSymbol", FeatherSymbol, SymbolType::Plain),
        Restated::Symbol("FirstPlain", FirstPlain, SymbolType::Plain),
        Restated::Symbol("LastPlain", LastPlain, SymbolType::Plain),
    };
};

}  // namespace slotdef

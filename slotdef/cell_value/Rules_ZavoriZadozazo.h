#pragma once
// Machine 62, ZavoriZadozazo, as both sides count it: five reels of three rows on 20 pay lines, a wild (12) that
// carries a value and scatters (13: 3, 4 or 5 anywhere start 8, 10 or 15 free spins, also inside free spins). Pays are
// multiples of the line bet (the bet divided by BaseBet), scatter pays multiples of the whole bet; lumora-rtp prints
// its return to player.
//
// The server lists a value for every cell (sticky_list, its cell order: rows from the top, i = reel + 5 x row): on a
// wild, drawn from its reel's table, coins at the base bet (times the bet over the base bet) or Mini (MiniValue), the
// line's mini pool; elsewhere 0. Cells of the fifth reel other than the scatter can carry a mark (fire_indexes), each
// on its own draw. A line of five whose fifth cell is marked collects the values of its wilds on top of its pay (a Mini
// pays the mini pool inside the win), and may win a minor, major or grand pool as well by chance (jackpot_result: type
// from the grand, 0 grand .. 3 mini, index the line's LinePay::index). The pools run from the mini up in the
// "raiderJackpot" answer (0 mini .. 3 grand).
//
// While the reels spin the client draws values and marks for the cells that scroll past from the same tables.

#include <array>
#include <cstdint>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/PoolRecord.h"

namespace slotdef {

class Rules_ZavoriZadozazo {
public:
    static constexpr int Code = 62;
    // The feature paths its tests steer it along (FeaturePathRecord): the top pool alone, the lowest a tier the
    // steering does not reach.
    static constexpr FeaturePathRecord FeaturePaths{FeaturePath::RetriggerOnLastFreeSpin, FeaturePath::JackpotInSeries,
                                                    FeaturePath::LargestScatterCount, FeaturePath::TopPoolTier,
                                                    FeaturePath::SeriesAtEveryBet};
    static constexpr int Reels = 5;
    static constexpr int Rows = 3;
    static constexpr std::int32_t WildId = 12;
    static constexpr std::int32_t ScatterId = 13;
    static constexpr int MarkReel = 4;
    static constexpr int Tiers = 4;
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{.Name = "zavorizadozazo",
                                             .Command = "raiderJackpot",
                                             .Answer = PoolRecord::Message::Machine,
                                             .Event = "ZavoriZadozazoGetJackPot",
                                             .Tiers = Tiers};
    // A wild's value that stands for the line's mini pool.
    static constexpr std::int32_t MiniValue = 3;
    static constexpr std::int32_t MiniType = 3;

    // The server's cell number of reel `reel` at `row` counted from the top.
    static constexpr std::int32_t Cell(int reel, int rowFromTop) { return reel + Reels * rowFromTop; }
    // The reply's tier of a pool (0 mini up) and the pool of a tier (0 grand down).
    static constexpr std::int32_t TierOfPool(std::int32_t pool) { return Tiers - 1 - pool; }
    static constexpr std::int32_t PoolOfTier(std::int32_t tier) { return Tiers - 1 - tier; }

    // A value table: cumulative weights, each entry its value and the running total.
    struct Entry {
        std::int32_t Value;
        std::uint32_t Upto;
    };
    // A wild's value on reels 1 to 3, and on reels 4 and 5 (where Mini is drawn 140 times in 968).
    static constexpr std::array<Entry, 7> WildValuesLeft = {
        {{200, 100}, {300, 198}, {400, 294}, {500, 388}, {600, 480}, {800, 570}, {1000, 658}}};
    static constexpr std::array<Entry, 10> WildValuesRight = {{{200, 100},
                                                               {300, 198},
                                                               {400, 294},
                                                               {500, 388},
                                                               {600, 480},
                                                               {800, 570},
                                                               {1000, 658},
                                                               {1500, 744},
                                                               {2000, 828},
                                                               {MiniValue, 968}}};
    // A scatter's free-spin count, shown in free spins while the reels spin.
    static constexpr std::array<Entry, 3> ScatterCounts = {{{2, 100}, {3, 175}, {5, 225}}};

    // The value a draw of `drawn` (below the table's total) gives.
    template <std::size_t N>
    static constexpr std::int32_t ValueOf(const std::array<Entry, N>& table, std::uint32_t drawn) {
        for (const auto& entry : table) {
            if (drawn < entry.Upto) return entry.Value;
        }
        return table.back().Value;
    }
    template <std::size_t N>
    static constexpr std::uint32_t Total(const std::array<Entry, N>& table) {
        return table.back().Upto;
    }
    static bool RightReel(int reel) { return reel >= 3; }

    // Chance per thousand that a cell of the fifth reel (other than the scatter) is marked; the client draws its
    // marks while spinning at the same chance.
    static constexpr std::uint32_t MarkChancePerMille = 170;
    // Chance per thousand that a collecting line wins a pool beyond its wilds, and the pool it wins: weights of
    // minor, major and grand.
    static constexpr std::uint32_t JackpotChancePerMille = 60;
    static constexpr std::array<std::uint32_t, 3> JackpotWeights = {{850, 125, 25}};

    // The coins a wild's value adds to a collecting line: Mini adds the line's mini pool, any other positive
    // value that many coins per base bet.
    static std::int64_t Collected(std::int32_t value, std::int64_t betMultiplier, std::int64_t mini) {
        if (value == MiniValue) return mini;
        return value > 0 ? static_cast<std::int64_t>(value) * betMultiplier : 0;
    }
};

}  // namespace slotdef

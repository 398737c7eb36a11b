#pragma once
// Machine 86, Davevu: five reels of up to six rows paying ways over the cells they show, the wild (Wild) on reels 2 to
// 5, the scatter (Scatter) on every reel: 3, 4 or 5 anywhere start 8, 10 or 12 free spins. Pays are multiples of the
// bet divided by the definition's BaseBet, per way. Machine 71 (VariantCode) is this machine on a definition and bundle
// of its own.
//
// Heights: each reel shows its bottom `height` rows (3 to 6); the rows above are hidden (no symbol), so a way never
// runs through them and the ways in play are the product of the heights (243 to 7776). In the base game the server
// draws the heights of every spin; in free spins they are the layout of the free-spin type (1 to 6 from the pick,
// layouts 45454 to 66566; SuperType the super free spins on all six rows).
//
// The pick: a trigger deals a board of Tiles hidden tiles, each a type 1 to 6 or a wild (0) that counts for every type.
// The player turns tiles one by one; the first pick that brings a type to Matches ends the pick with that type (a wild
// that completes several at once gives the one with the fewest ways). Every SuperLimit-th trigger skips the pick and
// plays super free spins (SuperType), at the average bet of the triggers it counted.
//
// The jackpot symbol: FirstPoolCount to LastPoolCount of them on the cells a result shows (more count as the last) win
// the pool of their count from the PoolCommand pools, in the base game and in free spins alike. The mystery symbol
// (Mystery) shows, and pays as, the symbol the server announced one spin ahead.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/FeatureRecord.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Davevu {
public:
    static constexpr int Code = 86;
    // The feature paths its tests steer it along (FeaturePathRecord): the lowest pool alone, its top pools a step
    // beyond the nearest any one changed draw reaches (71 the same).
    static constexpr FeaturePathRecord FeaturePaths{FeaturePath::RetriggerOnLastFreeSpin, FeaturePath::JackpotInSeries,
                                                    FeaturePath::LargestScatterCount, FeaturePath::LowestPoolTier,
                                                    FeaturePath::SeriesAtEveryBet};
    // The same machine on a definition and bundle of its own.
    static constexpr int VariantCode = 71;
    static constexpr int Reels = 5;
    static constexpr int Rows = 6;
    static constexpr int MinHeight = 3;
    static constexpr std::int32_t Scatter = 12;
    static constexpr std::int32_t Wild = 13;
    static constexpr std::int32_t Mystery = 14;
    static constexpr std::int32_t JackpotSymbol = 15;
    static constexpr std::int32_t Types = 6;
    static constexpr std::int32_t SuperType = 7;
    static constexpr std::int32_t SuperLimit = 10;
    static constexpr std::int32_t Tiles = 12;
    static constexpr std::int32_t Matches = 3;
    static constexpr std::int32_t WildTile = 0;
    static constexpr const char* PickCommand = "davevuFeature";
    // Its feature command (FeatureRecord): the tile the player turns.
    static constexpr FeatureRecord FreespinSelect{.Command = PickCommand,
                                                  .Message = "CommonInteger",
                                                  .Fields = {FeatureField::Number(1)},
                                                  .Logged = FeatureRecord::Log::Own,
                                                  .OwnLine = "Davevu davevuFeature ExtensionRequest params {0}"};
    static constexpr const char* PoolCommand = "davevuJackpot";
    static constexpr std::int32_t Pools = 5;
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{.Name = "davevu",
                                             .Command = PoolCommand,
                                             .Body = PoolRecord::Request::Nothing,
                                             .Answer = PoolRecord::Message::Diamond,
                                             .BaseList = true,
                                             .Event = "DavevuGetJackpot",
                                             .Tiers = Pools};
    static constexpr std::int32_t FirstPoolCount = 5;
    static constexpr std::int32_t LastPoolCount = FirstPoolCount + Pools - 1;
    // From this many jackpot symbols landed the reels still to stop are held with the anticipation.
    static constexpr std::int32_t AnticipationJackpots = 4;

    // The pool (0 for FirstPoolCount symbols up) that `symbols` jackpot symbols win; -1 below FirstPoolCount.
    static constexpr std::int32_t PoolOf(std::int32_t symbols) {
        if (symbols < FirstPoolCount) return -1;
        return symbols > LastPoolCount ? Pools - 1 : symbols - FirstPoolCount;
    }
    // Whether a jackpot symbol that lands on reel `reel` (0 the first) shows its landing, with `counted` of them on
    // the reels up to and including it: on the first two reels always, on the third from two, on the fourth from
    // four, never on the last.
    static constexpr bool JackpotLands(int reel, std::int32_t counted) {
        switch (reel) {
        case 0:
        case 1: return true;
        case 2: return counted >= 2;
        case 3: return counted >= 4;
        default: return false;
        }
    }

    using Heights = std::array<std::int32_t, Reels>;

    // Layouts of types 1 to 7 (digit r the height of reel r) and the ways they show.
    static constexpr std::array<std::string_view, SuperType> Layouts = {"45454", "54545", "55455", "64646",
                                                                        "56665", "66566", "66666"};
    static constexpr std::array<std::string_view, SuperType> WaysTexts = {"1600", "2000", "2500", "3456",
                                                                          "5400", "6480", "7776"};

    // The heights a layout string gives; none (empty) for one that is not five digits of 1 to Rows.
    static std::vector<std::int32_t> HeightsOf(std::string_view layout) {
        std::vector<std::int32_t> heights;
        if (layout.size() != static_cast<std::size_t>(Reels)) return heights;
        for (const char c : layout) {
            if (c < '1' || c > '0' + Rows) return {};
            heights.push_back(c - '0');
        }
        return heights;
    }
    // The heights of free-spin type `type` (1 to 7); none for another.
    static std::vector<std::int32_t> HeightsOfType(std::int32_t type) {
        if (type < 1 || type > SuperType) return {};
        return HeightsOf(Layouts[static_cast<std::size_t>(type - 1)]);
    }
    static std::int64_t WaysOf(const std::vector<std::int32_t>& heights) {
        std::int64_t ways = heights.empty() ? 0 : 1;
        for (const auto h : heights) ways *= h;
        return ways;
    }

    // Whether a reel of `height` shows its row `rowFromTop` (0 the top row of Rows).
    static constexpr bool Shows(std::int32_t height, int rowFromTop) { return rowFromTop >= Rows - height; }

    // Weights of the base game's heights 3, 4, 5 and 6, drawn for every reel of every spin.
    static constexpr std::array<std::uint32_t, Rows - MinHeight + 1> HeightWeights = {{20, 35, 30, 15}};

    // The winner of a pick whose tiles are `board` after the picks `picks` (tile indexes, in order): the type the
    // first completing pick completed, or 0 while no type has Matches. Indexes outside the board count nothing.
    static std::int32_t PickWinner(const std::vector<std::int32_t>& board, const std::vector<std::int32_t>& picks) {
        std::array<std::int32_t, Types> counts{};
        for (const auto index : picks) {
            if (index < 0 || static_cast<std::size_t>(index) >= board.size()) continue;
            const auto tile = board[static_cast<std::size_t>(index)];
            if (tile == WildTile) {
                for (auto& count : counts) ++count;
            } else if (tile >= 1 && tile <= Types) {
                ++counts[static_cast<std::size_t>(tile - 1)];
            }
            if (tile >= 1 && tile <= Types && counts[static_cast<std::size_t>(tile - 1)] >= Matches) return tile;
            for (std::int32_t type = 1; type <= Types; ++type)
                if (counts[static_cast<std::size_t>(type - 1)] >= Matches) return type;
        }
        return 0;
    }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("Mystery", Mystery, SymbolType::Plain),
        Restated::Symbol("JackpotSymbol", JackpotSymbol, SymbolType::Plain),
    };
};

}  // namespace slotdef

#pragma once
// Machine 80, Ravivezo: six reels of three rows paying 729 ways. Reel 0 is the big reel, whose big wild 15 stands
// three cells tall on its strips. The wild 13 stands on reels 2 to 5, the scatter 14 on every reel (reel 2 stacks
// two, shown as one tall scatter): 3, 4, 5 or 6 start 8, 10, 12 or 15 free spins. Pays are multiples of the bet
// divided by the definition's BaseBet. Reel 1 shows no wild at all: every way then runs through one symbol of reel
// 1, so that no way of wilds alone pays for several symbols at once under one way index.
//
// The big wild: a window whose reel 0 shows wild on all three cells (the big wild 15, or the wild 13) makes the
// big-wild feature, which lays sticky wilds 15 onto cells of reels 2 to 5 for that spin, before the window is
// evaluated, so that they pay as wilds (a count drawn from StickyCountWeights, the cells uniformly among those
// that show no scatter).
//
// Coin values: the pay symbols 1 to 6 can carry a value, a multiple of the spin's bet, drawn per cell from the
// tables below: on reel 5 only in the base game, on reels 1 to 5 in free spins, never on reel 0. On reel 5 the
// values 3, 2 and 1 are the minor, major and grand jackpots, the pools of "lightningJackpot"; on reels 1 to 4 they
// are plain multiples. A value is paid (its multiple of the bet, or its pool) when its cell lies on a way win of its
// own symbol.
//
// Super free spins: every tenth series won in the base game is a super series, played at the average bet of its
// ten triggers, in which every pay symbol of reels 1 to 4 carries a value.

#include <array>
#include <cstdint>
#include <optional>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Ravivezo {
public:
    static constexpr int Code = 80;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{
        FeaturePath::RetriggerOnLastFreeSpin, FeaturePath::JackpotInSeries,
        FeaturePath::LargestScatterCount,     FeaturePath::TopPoolTier,
        FeaturePath::LowestPoolTier,          FeaturePath::SeriesAtEveryBet};
    static constexpr int Reels = 6;
    static constexpr int Rows = 3;
    static constexpr int BigReel = 0;
    static constexpr int JackpotReel = 5;
    static constexpr std::int32_t Wild = 13;
    static constexpr std::int32_t Scatter = 14;
    static constexpr std::int32_t BigWild = 15;
    static constexpr std::int32_t FirstPay = 1;
    static constexpr std::int32_t LastPay = 6;
    // Wild cells on reel 0 that make the big-wild feature.
    static constexpr int BigWildCells = 3;
    // The first reel the sticky wilds land on (reel 1 shows no wild).
    static constexpr int FirstStickyReel = 2;
    // Triggers of free spins that make the next ones super free spins.
    static constexpr int SuperFreeSpinTriggers = 10;
    // The pools, smallest first: minor, major, grand ("lightningJackpot").
    static constexpr int Tiers = 3;
    static constexpr const char* PoolCommand = "lightningJackpot";
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{.Name = "ravivezo",
                                             .Command = PoolCommand,
                                             .Body = PoolRecord::Request::Nothing,
                                             .Answer = PoolRecord::Message::Machine,
                                             .Event = "Ravivezo_GetJackPot",
                                             .Tiers = Tiers};
    static constexpr std::array<const char*, Tiers> TierNames = {{"minor", "major", "grand"}};

    static constexpr int Values = 11;
    using Weights = std::array<std::uint32_t, Values>;
    // Reels 1 to 4: the values and their weights per pay symbol (0 is no value).
    static constexpr std::array<std::int32_t, Values> InnerValues = {{0, 3, 4, 5, 6, 8, 10, 12, 15, 20, 30}};
    static constexpr std::array<Weights, 6> InnerWeights = {{
        {{1500, 0, 0, 0, 0, 0, 100, 80, 60, 40, 20}},
        {{1500, 0, 0, 0, 0, 100, 80, 60, 40, 20, 0}},
        {{1500, 0, 0, 0, 100, 80, 60, 40, 20, 0, 0}},
        {{1500, 0, 0, 100, 80, 60, 40, 20, 0, 0, 0}},
        {{1500, 0, 100, 80, 60, 40, 20, 0, 0, 0, 0}},
        {{1500, 100, 80, 60, 40, 20, 0, 0, 0, 0, 0}},
    }};
    // Reel 5: the values and their weights per pay symbol; the last three are the minor, major and grand codes.
    static constexpr std::array<std::int32_t, Values> OuterValues = {{8, 10, 12, 15, 20, 25, 30, 40, 3, 2, 1}};
    static constexpr std::array<Weights, 6> OuterWeights = {{
        {{0, 0, 0, 0, 0, 0, 100, 100, 0, 0, 4}},
        {{0, 0, 0, 0, 100, 100, 0, 0, 0, 13, 0}},
        {{0, 0, 0, 100, 100, 0, 0, 0, 40, 0, 0}},
        {{0, 0, 100, 100, 0, 0, 0, 0, 0, 0, 0}},
        {{0, 100, 100, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{100, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    }};
    // Each row's whole weight, for the draws (a super free spin's leaves out the row's first value).
    static constexpr auto TotalsOf = [](const std::array<Weights, 6>& rows) {
        std::array<std::uint32_t, 6> totals{};
        for (std::size_t row = 0; row < rows.size(); ++row)
            for (const std::uint32_t weight : rows[row]) totals[row] += weight;
        return totals;
    };
    static constexpr std::array<std::uint32_t, 6> InnerTotals = TotalsOf(InnerWeights);
    static constexpr std::array<std::uint32_t, 6> OuterTotals = TotalsOf(OuterWeights);
    // The sticky wilds of a big-wild spin: weight of 1, 2, ... 5 cells.
    static constexpr std::array<std::uint32_t, 5> StickyCountWeights = {{30, 30, 20, 12, 8}};

    static constexpr bool IsPay(std::int32_t id) { return id >= FirstPay && id <= LastPay; }
    static constexpr bool IsWildCell(std::int32_t id) { return id == Wild || id == BigWild; }
    // Whether a cell of `reel` may carry a value, in free spins or not.
    static constexpr bool CarriesValues(int reel, bool inFree) {
        return reel == JackpotReel || (inFree && reel > BigReel && reel < Reels);
    }

    // The pool (0 minor .. 2 grand) a value on `reel` names; none for a plain multiple.
    static constexpr std::optional<int> PoolOfValue(int reel, std::int32_t value) {
        if (reel != JackpotReel || value < 1 || value > Tiers) return std::nullopt;
        return Tiers - value;
    }

    // The values a cell of `reel` draws from, and the weights pay symbol `id` draws them by there (a reel
    // without values: reel 1's table).
    static constexpr const std::array<std::int32_t, Values>& ValuesOf(int reel) {
        return reel == JackpotReel ? OuterValues : InnerValues;
    }
    static constexpr Weights ValueWeights(int reel, std::int32_t id, bool superFree) {
        if (!IsPay(id)) return {};
        Weights weights = (reel == JackpotReel ? OuterWeights : InnerWeights)[static_cast<std::size_t>(id - FirstPay)];
        if (superFree) weights[0] = 0;
        return weights;
    }

    // A value for pay symbol `id` on `reel`, drawn with `below(n)` (uniform in [0, n)); super free spins never
    // draw the first value. 0 for a symbol or reel without values.
    template <typename Below>
    static std::int32_t DrawValue(int reel, std::int32_t id, bool superFree, Below below) {
        if (!IsPay(id) || reel <= BigReel || reel >= Reels) return 0;
        // The table's row read in place (ValueWeights without its copy): super free spins skip its first value.
        const auto row = static_cast<std::size_t>(id - FirstPay);
        const Weights& weights = (reel == JackpotReel ? OuterWeights : InnerWeights)[row];
        const auto& values = ValuesOf(reel);
        const std::size_t first = superFree ? 1 : 0;
        const std::uint32_t total =
            (reel == JackpotReel ? OuterTotals : InnerTotals)[row] - (superFree ? weights[0] : 0);
        if (total == 0) return 0;
        std::uint32_t r = below(total);
        for (std::size_t i = first; i < weights.size(); ++i) {
            if (r < weights[i]) return values[i];
            r -= weights[i];
        }
        return 0;
    }

    // The fewest reels a way win runs over.
    static constexpr int ShortestWay = 3;

    // The reels from reel 0 on that each show `symbol` or a wild, in a window whose cell (reel, row) `at` gives.
    template <typename At>
    static int RunOf(At at, std::int32_t symbol) {
        int run = 0;
        for (; run < Reels; ++run) {
            bool holds = false;
            for (int row = 0; row < Rows && !holds; ++row) {
                const std::int32_t id = at(run, row);
                holds = id == symbol || IsWildCell(id);
            }
            if (!holds) break;
        }
        return run;
    }
    // Whether the value of the pay symbol at (reel, row) is paid: its cell lies on a way win of its symbol.
    template <typename At>
    static bool ValuePaid(At at, int reel, int row) {
        const std::int32_t id = at(reel, row);
        if (!IsPay(id)) return false;
        const int run = RunOf(at, id);
        return run > reel && run >= ShortestWay;
    }

    // Wild cells of reel 0 in a window whose cell (reel, row) `at` gives.
    template <typename At>
    static int BigReelWilds(At at) {
        int count = 0;
        for (int row = 0; row < Rows; ++row) count += IsWildCell(at(BigReel, row)) ? 1 : 0;
        return count;
    }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("BigWild", BigWild, SymbolType::Wild),
        Restated::Symbol("FirstPay", FirstPay, SymbolType::Plain),
        Restated::Symbol("LastPay", LastPay, SymbolType::Plain),
    };
};

}  // namespace slotdef

#pragma once
// Machine 19, Zuvidararurudoz, as both sides count it (and machine 55, VariantCode, the same machine on a definition
// and bundle of its own, under a name of its own, which the broadcasts name 55): five reels of three rows paying 243
// ways, the wild 12 on reels 1 to 4, which stands for every pay symbol, and the scatter 13 on every reel; counted from
// reel 0 on, wilds and scatters together, 3, 4 or 5 start 8, 10 or 12 free spins and pay 1, 2 or 5 times the bet. A
// bowl fills with the wilds landing on every reel but the last. A spin can win the jackpot pick game; its prize is paid
// from the "blessingJackpot" pools. Pays are multiples of the bet divided by BaseBet; lumora-rtp prints its return to
// player.
//
// In free spins a cell of a plain symbol (6 to 11) may carry a mark of a pay symbol (1 to 5): the cell also pays as its
// mark. For a ways win of a symbol the reels are walked from reel 0 while a reel holds the symbol, a wild or a mark of
// the symbol; the server lists every way through those cells, and a mark taking part turns into StackedPerMark symbols
// of its kind above its reel, so that the reel counts its own matching cells and two for each such mark: the ways the
// win is shown and paid with. The scatter tally counts the wilds with the scatters, from reel 0 on, up to the first
// reel that holds neither.

#include <cstdint>
#include <vector>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/FeatureRecord.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/Restated.h"
#include "slotdef/Window.h"

namespace slotdef {

class Rules_Zuvidararurudoz {
public:
    static constexpr int Code = 19;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{
        FeaturePath::RetriggerOnLastFreeSpin, FeaturePath::FeatureOnLastFreeSpin,
        FeaturePath::LargestScatterCount,     FeaturePath::TopPoolTier,
        FeaturePath::LowestPoolTier,          FeaturePath::SeriesAtEveryBet};
    // The same machine on a definition and bundle of its own.
    static constexpr int VariantCode = 55;
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{
        .Name = "zuvidararurudoz", .Command = "blessingJackpot", .Event = "ZuvidararurudozGetJackPot"};
    // Its feature command (FeatureRecord): the jackpot pick (the item's index).
    static constexpr FeatureRecord JackpotSelect{.Command = "blessingJackpotSelect",
                                                 .Message = "JackpotSelectReq",
                                                 .Fields = {FeatureField::Number(1)},
                                                 .Logged = FeatureRecord::Log::WithParams};
    static constexpr std::int32_t FirstMark = 1;
    static constexpr std::int32_t LastMark = 5;
    static constexpr std::int32_t FirstMarked = 6;
    static constexpr std::int32_t LastMarked = 11;
    static constexpr int StackedPerMark = 2;

    // A mark: the cell (reel + reels x row from the top) and the symbol it stands for.
    struct Mark {
        std::int32_t Cell = 0;
        std::int32_t Id = 0;
    };

    static constexpr bool IsMarkId(std::int32_t id) { return id >= FirstMark && id <= LastMark; }
    static constexpr bool CarriesMark(std::int32_t id) { return id >= FirstMarked && id <= LastMarked; }

    // The run of `symbol` over a window with marks: per reel of the run its matching rows (bit k = row k from the
    // top) and how many of them are marks only; the ways listed (one matching row per reel) and the ways shown.
    struct Run {
        int Count = 0;
        std::int64_t ListedWays = 0;
        std::int64_t ShownWays = 0;
        std::vector<std::uint8_t> Rows;
        std::vector<int> Marks;
    };
    template <class IsWild>
    static Run RunOf(const Window& window, const std::vector<Mark>& marks, std::int32_t symbol, IsWild isWild) {
        Run run;
        run.ListedWays = run.ShownWays = 1;
        for (int reel = 0; reel < window.Reels; ++reel) {
            std::uint8_t rows = 0;
            int own = 0, marked = 0;
            for (int row = 0; row < window.Rows && row < 8; ++row) {
                const std::int32_t id = window.At(reel, row);
                if (id == symbol || isWild(id)) {
                    rows |= static_cast<std::uint8_t>(1u << row);
                    ++own;
                } else if (MarkOf(marks, reel + window.Reels * row) == symbol) {
                    rows |= static_cast<std::uint8_t>(1u << row);
                    ++marked;
                }
            }
            if (rows == 0) break;
            run.Rows.push_back(rows);
            run.Marks.push_back(marked);
            run.ListedWays *= own + marked;
            run.ShownWays *= own + StackedPerMark * marked;
            ++run.Count;
        }
        if (run.Count == 0) run.ListedWays = run.ShownWays = 0;
        return run;
    }

    // The mark on a cell (the last one listed for it), 0 for none.
    static std::int32_t MarkOf(const std::vector<Mark>& marks, std::int32_t cell) {
        std::int32_t id = 0;
        for (const Mark& mark : marks) {
            if (mark.Cell == cell) id = mark.Id;
        }
        return id;
    }

    // The scatter tally; `counts(id)` tells a cell that counts (a wild or a scatter).
    template <class Counts>
    static int ScatterTally(const Window& window, Counts counts) {
        int tally = 0;
        for (int reel = 0; reel < window.Reels; ++reel) {
            int onReel = 0;
            for (int row = 0; row < window.Rows; ++row) {
                if (counts(window.At(reel, row))) ++onReel;
            }
            if (onReel == 0) break;
            tally += onReel;
        }
        return tally;
    }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("FirstMark", FirstMark, SymbolType::Plain),
        Restated::Symbol("LastMark", LastMark, SymbolType::Plain),
        Restated::Symbol("FirstMarked", FirstMarked, SymbolType::Plain),
        Restated::Symbol("LastMarked", LastMarked, SymbolType::Plain),
    };
};

}  // namespace slotdef

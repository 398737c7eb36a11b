#pragma once
// What one window pays on a machine: pay lines or ways (AllLine), wilds, scatters (anywhere, or left to right from
// the first reel), gift symbols, and the free spins and re-spins its rules award. Every pay is in bet-multiplier
// units (MachineDefinition) but the scatter pay, which is a multiple of the whole bet; an anywhere pay's row is a
// multiple of the whole bet too (as the client's anywhere tip shows it), listed in units. Pure and allocation-free
// once the Evaluation's lists have grown; one evaluator may serve many threads.
//
// Lines: the paying symbol is the first one along the line that is not a wild (type 1 or 12); the run is that
// symbol or wilds from reel 0 on. A leading run of wilds pays as the first wild's own pay rows when that is more.
// A scatter (type 2) never substitutes and pays no line; gift symbols pay as gifts only. Scatters and anywhere
// symbols pay the row their count takes as the screen's tip reads it (slotdef::PayRowOf: a count beyond the rows
// takes the largest row); lines, ways and gifts pay the row of their exact count.
// Ways: every non-wild payable symbol whose run (the symbol or a wild on each reel from reel 0) is long enough to
// pay, once per combination of one matching row per reel of the run. A ways machine has at most 64 such symbols
// (MaxWaySymbols; a definition with more is refused with a DefinitionError).
// A machine's own symbol pays (SymbolPays) change which symbol a cell pays and runs as, how many scatters a
// scatter cell counts as, and pay some symbols by their cells anywhere instead.
// Each evaluator reads the window of its own definition's grid (EvaluationWindow), whatever its reels and rows
// within the definition's limits: a machine that plays several grids has an evaluator for each.

#include <array>
#include <cstdint>
#include <vector>

#include "tools/gameserver/maths/engine/Grid.h"
#include "tools/gameserver/maths/engine/MachineDefinition.h"
#include "tools/gameserver/maths/engine/SymbolPays.h"

namespace slotmaths {

class Evaluation {
public:
    struct LineWin {
        std::int32_t Symbol = 0;
        int Count = 0;
        std::int32_t Pay = 0;   // units
        std::int32_t Line = 0;  // 0-based pay line
    };
    struct WayWin {
        std::int32_t Symbol = 0;
        int Count = 0;
        std::int64_t Ways = 0;
        std::int32_t Pay = 0;  // units per way
        // Per reel of the run, its first Count entries: the matching rows (bit k = row k from the top). The
        // entries beyond the run are not set (not read either): a spin builds a win per paying symbol, and
        // clearing room for the widest window's reels each time would cost more than the rest of the win.
        std::uint16_t Rows[DefinitionLimits::MaxReels];

        WayWin() {}
    };

    // A symbol paid by its cells anywhere on the window (SymbolPays::Anywhere).
    struct AnywhereWin {
        std::int32_t Symbol = 0;
        int Count = 0;
        std::int32_t Pay = 0;  // units: the pay row's times the whole bet, in units
    };

    std::vector<LineWin> Lines;
    std::vector<WayWin> Ways;
    std::vector<AnywhereWin> Anywhere;
    int ScatterCount = 0;
    std::int64_t ScatterPay = 0;  // times the whole bet, not in units
    std::int64_t GiftPay = 0;
    int FreeSpins = 0;
    int ReSpins = 0;
    std::int64_t Total = 0;  // every pay above but the scatter pay, units

    void Clear();
};

// The window one evaluator reads, sized once by its definition's grid: the reels, the rows of the tallest reel or
// of the lowest pay line, and the 64-bit words a set of a bit per cell takes (1 for up to 64 cells, then 2, 4 or
// 10 as the cells grow to DefinitionLimits::MaxCells).
struct EvaluationWindow {
    int Reels = 0;
    int Rows = 0;
    int Cells = 0;  // Reels * Rows
    int Words = 1;

    EvaluationWindow() = default;
    EvaluationWindow(int reels, int rows);
};

class SlotEvaluator {
public:
    explicit SlotEvaluator(const MachineDefinition& definition, SymbolPays pays = {});

    const SymbolPays& Pays() const { return pays_; }
    const EvaluationWindow& Window() const { return window_; }

    // inFreeSpins picks the scatter minimum of free spins (FreeSpinMinCount).
    void Evaluate(const Grid& grid, bool inFreeSpins, Evaluation& out) const {
        if (grid.Cells.size() < static_cast<std::size_t>(window_.Cells)) [[unlikely]] {
            EvaluateSmall(grid, inFreeSpins, out);
        } else {
            (this->*evaluate_)(grid, inFreeSpins, out);
        }
    }

private:
    // Evaluate on a window of at least the window's cells, its cell sets of type Cells (a 64-bit word for a
    // window of up to 64 cells, else as many words as window_.Words).
    template <class Cells>
    void EvaluateOn(const Grid& grid, bool inFreeSpins, Evaluation& out) const;
    // Evaluate on a window made by hand with fewer rows than the definition's reels or lines reach; their cells
    // read as 0.
    void EvaluateSmall(const Grid& grid, bool inFreeSpins, Evaluation& out) const;

    // What the evaluator needs of a symbol id, looked up once per cell (ids outside the definition, and cells
    // without a symbol, have the empty entry).
    struct Kind {
        const std::int32_t* LinePay = nullptr;  // pay row as a line or way symbol; the zero row for others
        const std::int32_t* OwnPay = nullptr;   // the symbol's own pay row; the zero row when undefined
        bool Wild = false;                      // type 1 or 12
        bool Scatter = false;                   // counted as a scatter (type 2 or 12)
        bool Pays = false;                      // can pay a line (not a scatter, a gift or an anywhere symbol)
        bool PaysOne = false;                   // pays a line of one symbol
    };
    // The table entry of an id: its own, or the last one for every id outside the definition's range.
    static std::size_t Slot(std::int32_t id) {
        return static_cast<std::uint32_t>(id) <= PlayBounds::MaxSymbolId ? static_cast<std::size_t>(id)
                                                                         : PlayBounds::MaxSymbolId + 1;
    }
    const Kind& KindOf(std::int32_t id) const { return kinds_[Slot(id)]; }

    // The cells of a window of up to 64 cells as one word, a bit per cell (cell n is bit n).
    using CellBits = std::uint64_t;
    // The reels (bit k = reel k) of some cells of one line. A line has one cell on each reel, so that the
    // window's rows shifted onto each other (one multiplication: no two of them meet in a bit) hold the reels
    // in the last row's bits; the run from reel 0 is then the count of low ones, found without a branch per reel.
    std::uint64_t ReelsOf(CellBits lineCells) const { return ((lineCells * rowsFolded_) >> foldShift_) & reelBits_; }
    // The run from reel 0 along a line (its cells, and on a window of up to 64 cells its cells as bits) over the
    // cells of `a` or `b`.
    template <class Cells>
    int RunOf(const std::uint16_t* line, CellBits lineBits, int reels, const Cells& a, const Cells& b) const;

    // The symbol a cell pays and runs as (SymbolPays); ids outside the definition's range stay as they are.
    std::int32_t PaysAs(std::int32_t id) const {
        return static_cast<std::uint32_t>(id) <= PlayBounds::MaxSymbolId ? pays_.PaysAs[static_cast<std::size_t>(id)]
                                                                         : id;
    }

    // The cells of each id among the first `cells` (by Slot): set for the ids there, the others left as they are.
    template <class Cells>
    static void SymbolCells(const std::int32_t* ids, int cells, Cells* of);
    // ids: the window as its cells run; of: their cells by symbol (SymbolCells).
    template <class Cells>
    void PayLines(const std::int32_t* ids, const Cells* of, int reels, int rows, Cells wilds,
                  Evaluation& out) const;
    // Ways pays, and the scatter cells among the first `cells` into `scatters` (empty when called).
    template <class Cells>
    void PayWays(const Grid& grid, int cells, Cells& scatters, Evaluation& out) const;
    template <class Cells>
    void Scatters(const Grid& grid, Cells scatters, bool inFreeSpins, Evaluation& out) const;
    void Gifts(const Grid& grid, Evaluation& out) const;
    void ReSpins(const Grid& grid, Evaluation& out) const;
    void PayAnywhere(const Grid& grid, Evaluation& out) const;

    const MachineDefinition& d_;
    SymbolPays pays_;
    EvaluationWindow window_;
    // EvaluateOn with the cell sets of window_.
    void (SlotEvaluator::*evaluate_)(const Grid&, bool, Evaluation&) const = nullptr;
    // The units of one whole bet: the bet multiplier's divisor.
    std::int32_t unitsPerBet_ = 1;
    // Some symbol pays as another one, so lines read the window through PaysAs.
    bool paysAsOther_ = false;
    // Symbols that can pay a way (not wilds, scatters, gifts, anywhere symbols or symbols that pay as another),
    // in definition order.
    std::vector<const MachineDefinition::Symbol*> waySymbols_;
    // The way symbols a ways machine may have: a bit each in a word.
    static constexpr std::size_t MaxWaySymbols = 64;
    // What a cell is to ways, by id (Slot): the bits of the way symbols it matches (bit k: waySymbols_[k]; every
    // one for a wild), and whether it is a wild and counts as a scatter.
    struct WayCell {
        std::uint64_t Bit = 0;
        bool Wild = false;
        bool Scatter = false;
    };
    std::vector<WayCell> wayCells_;
    // Every way symbol's bit, and per count of reels from 0 the bits of those that pay it.
    std::uint64_t allWays_ = 0;
    std::vector<std::uint64_t> waysPayingAt_;
    // By id, and one more entry for every id the definition lacks.
    std::vector<Kind> kinds_;
    // The ids that are wild (Kind::Wild), and those counted as scatters (Kind::Scatter).
    std::vector<std::int32_t> wildIds_, scatterIds_;
    // The pay row of everything that pays nothing.
    static constexpr std::array<std::int32_t, DefinitionLimits::MaxReels + 1> ZeroPay{};
    // Per pay line, its cell on each reel (reel + reels * row).
    std::vector<std::uint16_t> lineCells_;
    // On a window of up to 64 cells: per pay line, its cells as bits.
    std::vector<CellBits> lineMasks_;
    // Rows the lines reach down to, and ReelsOf's factor (a bit at the start of each of them), shift and mask.
    int lineRows_ = 0;
    CellBits rowsFolded_ = 0;
    int foldShift_ = 0;
    std::uint64_t reelBits_ = 0;
    // The distinct pairs of cells the lines start with on the first two reels, and each line's pair: a line whose
    // pair neither matches nor holds a wild has a run of one, so that most lines are settled by their pair.
    std::vector<std::array<std::uint16_t, 2>> linePairs_;
    // Per pair, then per cell of the first reel: the lines that start with it, lineWords_ words of a bit per line.
    std::vector<std::uint64_t> linesOfPair_;
    std::vector<std::uint64_t> linesOfFirst_;
    std::size_t lineWords_ = 0;
    // On a window of up to 64 cells: per reel, its cells within the reel's rows.
    std::vector<CellBits> reelCells_;
    const MachineDefinition::Symbol* scatter_ = nullptr;
    // The rules that award re-spins (of a type other than the scatters'), in definition order.
    std::vector<MachineDefinition::Rule> reSpinRules_;
};

}  // namespace slotmaths

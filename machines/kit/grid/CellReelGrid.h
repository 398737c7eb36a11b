#pragma once
// A grid whose every cell is a small reel of its own: each cell scrolls its own column of symbol objects inside
// the mask of its row, fed from the strip of its reel, with a pool (bank) of parked objects per cell. The reels
// stop from left to right as the base pipeline stops reels, but the stop is tracked per row: a cell takes its
// result object when its reel's stop begins, sinks to the overshoot (-ReelStopDownYRateSet) and settles back to
// its rest only after the cell to its left in the same row has overshot. Per row, RollbackIndex is the last reel
// whose cell there has overshot and CompletedIndex the last whose cell has settled (-1 for none): a reel is
// stopped when every row's rollback index has reached it, landed when every completed index has.
//
// The machine owns the grid and calls it from its reel steps (build, SpinUpdate, the stop); the grid reads the
// machine's strips, tuning, speeds and stop indexes, and writes its result cells (CurReelSymbolResultListDic,
// row 0 the lowest). What a fed or landed cell shows beyond its strip or result symbol is the machine's (Feed).
// Cell positions are local to their row mask: every cell of reel x rests at (ReelData.X, 0). Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/objects/Transform.h"
#include "slots/engine/SlotMachineController.h"

class SymbolController;
class SymbolData;

class CellReelGrid {
public:
    using CellList = SlotMachineController::CellList;

    // What the machine decides about its cells.
    class Feed {
    public:
        virtual ~Feed() = default;
        // The symbol a fed cell of (reel, row) shows for the strip entry `entry` (`checkLastIndex`: the build's
        // fill, which may show other symbols than the running reels).
        virtual std::shared_ptr<SymbolData> CellSymbol(std::int32_t reel, std::int32_t row,
                                                       const std::shared_ptr<SymbolData>& entry,
                                                       bool checkLastIndex) = 0;
        // A fed cell has been bound to its symbol (chips drawn on it, their labels).
        virtual void CellFed(SymbolController& cell, std::int32_t reel, std::int32_t row) = 0;
        // A result cell has been bound to its result symbol.
        virtual void CellLanded(SymbolController& cell, std::int32_t reel, std::int32_t row) = 0;
        // Whether a result symbol is drawn above its row's neighbours.
        virtual bool DrawnOnTop(const SymbolData& symbol) const = 0;
        // Whether the cell holds a chip that stays through the spin: a held cell neither moves nor lands, and its
        // row's stop indexes step over it (none are held unless the machine says so).
        virtual bool Held(std::int32_t /*reel*/, std::int32_t /*row*/) const { return false; }
    };
    using HeldTest = std::function<bool(std::int32_t reel, std::int32_t row)>;

    CellReelGrid(ReelGrid& grid, Feed& feed) : grid_(grid), feed_(feed) {}

    std::int32_t Reels() const { return reels_; }
    // The width a made row mask clips to: the grid's reels, each as wide as the reels stand apart.
    float RowWidth() const;
    std::int32_t Rows() const { return rows_; }

    // The row masks: the machine's scene sets them (one per row, bottom row first); Build makes the missing
    // ones under `area`, row y at (0, ReelData.Y + y x SymbolHeight), each clipping to one cell's height over the
    // grid's reels (RowWidth).
    std::vector<engine::Ref<engine::Transform>> ReelsMasks;
    // Per reel, per row: the rest position, the objects in play (lowest first) and the bank.
    std::vector<std::vector<engine::Vector2>> CellPositionBak;
    std::vector<std::vector<CellList>> CellReelSymbolController, CellReelSymbolController_Bak;
    // Per row: the last reel whose cell there has overshot its stop, and the last that has settled.
    std::vector<std::int32_t> CellReelStopRollbackIndex, CellReelStopCompletedIndex;

    // Builds `reels` x `rows` cells (every cell's objects filled from a random place of its strip, the build's
    // fill) and takes the first object of each cell as its result cell.
    void Build(std::int32_t reels, std::int32_t rows, engine::Transform* area);
    bool Built() const { return reels_ > 0 && rows_ > 0; }

    // ---- cell objects
    SymbolController* InitialSymbolObject(engine::Transform* parentTransform, bool worldPositionStays);
    void InitialReelSymbols_Cell(std::int32_t reelIndex, std::int32_t columnIndex, std::int32_t length);
    SymbolController* GetSymbolInBank_Cell(std::int32_t reelIndex, std::int32_t columnIndex);
    void AddSymbol_Cell(std::int32_t reelIndex, std::int32_t columnIndex, bool forceAdd, std::int32_t forceAmount,
                        bool checkLastIndex, float colorAlpha);
    void RemoveSymbol_Cell(std::int32_t reelIndex, std::int32_t columnIndex);
    // A cell object bare of what a symbol put on it (sprite override, icon children, extension objects).
    static void Clear(SymbolController& cell);

    // ---- motion: every cell, reel by reel, moved, emptied below and fed above; a held cell stays where it is.
    void SpinUpdate();
    // After the cells of `reel` have moved in a frame's walk from reel 0 (`anyFree`: one of them is not held;
    // `caughtUp` true before reel 0): the rows' stop indexes step over held cells, so that a row never waits for a
    // cell that does not move. A wholly held reel, reached with every row caught up, advances every row below it
    // by one; otherwise a row behind the furthest row steps on over its held cells up to that row's index, and a
    // row that cannot stays behind (`caughtUp` then false).
    static void StepOverHeld(std::int32_t reel, bool anyFree, bool& caughtUp, std::vector<std::int32_t>& rollback,
                             std::vector<std::int32_t>& completed, const HeldTest& held);
    void SpinSymbol_Cell(std::int32_t reelIndex, std::int32_t columnIndex);

    // ---- the stop
    // Every entry of both per-row lists -1 (made with one entry per row when missing).
    void StopIndexesReset();
    static bool IsStopIndexNoLess(const std::vector<std::int32_t>& sourceList, std::int32_t tarIndex);
    // Gives every cell of `reelIndex` but the held ones its result object (SpinStop_Cell); true when one shows a
    // scatter.
    bool StopCells(std::int32_t reelIndex, float alpha);
    bool SpinStop_Cell(std::int32_t reelIndex, std::int32_t columnIndex, float alpha);
    // Every cell of every reel at rest on its result object (a spin taken to its end at once).
    void ToRest();

private:
    float Height() const { return grid_.SymbolHeight(); }
    std::int32_t ReelSymbolCount() const;
    bool IsCell(std::int32_t reel, std::int32_t row) const {
        return reel >= 0 && reel < reels_ && row >= 0 && row < rows_;
    }
    SymbolController* ResultCell(std::int32_t reel, std::int32_t row) const;
    void MoveCell(std::int32_t reel, std::int32_t row, float dy);

    ReelGrid& grid_;
    Feed& feed_;
    std::int32_t reels_ = 0, rows_ = 0;
};

#pragma once
// The sticky layer of held chips above the reels: one copy per held cell, so that a chip stays in view while the
// reels keep turning under it. When the series starts, an old layer left from earlier re-spins is dropped, then
// every held chip gets its copy, reels from the last to the first and each reel from the top row down (a series
// that starts without the triggering spin's chips, the box pick's, starts empty). During the re-spins a chip
// that lands on a cell without a copy gets one at once; a cell keeps its first copy. The layer stays on screen
// after the series until the next spin clears it.
//
// The layer decides which cells get a copy and in which order; the machine's hooks make and drop the copies (a
// cell of the bundle's template at the covered cell's position, with the chip's label, the covered cell's icon
// hidden). Main thread only.
//
//   HoldStickyLayer layer(5, 3, {.Make = makeCopy, .Drop = dropCopy});
//   layer.Start(loop.Held(), true);
//   for (const auto& cell : landed) layer.Land(cell);
//   layer.Clear();                                   // the first spin after the series

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "machines/kit/hold/HoldCollection.h"

class HoldStickyLayer {
public:
    using Cell = HoldCollection::Cell;
    struct Hooks {
        // Makes the copy of a cell; `landed` is set for a chip that landed during the re-spins (it plays its
        // landing effect), clear for the copies of the start (they loop the sticky effect).
        std::function<void(const Cell& cell, bool landed)> Make;
        std::function<void(const Cell& cell)> Drop;
    };

    HoldStickyLayer(std::int32_t reels, std::int32_t rows, Hooks hooks);

    // The series starts: a layer still shown is dropped first; with `copyHeld` each held cell gets its copy in
    // the start order. Returns the copies made.
    std::size_t Start(const std::vector<Cell>& held, bool copyHeld);
    // A chip landed during the re-spins: true when its cell got a copy now.
    bool Land(const Cell& cell);
    // Drops every copy, the last made first; the layer is gone.
    void Clear();
    // The copy of a cell now stands for another, free one (a chip that fell): true when it moved.
    bool Move(const Cell& from, const Cell& to);
    // Drops the copy of one cell (a chip that left the board): true when there was one.
    bool Remove(const Cell& cell);

    bool IsShown() const { return shown_; }
    bool Covers(std::int32_t reel, std::int32_t row) const;
    // The covered cells in the order their copies were made.
    const std::vector<Cell>& Copies() const { return copies_; }

    // The start order: reels from the last to the first, each from the top row down.
    static std::vector<Cell> StartOrder(std::vector<Cell> cells);

private:
    bool Inside(const Cell& cell) const;
    bool Put(const Cell& cell, bool landed);

    std::int32_t reels_ = 0;
    std::int32_t rows_ = 0;
    Hooks hooks_;
    bool shown_ = false;
    std::vector<Cell> copies_;
};

/*
 * Keeps a list of the cells that have a copy, in the order made, and calls the machine's hooks as
 * the list gains or loses one. Start and Land both go through Put, which refuses a cell outside
 * the grid or already covered, so no cell is listed twice. Land needs an earlier Start, because
 * Clear lowers the shown flag that it checks.
 */
#include "machines/kit/hold/HoldStickyLayer.h"

#include <algorithm>
#include <utility>

#include "app/log/Debugger.h"

HoldStickyLayer::HoldStickyLayer(std::int32_t reels, std::int32_t rows, Hooks hooks)
    : reels_(reels), rows_(rows), hooks_(std::move(hooks)) {}

std::vector<HoldStickyLayer::Cell> HoldStickyLayer::StartOrder(std::vector<Cell> cells) {
    // Higher rows come first within a reel: (0,2), (4,0), (4,2) become (4,2), (4,0), (0,2).
    std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        if (a.Reel != b.Reel) return a.Reel > b.Reel;
        return a.Row > b.Row;
    });
    return cells;
}

bool HoldStickyLayer::Inside(const Cell& cell) const {
    return cell.Reel >= 0 && cell.Reel < reels_ && cell.Row >= 0 && cell.Row < rows_;
}

bool HoldStickyLayer::Covers(std::int32_t reel, std::int32_t row) const {
    return std::any_of(copies_.begin(), copies_.end(),
                       [&](const Cell& c) { return c.Reel == reel && c.Row == row; });
}

bool HoldStickyLayer::Put(const Cell& cell, bool landed) {
    if (!Inside(cell)) {
        AppUtilities::Debugger::Warn("Chip outside the grid (reel {0}, row {1}) gets no sticky copy", cell.Reel,
                                     cell.Row);
        return false;
    }
    if (Covers(cell.Reel, cell.Row)) return false;
    // Listed before the hook runs, so a Make that asks Covers already finds the cell.
    copies_.push_back(cell);
    if (hooks_.Make) hooks_.Make(cell, landed);
    return true;
}

std::size_t HoldStickyLayer::Start(const std::vector<Cell>& held, bool copyHeld) {
    if (shown_) Clear();
    // Set even when nothing is copied, otherwise Land would refuse every chip of a series that
    // starts empty.
    shown_ = true;
    if (!copyHeld) return 0;
    std::size_t made = 0;
    for (const auto& cell : StartOrder(held))
        if (Put(cell, false)) ++made;
    return made;
}

bool HoldStickyLayer::Land(const Cell& cell) {
    if (!shown_) return false;
    return Put(cell, true);
}

void HoldStickyLayer::Clear() {
    // The list is emptied before the hooks run, so a Drop that asks Covers or IsShown sees the
    // layer already gone.
    auto copies = std::move(copies_);
    copies_.clear();
    shown_ = false;
    if (!hooks_.Drop) return;
    for (auto it = copies.rbegin(); it != copies.rend(); ++it) hooks_.Drop(*it);
}

bool HoldStickyLayer::Move(const Cell& from, const Cell& to) {
    if (!Inside(to) || Covers(to.Reel, to.Row)) return false;
    const auto at = std::find_if(copies_.begin(), copies_.end(),
                                 [&](const Cell& c) { return c.Reel == from.Reel && c.Row == from.Row; });
    if (at == copies_.end()) return false;
    // Changed in place without a hook: the copy keeps its turn in the drop order, and moving the
    // picture is left to the caller.
    at->Reel = to.Reel;
    at->Row = to.Row;
    return true;
}

bool HoldStickyLayer::Remove(const Cell& cell) {
    const auto at = std::find_if(copies_.begin(), copies_.end(),
                                 [&](const Cell& c) { return c.Reel == cell.Reel && c.Row == cell.Row; });
    if (at == copies_.end()) return false;
    // Copied first, because erase invalidates the iterator and the hook still needs the cell.
    const Cell dropped = *at;
    copies_.erase(at);
    if (hooks_.Drop) hooks_.Drop(dropped);
    return true;
}

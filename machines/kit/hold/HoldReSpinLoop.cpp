/*
 * Keeps the state of a re-spin series: which cells hold chips and how many re-spins are left. Grid
 * and Chips turn a reply's flat list into cells, Open starts a series with them, Land adds new
 * ones and moves the counter, and Reply then overrides the counter with the server's figure.
 * Install ties the full-grid rule into the machine's own process steps.
 */
#include "machines/kit/hold/HoldReSpinLoop.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "machines/kit/hold/HoldChipTable.h"
#include "slots/engine/SlotMachineController.h"

std::vector<HoldReSpinLoop::Cell> HoldReSpinLoop::Grid(const std::vector<std::int32_t>& element, std::int32_t reels,
                                                       std::int32_t rows) {
    std::vector<Cell> found;
    if (reels <= 0 || rows <= 0) return found;
    // Multiplied as size_t so that large dimensions don't overflow 32 bits.
    const auto cells = static_cast<std::size_t>(reels) * static_cast<std::size_t>(rows);
    if (element.size() > cells)
        AppUtilities::Debugger::Warn(
            "Hold-and-spin reply lists {0} cells for a grid of {1}; the extra cells are skipped", element.size(),
            cells);
    for (std::size_t n = 0; n < std::min(element.size(), cells); ++n) {
        const auto index = static_cast<std::int32_t>(n);
        // On a 5 x 3 grid entry 0 is reel 0, row 2 (the top) and entry 12 is reel 2, row 0.
        found.push_back(Cell{index % reels, rows - 1 - index / reels, element[n]});
    }
    return found;
}

std::vector<HoldReSpinLoop::Cell> HoldReSpinLoop::Chips(const std::vector<std::int32_t>& element,
                                                        const HoldChipTable& chips, std::int32_t reels,
                                                        std::int32_t rows) {
    auto found = Grid(element, reels, rows);
    std::erase_if(found,
                  [&](const Cell& cell) { return cell.SymbolId == 0 || !chips.ChipSymbolData_Id(cell.SymbolId); });
    return found;
}

HoldReSpinLoop::HoldReSpinLoop(Settings settings) : settings_(settings) {}

bool HoldReSpinLoop::Inside(const Cell& cell) const {
    return cell.Reel >= 0 && cell.Reel < settings_.Reels && cell.Row >= 0 && cell.Row < settings_.Rows;
}

bool HoldReSpinLoop::IsHeld(const Cell& cell) const {
    // Only the position counts; a different symbol on a held cell is not a new chip.
    return std::any_of(held_.begin(), held_.end(),
                       [&](const Cell& h) { return h.Reel == cell.Reel && h.Row == cell.Row; });
}

void HoldReSpinLoop::Open(const std::vector<Cell>& held, std::int32_t left) {
    open_ = true;
    held_.clear();
    counter_ = left;
    for (const auto& cell : held) {
        if (!Inside(cell)) {
            AppUtilities::Debugger::Warn("Held chip outside the grid (reel {0}, row {1}) is skipped", cell.Reel,
                                         cell.Row);
            continue;
        }
        // Held cells stay unique and inside the grid, here and in Land, which is what lets
        // FullGrid compare plain counts.
        if (!IsHeld(cell)) held_.push_back(cell);
    }
}

std::vector<HoldReSpinLoop::Cell> HoldReSpinLoop::Land(const std::vector<Cell>& shown) {
    std::vector<Cell> added;
    if (!open_) return added;
    for (const auto& cell : shown) {
        if (!Inside(cell) || IsHeld(cell)) continue;
        // Held at once, so a cell listed twice in `shown` is returned once.
        held_.push_back(cell);
        added.push_back(cell);
    }
    // From a counter of 1, a new chip gives 3 with the default settings and none gives 0, where it
    // stays. Without LandResets a landing uses one up too.
    if (!added.empty() && settings_.LandResets)
        counter_ = settings_.ReSpins;
    else if (counter_ > 0)
        --counter_;
    return added;
}

void HoldReSpinLoop::Reply(std::int32_t left) {
    if (open_) counter_ = std::max<std::int32_t>(left, 0);
}

void HoldReSpinLoop::Close() {
    open_ = false;
    counter_ = 0;
    held_.clear();
}

bool HoldReSpinLoop::FullGrid() const {
    return static_cast<std::int64_t>(held_.size()) >=
           static_cast<std::int64_t>(settings_.Reels) * static_cast<std::int64_t>(settings_.Rows);
}

void HoldReSpinLoop::Install(SlotMachineController& machine, std::function<bool()> collecting) {
    machine.ReSpinHolds.Add(CollectionHold, std::move(collecting));
    auto& steps = machine.GameProcessSteps;
    // Removing an earlier step of this name keeps a second Install from running it twice. It comes
    // before the search because erasing invalidates iterators.
    std::erase_if(steps, [](const auto& step) { return step.Name == FullGridStep; });
    auto at = std::find_if(steps.begin(), steps.end(), [](const auto& step) { return step.Name == "ReSpin"; });
    // Without a "ReSpin" step the search yields the end and this step goes last. The record is
    // fetched on each run rather than captured, and after Close the held list is empty, so the
    // step leaves the count alone.
    steps.insert(at, {FullGridStep, [this, &machine] {
                          const auto& spin = machine.SpinRecord();
                          if (spin && spin->IsReSpinStart && FullGrid() && spin->ReSpinCount > 0) spin->ReSpinCount = 0;
                      }});
}

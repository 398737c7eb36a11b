/*
 * Keeps a column of symbol objects moving for each cell and steers it to its result object. Build
 * fills banks and columns; SpinUpdate then moves, empties and refills each free cell once per
 * call. SpinStop_Cell binds the result to an object high in the column, and SpinSymbol_Cell reads
 * that object's height to decide whether to scroll, sink, wait or settle. The columns must stay
 * ordered lowest first, and StopIndexesReset must run before a new spin, since a cell at or below
 * its row's completed index does not move.
 */
#include "machines/kit/grid/CellReelGrid.h"

#include <algorithm>
#include <string>

#include "app/log/Debugger.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Mask.h"
#include "platform/engine/time/Time.h"
#include "slots/engine/data/Config.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

using engine::Vector3;

float LocalY(const SymbolController* cell) { return cell != nullptr ? cell->transform()->localPosition().y : 0.0f; }

}  // namespace

// Reels at x -200, 0 and 200 span 400 and stand 200 apart, which gives a width of 600. Reels
// without a position are skipped, but still count in the division.
float CellReelGrid::RowWidth() const {
    // From the left edge of the first reel to the right edge of the last, a reel as wide as the reels are apart.
    float lowest = 0.0f, highest = 0.0f;
    // The first position found replaces the zeros, so that x = 0 does not count as an edge when no
    // reel stands there.
    bool any = false;
    for (std::int32_t reel = 0; reel < reels_; ++reel) {
        const auto found = grid_.CurSlotReelPosList.find(reel);
        if (found == grid_.CurSlotReelPosList.end()) continue;
        lowest = any ? std::min(lowest, found->second.x) : found->second.x;
        highest = any ? std::max(highest, found->second.x) : found->second.x;
        any = true;
    }
    const float apart = reels_ > 1 ? (highest - lowest) / static_cast<float>(reels_ - 1) : Height();
    // One cell height stands in for the reel width when the positions found coincide or there are
    // none, so the mask keeps a width.
    return highest - lowest + (apart > 0.0f ? apart : Height());
}

// Without a loaded config this is 0: Build then creates no objects and an unforced AddSymbol_Cell
// adds nothing.
std::int32_t CellReelGrid::ReelSymbolCount() const {
    return grid_.CurSlotData && grid_.CurSlotData->Config ? grid_.CurSlotData->Config->ReelSymbolCount : 0;
}

// A result list whose length differs from the row count yields null. The row itself is not
// checked, so callers must keep it within the grid.
SymbolController* CellReelGrid::ResultCell(std::int32_t reel, std::int32_t row) const {
    const auto found = grid_.CurReelSymbolResultListDic.find(reel);
    if (found == grid_.CurReelSymbolResultListDic.end() || static_cast<std::int32_t>(found->second.size()) != rows_)
        return nullptr;
    return found->second[static_cast<std::size_t>(row)].get();
}

// The counts are set first because RowWidth, StopIndexesReset and the IsCell checks of the calls
// below depend on them.
void CellReelGrid::Build(std::int32_t reels, std::int32_t rows, engine::Transform* area) {
    reels_ = std::max(0, reels);
    rows_ = std::max(0, rows);
    const float height = Height();
    ReelsMasks.resize(static_cast<std::size_t>(rows_));
    for (std::int32_t row = 0; row < rows_; ++row) {
        auto& mask = ReelsMasks[static_cast<std::size_t>(row)];
        // A mask already set keeps its own place and size; only empty entries are made.
        if (mask) continue;
        engine::GameObject* made = engine::GameObject::Create("ReelsMask_" + std::to_string(row));
        made->transform()->SetParent(area, false);
        // One y serves the whole row, taken from the first entry of the position list. With y -100
        // and a height of 100, row 2 lies at 100.
        const float reelY = grid_.CurSlotReelPosList.empty() ? 0.0f : grid_.CurSlotReelPosList.begin()->second.y;
        made->transform()->SetLocalPosition(Vector3(0.0f, reelY + static_cast<float>(row) * height, 0.0f));
        // The row shows one cell of each reel: a cell's objects above or below it are clipped.
        made->AddComponent<engine::RectTransform>()->sizeDelta = {RowWidth(), height};
        made->AddComponent<engine::Image>();
        made->AddComponent<engine::Mask>()->showMaskGraphic = false;
        mask = made->transform();
    }
    CellPositionBak.assign(static_cast<std::size_t>(reels_), {});
    CellReelSymbolController.assign(static_cast<std::size_t>(reels_), std::vector<CellList>(rows_));
    CellReelSymbolController_Bak.assign(static_cast<std::size_t>(reels_), std::vector<CellList>(rows_));
    StopIndexesReset();
    for (std::int32_t reel = 0; reel < reels_; ++reel) {
        const float x = grid_.CurSlotReelPosList.count(reel) ? grid_.CurSlotReelPosList.at(reel).x : 0.0f;
        // The rest y is 0 on each row because the row's offset is already in its mask's position.
        CellPositionBak[static_cast<std::size_t>(reel)].assign(static_cast<std::size_t>(rows_),
                                                               engine::Vector2(x, 0.0f));
    }
    for (std::int32_t reel = 0; reel < reels_; ++reel) {
        CellList& result = grid_.CurReelSymbolResultListDic[reel];
        result.clear();
        for (std::int32_t row = 0; row < rows_; ++row) {
            // The bank receives as many objects as the column lacks, and the fill below moves them
            // all into play. If the reel has no strip, they stay in the bank.
            InitialReelSymbols_Cell(reel, row, ReelSymbolCount());
            AddSymbol_Cell(reel, row, true, -1, true, 1.0f);
            const CellList& cells =
                CellReelSymbolController[static_cast<std::size_t>(reel)][static_cast<std::size_t>(row)];
            // An empty cell still gets a null entry, since ResultCell accepts only a list with one
            // entry per row.
            result.push_back(cells.empty() ? nullptr : cells.front());
        }
    }
}

SymbolController* CellReelGrid::InitialSymbolObject(engine::Transform* parentTransform, bool worldPositionStays) {
    SymbolController* cell = grid_.InstantiateCell(parentTransform);
    if (cell == nullptr) return nullptr;
    engine::Transform* t = cell->transform();
    t->SetParent(parentTransform, worldPositionStays);
    cell->gameObject()->SetName("Symbol");
    // Reparenting with the world placement kept can leave a local scale or turn behind, so both
    // are set back to neutral under the new parent.
    t->SetLocalScale(Vector3::one());
    t->SetLocalEulerAngles(Vector3(0.0f, 0.0f, 0.0f));
    return cell;
}

// Adds `length` parked objects to the cell's bank. Their position is provisional, as
// AddSymbol_Cell places an object when it brings it into play. A failed creation is logged and
// ends the loop, keeping what was already banked.
void CellReelGrid::InitialReelSymbols_Cell(std::int32_t reelIndex, std::int32_t columnIndex, std::int32_t length) {
    if (!IsCell(reelIndex, columnIndex)) return;
    engine::Transform* mask = ReelsMasks[static_cast<std::size_t>(columnIndex)].get();
    const engine::Vector2 rest =
        CellPositionBak[static_cast<std::size_t>(reelIndex)][static_cast<std::size_t>(columnIndex)];
    CellList& bank =
        CellReelSymbolController_Bak[static_cast<std::size_t>(reelIndex)][static_cast<std::size_t>(columnIndex)];
    for (std::int32_t i = 0; i < length; ++i) {
        SymbolController* cell = InitialSymbolObject(mask, true);
        if (cell == nullptr) {
            AppUtilities::Debugger::Error("Machine {0} has no symbol cell template", grid_.name());
            return;
        }
        cell->transform()->SetLocalPosition(
            Vector3(rest.x, rest.y - grid_.ReelSymbolMaxYSet * static_cast<float>(length), 0.0f));
        cell->transform()->SetAsFirstSibling();
        bank.push_back(cell);
    }
}

// Returns the front object of the bank without taking it out: the caller must erase that entry, or
// the next call returns the same object. Null entries are dropped first, and an empty bank gets
// one new object, so null means that none could be made.
SymbolController* CellReelGrid::GetSymbolInBank_Cell(std::int32_t reelIndex, std::int32_t columnIndex) {
    if (!IsCell(reelIndex, columnIndex)) return nullptr;
    CellList& bank =
        CellReelSymbolController_Bak[static_cast<std::size_t>(reelIndex)][static_cast<std::size_t>(columnIndex)];
    std::erase_if(bank, [](const engine::Ref<SymbolController>& cell) { return cell == nullptr; });
    if (bank.empty()) InitialReelSymbols_Cell(reelIndex, columnIndex, 1);
    if (bank.empty()) return nullptr;
    SymbolController* cell = bank.front().get();
    cell->gameObject()->SetActive(true);
    return cell;
}

// Objects are reused for one symbol after another, so this runs before each new binding and again
// when an object is parked.
void CellReelGrid::Clear(SymbolController& cell) {
    cell.SymbolSpriteNameSet.clear();
    cell.SymbolIcon_ClearChildren();
    cell.ExtendClear();
}

// Stacks new objects on top of the column. An amount of -1 means as many as are missing: with a
// symbol count of 5 and 3 in play, 2 are added. An explicit amount needs `forceAdd` once the
// column is full, and can grow it past the symbol count.
void CellReelGrid::AddSymbol_Cell(std::int32_t reelIndex, std::int32_t columnIndex, bool forceAdd,
                                  std::int32_t forceAmount, bool checkLastIndex, float colorAlpha) {
    if (!IsCell(reelIndex, columnIndex)) return;
    const auto r = static_cast<std::size_t>(reelIndex), c = static_cast<std::size_t>(columnIndex);
    CellList& inPlay = CellReelSymbolController[r][c];
    const std::int32_t missing = ReelSymbolCount() - static_cast<std::int32_t>(inPlay.size());
    if (missing <= 0 && !forceAdd) return;
    const auto* strip = grid_.StripInUse(reelIndex);
    if (strip == nullptr || strip->empty()) return;
    const auto length = static_cast<std::int32_t>(strip->size());
    // Each call starts at a random strip entry and walks on from there, so only the objects added
    // in one call follow the strip's order.
    std::int32_t position = engine::Random::Range(0, length);
    const std::int32_t n = forceAmount == -1 ? missing : forceAmount;
    const engine::Vector2 rest = CellPositionBak[r][c];
    CellList& bank = CellReelSymbolController_Bak[r][c];
    for (std::int32_t i = 0; i < n; ++i) {
        SymbolController* cell = GetSymbolInBank_Cell(reelIndex, columnIndex);
        if (cell == nullptr) return;
        const auto symbol =
            feed_.CellSymbol(reelIndex, columnIndex, (*strip)[static_cast<std::size_t>(position)], checkLastIndex);
        cell->gameObject()->SetName("Symbol_" + std::to_string(reelIndex) + "_" + std::to_string(columnIndex));
        Clear(*cell);
        cell->Intial(symbol, nullptr, grid_.SpinRecord(), false, reelIndex, false, nullptr, -1);
        cell->SetSymbolIconAlpha(colorAlpha);
        cell->SetContainerLocalPos(0.0f, 0.0f);
        // Each object goes one cell height above the current top, read afresh on each pass because
        // the previous pass may have added it. An empty column starts at y 0.
        const SymbolController* top = inPlay.empty() ? nullptr : inPlay.back().get();
        cell->transform()->SetLocalPosition(top == nullptr ? Vector3(rest.x, 0.0f, 0.0f)
                                                           : Vector3(rest.x, LocalY(top) + Height(), 0.0f));
        feed_.CellFed(*cell, reelIndex, columnIndex);
        // Takes out the entry GetSymbolInBank_Cell returned, which is still at the front as long
        // as CellFed leaves this bank alone.
        bank.erase(bank.begin());
        inPlay.push_back(cell);
        cell->transform()->SetAsFirstSibling();
        position = position + 1 >= length ? 0 : position + 1;
    }
}

// Parks the objects that have sunk more than one cell height below rest: at a height of 100, one
// at -100 stays and one at -101 goes. The overshoot must therefore stay under one height, or a
// result object would be parked before it settles.
void CellReelGrid::RemoveSymbol_Cell(std::int32_t reelIndex, std::int32_t columnIndex) {
    if (!IsCell(reelIndex, columnIndex)) return;
    const auto r = static_cast<std::size_t>(reelIndex), c = static_cast<std::size_t>(columnIndex);
    CellList& inPlay = CellReelSymbolController[r][c];
    const engine::Vector2 rest = CellPositionBak[r][c];
    std::size_t gone = 0;
    for (const auto& cell : inPlay) {
        // The column is ordered lowest first, so the first object still high enough ends the
        // search; a null entry ends it too.
        if (cell == nullptr || LocalY(cell.get()) >= rest.y - Height()) break;
        ++gone;
    }
    CellList& bank = CellReelSymbolController_Bak[r][c];
    for (std::size_t i = 0; i < gone; ++i) {
        // Holds its own reference, because the erase below destroys the list's entry.
        engine::Ref<SymbolController> cell = inPlay.front();
        inPlay.erase(inPlay.begin());
        cell->gameObject()->SetActive(false);
        Clear(*cell);
        cell->SetContainerLocalPos(0.0f, 0.0f);
        cell->SetContainerActive(true);
        cell->transform()->SetLocalPosition(Vector3(rest.x, grid_.ReelSymbolMaxYSet, 0.0f));
        bank.push_back(cell);
    }
}

void CellReelGrid::SpinUpdate() {
    const HeldTest held = [this](std::int32_t reel, std::int32_t row) { return feed_.Held(reel, row); };
    bool caughtUp = true;
    for (std::int32_t reel = 0; reel < reels_; ++reel) {
        bool anyFree = false;
        for (std::int32_t row = 0; row < rows_; ++row) {
            if (held(reel, row)) continue;
            anyFree = true;
            // The order matters: moving pushes objects below the limit, removing them lowers the
            // count, and the refill then tops the column up in the same frame.
            SpinSymbol_Cell(reel, row);
            RemoveSymbol_Cell(reel, row);
            AddSymbol_Cell(reel, row, false, -1, false, 1.0f);
        }
        // Reels must be walked upwards from 0, because `caughtUp` carries the outcome of one reel
        // to the next.
        StepOverHeld(reel, anyFree, caughtUp, CellReelStopRollbackIndex, CellReelStopCompletedIndex, held);
    }
}

void CellReelGrid::StepOverHeld(std::int32_t reel, bool anyFree, bool& caughtUp, std::vector<std::int32_t>& rollback,
                                std::vector<std::int32_t>& completed, const HeldTest& held) {
    if (anyFree) caughtUp = false;
    if (caughtUp) {
        // With every row at 1 and reel 2 wholly held, each index becomes 2. Indexes already at the
        // reel or beyond stay, so repeating this every frame does no harm.
        for (auto& index : completed) index = index < reel ? index + 1 : index;
        for (auto& index : rollback) index = index < reel ? index + 1 : index;
        return;
    }
    // Each row behind the furthest steps on while its next cell is held, up to the furthest row's index.
    const auto stepOn = [&held](std::vector<std::int32_t>& indexes, std::int32_t furthest) {
        // With completed indexes 2, 0 and 1, the second row reaches 2 if its cells on reels 1 and
        // 2 are held. The third stays at 1 if its cell on reel 2 is free, and the result is then
        // false.
        bool all = true;
        for (std::size_t row = 0; row < indexes.size(); ++row) {
            std::int32_t& index = indexes[row];
            while (index < furthest && held(index + 1, static_cast<std::int32_t>(row))) ++index;
            all = all && index >= furthest;
        }
        return all;
    };
    if (completed.empty()) return;
    const std::int32_t settled = *std::max_element(completed.begin(), completed.end());
    // Nothing steps on until some row has settled on this reel. Only the completed indexes decide
    // `caughtUp`; the rollback indexes below are stepped without affecting it.
    caughtUp = settled >= reel && stepOn(completed, settled);
    if (rollback.empty()) return;
    const std::int32_t overshot = *std::max_element(rollback.begin(), rollback.end());
    if (overshot >= reel) stepOn(rollback, overshot);
}

// Shifts the whole column by the same amount, which keeps its objects one cell height apart. The
// indexes are not checked here.
void CellReelGrid::MoveCell(std::int32_t reel, std::int32_t row, float dy) {
    for (const auto& cell : CellReelSymbolController[static_cast<std::size_t>(reel)][static_cast<std::size_t>(row)]) {
        if (cell == nullptr) continue;
        Vector3 at = cell->transform()->localPosition();
        at.y += dy;
        cell->transform()->SetLocalPosition(at);
    }
}

// Moves one cell by one frame. The tests run from the last phase of a stop to the first: settled,
// rising back, free scroll, waiting at the overshoot, sinking below rest, and approaching it.
// Changing their order would let a cell that has overshot sink again.
void CellReelGrid::SpinSymbol_Cell(std::int32_t reelIndex, std::int32_t columnIndex) {
    if (!IsCell(reelIndex, columnIndex)) return;
    ReelGrid& m = grid_;
    const float dt = engine::Time::deltaTime();
    // The cap keeps a long frame from throwing a column too far: a speed of 2000 over 0.1 seconds
    // gives 200, but a cap of 50 moves it 50.
    const auto step = [&](float speed) { return std::min(speed * dt, m.ReelMoveMaxYSet); };
    std::int32_t& rollback = CellReelStopRollbackIndex[static_cast<std::size_t>(columnIndex)];
    std::int32_t& completed = CellReelStopCompletedIndex[static_cast<std::size_t>(columnIndex)];
    SymbolController* result = ResultCell(reelIndex, columnIndex);
    const float scroll = m.ReelSpeedY * (reelIndex == m.FastReelIndex ? m.ReelSpeedYFastScaleSet : 1.0f);

    if (reelIndex <= completed) return;
    if (reelIndex <= rollback) {
        float dy = step(
            m.Tuned(m.ReelSpeedBackEffectYSet, m.ReelSpeedBackEffectYSet_Turbo, m.ReelSpeedBackEffectYSet_FreeSpin));
        // The last rise is cut to end exactly at 0: from -10 with a step of 15, the column moves
        // 10. If the cell to the left has not settled, the index stays, and later frames come back
        // here with a move of 0 until it can advance.
        if (result != nullptr && LocalY(result) + dy > 0.0f) {
            dy = -LocalY(result);
            if (reelIndex == completed + 1) completed = reelIndex;
        }
        MoveCell(reelIndex, columnIndex, dy);
        return;
    }
    // The reel's stop has not begun. SpinStop_Cell has to bind the result object before this index
    // reaches the reel, as the lines below would otherwise follow the object of the previous
    // result.
    if (reelIndex > m.CurReelStopDataCompleteIndex) {
        MoveCell(reelIndex, columnIndex, -step(scroll));
        return;
    }
    if (result == nullptr) return;
    // The column stands still here until its turn: with the row's rollback index at 0, reel 2
    // waits until reel 1 has raised it to 1.
    if (LocalY(result) < -m.ReelStopDownYRateSet) {
        // Overshot: it settles back once the cell to its left in the row has overshot.
        if (reelIndex == rollback + 1) rollback = reelIndex;
        return;
    }
    if (LocalY(result) < 0.0f) {
        MoveCell(reelIndex, columnIndex,
                 -step(m.Tuned(m.ReelSpeedDownEffectYSet, m.ReelSpeedDownEffectYSet_Turbo,
                               m.ReelSpeedDownEffectYSet_FreeSpin)));
        return;
    }
    // The result object is still at or above its rest, so the column keeps its scroll speed.
    MoveCell(reelIndex, columnIndex, -step(scroll));
}

void CellReelGrid::StopIndexesReset() {
    CellReelStopRollbackIndex.assign(static_cast<std::size_t>(rows_), -1);
    CellReelStopCompletedIndex.assign(static_cast<std::size_t>(rows_), -1);
}

// True for an empty list. Indexes 2, 1 and 2 pass for 1 but not for 2, because the slowest row
// decides.
bool CellReelGrid::IsStopIndexNoLess(const std::vector<std::int32_t>& sourceList, std::int32_t tarIndex) {
    return std::all_of(sourceList.begin(), sourceList.end(), [tarIndex](std::int32_t i) { return i >= tarIndex; });
}

bool CellReelGrid::StopCells(std::int32_t reelIndex, float alpha) {
    bool scatter = false;
    for (std::int32_t row = 0; row < rows_; ++row) {
        // The call stands before the `||` so that it runs for each free row even after a scatter
        // has been found.
        if (!feed_.Held(reelIndex, row)) scatter = SpinStop_Cell(reelIndex, row, alpha) || scatter;
    }
    return scatter;
}

// Chooses the object that will carry the result and binds it while it is still up in the column;
// SpinSymbol_Cell brings it down afterwards. Returns whether the result is a scatter.
bool CellReelGrid::SpinStop_Cell(std::int32_t reelIndex, std::int32_t columnIndex, float alpha) {
    if (!IsCell(reelIndex, columnIndex) || !grid_.CurSlotData || !grid_.CurSlotData->Config) return false;
    ReelGrid& m = grid_;
    const auto r = static_cast<std::size_t>(reelIndex), c = static_cast<std::size_t>(columnIndex);
    CellList& inPlay = CellReelSymbolController[r][c];
    const std::int32_t travel = m.CurSlotData->Config->GroupSymbolCount;
    std::size_t k = 0;
    for (std::size_t i = 0; i < inPlay.size(); ++i) {
        // The first object at least `travel` cells above rest is the lowest such one. At a height
        // of 100 and a travel of 3, objects at -50, 50, 150, 250 and 350 give index 4.
        if (inPlay[i] != nullptr && LocalY(inPlay[i].get()) >= Height() * static_cast<float>(travel)) {
            k = i;
            break;
        }
    }
    // Ensures `travel` objects above the chosen one, so the column stays filled as it comes down.
    // Index 4 of 5 objects with a travel of 3 needs 3 more, making 8.
    const std::int32_t more = travel + static_cast<std::int32_t>(k) - static_cast<std::int32_t>(inPlay.size()) + 1;
    if (more > 0) AddSymbol_Cell(reelIndex, columnIndex, true, more, false, 1.0f);
    if (k >= inPlay.size() || inPlay[k] == nullptr) return false;
    SymbolController* cell = inPlay[k].get();
    const SlotMachineController::SymbolList& symbols = m.CurReelSymbolResultDataListDic[reelIndex];
    const std::shared_ptr<SymbolData> symbol = c < symbols.size() ? symbols[c] : nullptr;
    Clear(*cell);
    cell->SetContainerActive(true);
    cell->Intial(symbol, nullptr, m.SpinRecord(), false, reelIndex, false, nullptr, -1);
    cell->SetSymbolIconAlpha(alpha);
    cell->SetContainerLocalPos(0.0f, 0.0f);
    // Fed objects are put first among their siblings and so lie beneath; this one is put last to
    // be drawn over them.
    if (symbol && feed_.DrawnOnTop(*symbol)) cell->transform()->SetAsLastSibling();
    CellList& result = m.CurReelSymbolResultListDic[reelIndex];
    if (static_cast<std::int32_t>(result.size()) != rows_) result.assign(static_cast<std::size_t>(rows_), nullptr);
    // From here on ResultCell returns this object, and the cell's stop is measured by it.
    result[c] = cell;
    bool scatter = false;
    if (symbol && m.ScaterSymbolData && symbol->Id == m.ScaterSymbolData->Id) {
        scatter = true;
        CellList& slots = m.CurReelSymbolResultScaterListDic[reelIndex];
        // The scatter list is filled only where it already has a slot for the row, while the count
        // rises either way.
        if (c < slots.size()) slots[c] = cell;
        ++m.ScaterCount;
    } else if (symbol && m.WildSymbolData && symbol->Id == m.WildSymbolData->Id) {
        ++m.WildCount;
    }
    // Called after the result lists and counts are updated, so the feed can read them, but before
    // the column has come to rest.
    feed_.CellLanded(*cell, reelIndex, columnIndex);
    return scatter;
}

// Shifts each column so that its result object lies at 0: one at 250 brings the whole column down
// by 250. Cells without a result object stay put.
void CellReelGrid::ToRest() {
    for (std::int32_t reel = 0; reel < reels_; ++reel) {
        for (std::int32_t row = 0; row < rows_; ++row) {
            if (SymbolController* result = ResultCell(reel, row)) MoveCell(reel, row, -LocalY(result));
        }
    }
    // Marks the last reel as overshot and settled in each row, so SpinSymbol_Cell leaves the
    // columns alone and IsStopIndexNoLess holds for each reel.
    CellReelStopRollbackIndex.assign(static_cast<std::size_t>(rows_), reels_ - 1);
    CellReelStopCompletedIndex.assign(static_cast<std::size_t>(rows_), reels_ - 1);
}

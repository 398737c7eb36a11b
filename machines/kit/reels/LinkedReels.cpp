/*
 * Keeps the reels of a linked group in step, so that the same index in the lead's and a follower's
 * cell list means the same row. The lists run from bottom to top: Append adds at the back and
 * DropBottom takes from the front. Feed, RemoveFollowing and MoveFollowers carry the lead's
 * changes over while the reels turn; PlaceFollowers then relies on the shared index to find the
 * followers' result cells. Align brings reels to a common length before it copies symbols by
 * index. The functions keep no state of their own and work on the grid's lists.
 */
#include "machines/kit/reels/LinkedReels.h"

#include <algorithm>
#include <string>

#include "app/services/ServiceSlot.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/Transform.h"
#include "slots/engine/data/Config.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

using engine::Vector3;

float CellY(const SymbolController* cell) { return cell != nullptr ? cell->transform()->localPosition().y : 0.0f; }

// Binds a free cell of `reel` to `symbol` and puts it one symbol height above the reel's top cell.
bool Append(SlotMachineController& machine, std::int32_t reel, const std::shared_ptr<SymbolData>& symbol,
            float intialAlpha) {
    SymbolController* cell = machine.Grid().SymbolGetFree(reel);
    // False tells the caller that the reel has no free cell left, and nothing has changed yet.
    if (cell == nullptr) return false;
    cell->Intial(machine.Grid().DrawnSymbol(symbol), nullptr, machine.SpinRecord(), false, reel, false, nullptr, -1);
    cell->SetSymbolIconAlpha(intialAlpha);
    auto& active = machine.Grid().CurReelSymbolListDic[reel];
    SymbolController* top = active.empty() ? nullptr : active.back().get();
    // An empty reel starts at its own reel position. Otherwise the new cell goes above the top
    // one: with the top at 300 and a symbol height of 100, it lands at 400.
    if (top == nullptr) {
        const engine::Vector2 pos = machine.Grid().CurSlotReelPosList[reel];
        cell->transform()->SetLocalPosition(Vector3(pos.x, pos.y, 0.0f));
    } else {
        const Vector3 at = top->transform()->localPosition();
        cell->transform()->SetLocalPosition(Vector3(at.x, at.y + machine.Grid().SymbolHeight(), at.z));
    }
    auto& pool = machine.Grid().CurReelSymbolListDic_Free[reel];
    // The first pool entry is erased, so it has to be the very cell SymbolGetFree handed out;
    // otherwise one cell would be both active and free.
    pool.erase(pool.begin());
    active.push_back(cell);
    // The first sibling is drawn first, so the new upper cell lies behind the lower ones.
    cell->transform()->SetAsFirstSibling();
    return true;
}

// Drops `count` cells from the bottom of `reel` into its free pool, parked as the base parks them.
void DropBottom(SlotMachineController& machine, std::int32_t reel, std::int32_t count) {
    auto& active = machine.Grid().CurReelSymbolListDic[reel];
    auto& pool = machine.Grid().CurReelSymbolListDic_Free[reel];
    const float x = machine.Grid().CurSlotReelPosList[reel].x;
    for (std::int32_t i = 0; i < count && !active.empty(); ++i) {
        // Copied out before the erase, which would leave a reference to the front entry dangling.
        // An empty entry uses up one of the count but does not go into the pool.
        engine::Ref<SymbolController> cell = active.front();
        active.erase(active.begin());
        if (cell == nullptr) continue;
        cell->transform()->SetLocalPosition(Vector3(x, machine.Grid().ReelSymbolMaxYSet, 0.0f));
        cell->SetContainerActive(false);
        pool.push_back(cell);
    }
}

// Counts the cells more than two symbol heights below the reel position. With the position at 0
// and a height of 100 the band is -200: cells at -300, -200 and -100 give 1, as the one exactly on
// the band stays. The count ends at the first cell that is not below, so it needs the list in
// rising order.
std::int32_t CountBelowBand(SlotMachineController& machine, std::int32_t reel) {
    const float band = machine.Grid().CurSlotReelPosList[reel].y - 2.0f * machine.Grid().SymbolHeight();
    std::int32_t count = 0;
    for (const auto& cell : machine.Grid().CurReelSymbolListDic[reel]) {
        if (cell == nullptr || CellY(cell.get()) >= band) break;
        ++count;
    }
    return count;
}

// Moves the first `count` cells of `reel` by dy.
void MoveCells(SlotMachineController& machine, std::int32_t reel, float dy, std::size_t count) {
    auto& active = machine.Grid().CurReelSymbolListDic[reel];
    for (std::size_t i = 0; i < active.size() && i < count; ++i) {
        if (active[i] == nullptr) continue;
        Vector3 at = active[i]->transform()->localPosition();
        at.y += dy;
        active[i]->transform()->SetLocalPosition(at);
    }
}

}  // namespace

void LinkedReelSteps::Feed(SlotMachineController& machine, const Layout& layout, std::int32_t reel, bool force,
                           float intialAlpha) {
    if (!machine.Grid().IsReel(reel) || layout.IsFollower(reel) || !machine.Grid().CurSlotData ||
        !machine.Grid().CurSlotData->Config)
        return;
    const Config& config = *machine.Grid().CurSlotData->Config;
    auto& active = machine.Grid().CurReelSymbolListDic[reel];
    // Only the lead's length is checked, because its followers are fed along with it. With force
    // set, the batch is added to a full reel too.
    if (!force && static_cast<std::int32_t>(active.size()) >= config.ReelSymbolCount) return;
    const auto* strip = machine.Grid().StripInUse(layout.SourceOf(reel));
    if (strip == nullptr || strip->empty()) return;
    const auto length = static_cast<std::int32_t>(strip->size());
    // The batch starts at a random place and then follows the strip's order, wrapping at its end:
    // with 30 symbols and a start at 29 it takes 29, 0, 1 and so on.
    std::int32_t position = engine::Random::Range(0, length);
    const auto followers = layout.FollowersOf(reel);
    for (std::int32_t i = 0; i < config.GroupSymbolCount; ++i) {
        const auto& symbol = (*strip)[static_cast<std::size_t>(position)];
        // The lead goes first: when it has no free cell the batch ends before a follower gets the
        // symbol, so no follower grows past its lead here.
        if (!Append(machine, reel, symbol, intialAlpha)) return;
        for (const int follower : followers) {
            if (machine.Grid().IsReel(follower)) Append(machine, follower, symbol, intialAlpha);
        }
        position = position + 1 >= length ? 0 : position + 1;
    }
}

void LinkedReelSteps::RemoveFollowing(SlotMachineController& machine, const Layout& layout, std::int32_t reel,
                                      std::int32_t removed) {
    if (removed <= 0) return;
    for (const int follower : layout.FollowersOf(reel)) {
        if (machine.Grid().IsReel(follower)) DropBottom(machine, follower, removed);
    }
}

void LinkedReelSteps::MoveFollowers(SlotMachineController& machine, const Layout& layout, std::int32_t reel,
                                    float dy) {
    // A follower moves no more cells than its lead has; cells of its own beyond that number stay
    // where they are.
    const std::size_t cells = machine.Grid().CurReelSymbolListDic[reel].size();
    for (const int follower : layout.FollowersOf(reel)) {
        if (machine.Grid().IsReel(follower)) MoveCells(machine, follower, dy, cells);
    }
}

// Binds each follower's own results to the cells level with the lead's result cells, and returns
// true when a follower holds a watched scatter. The lead must have been placed before: without a
// first result cell that is still in the lead's list, nothing is placed and the answer is false.
bool LinkedReelSteps::PlaceFollowers(SlotMachineController& machine, const Layout& layout, std::int32_t reel,
                                     float intialAlpha) {
    const auto& leadResult = machine.Grid().CurReelSymbolResultListDic[reel];
    if (leadResult.empty() || leadResult.front() == nullptr) return false;
    const auto& leadCells = machine.Grid().CurReelSymbolListDic[reel];
    const auto found = std::find(leadCells.begin(), leadCells.end(), leadResult.front());
    if (found == leadCells.end()) return false;
    // Every follower row is counted from this index. With the lead's lowest result at index 2 and
    // three rows, the follower's results are cells 2, 3 and 4, and cell 5 is the one just above
    // them.
    const auto first = static_cast<std::size_t>(found - leadCells.begin());
    const auto& leadExtra = machine.Grid().CurReelSymbolResultDataExtraDic[reel];
    bool scatter = false;
    for (const int follower : layout.FollowersOf(reel)) {
        if (!machine.Grid().IsReel(follower)) continue;
        const std::int32_t rows = machine.Grid().RowCount(follower);
        auto& active = machine.Grid().CurReelSymbolListDic[follower];
        const auto& symbols = machine.Grid().CurReelSymbolResultDataListDic[follower];
        auto& result = machine.Grid().CurReelSymbolResultListDic[follower];
        result.clear();
        for (std::int32_t row = 0; row < rows; ++row) {
            const std::size_t index = first + static_cast<std::size_t>(row);
            if (index >= active.size() || active[index] == nullptr) break;
            SymbolController* cell = active[index].get();
            result.push_back(cell);
            const auto symbol =
                static_cast<std::size_t>(row) < symbols.size() ? symbols[static_cast<std::size_t>(row)] : nullptr;
            cell->Intial(machine.Grid().DrawnSymbol(symbol), nullptr, machine.SpinRecord(), false, follower, false,
                         nullptr, -1);
            cell->SetSymbolIconAlpha(intialAlpha);
            if (const std::int32_t weight = machine.Grid().ScatterWatchWeight(symbol.get()); weight > 0) {
                // After the scatter break the slots and the count stay as they are, but the symbol
                // is still reported to the caller. The count grows by the symbol's weight, so a
                // weight of 2 adds 2.
                if (!machine.Grid().IsScaterBreak) {
                    auto& slots = machine.Grid().CurReelSymbolResultScaterListDic[follower];
                    if (static_cast<std::size_t>(row) < slots.size()) slots[static_cast<std::size_t>(row)] = cell;
                    machine.Grid().ScaterCount += weight;
                }
                scatter = true;
            }
            if (symbol && machine.Grid().WildSymbolData && symbol->Id == machine.Grid().WildSymbolData->Id)
                ++machine.Grid().WildCount;
        }
        const std::size_t above = first + static_cast<std::size_t>(rows);
        // The cell above the follower's top row takes the lead's extra symbol for that height, so
        // both show the same one there. With three rows that is entry 3, and without such an entry
        // the cell keeps what it had.
        if (above < active.size() && active[above] != nullptr && static_cast<std::size_t>(rows) < leadExtra.size()) {
            active[above]->Intial(leadExtra[static_cast<std::size_t>(rows)], nullptr, machine.SpinRecord(), false,
                                  follower, false, nullptr, -1);
            active[above]->SetSymbolIconAlpha(intialAlpha);
        }
        // Lower rows cover upper ones; wilds and scatters cover everything.
        for (auto it = result.rbegin(); it != result.rend(); ++it) {
            if (*it != nullptr) (*it)->transform()->SetAsLastSibling();
        }
        // A second pass is needed because the first one puts each plain symbol over the rows above
        // it, wilds and scatters included. It also runs from the top down, so of two such symbols
        // the lower one ends in front.
        for (auto it = result.rbegin(); it != result.rend(); ++it) {
            const SymbolData* s = *it != nullptr ? (*it)->CurSymbolData.get() : nullptr;
            if (s != nullptr && (s->Type == SymbolData::kTypeWild || s->Type == SymbolData::kTypeWildScatter ||
                                 s->Type == SymbolData::kTypeScatter))
                (*it)->transform()->SetAsLastSibling();
        }
    }
    return scatter;
}

bool LinkedReelSteps::PlaceGroup(SlotMachineController& machine, const Layout& layout, std::int32_t reel,
                                 float intialAlpha) {
    bool holdsScatter = false;
    // The lead's scatters are read from its result data; PlaceFollowers reports only those of the
    // followers.
    for (const auto& symbol : machine.Grid().CurReelSymbolResultDataListDic[reel])
        holdsScatter = holdsScatter || machine.Grid().ScatterWatchWeight(symbol.get()) > 0;
    // PlaceFollowers has to stand first: behind a true holdsScatter the short circuit would skip
    // it and leave the followers without their results.
    return PlaceFollowers(machine, layout, reel, intialAlpha) || holdsScatter;
}

void LinkedReelSteps::LandGroup(SlotMachineController& machine, const Layout& layout, std::int32_t reel) {
    const std::int32_t end = layout.LastOfGroup(reel);
    // A group that reaches the last reel starts nothing. On five reels, a group of 1 to 3 starts
    // the effect for 1, 2 and 3, while one that ends at reel 4 returns here.
    if (end >= machine.Grid().CurReelDataCount - 1) return;
    for (std::int32_t r = reel; r <= end; ++r) machine.StartCoroutine(machine.Grid().SpecialGet(r));
}

// The machine and the layout are held by reference across the waits, so both must outlive the
// routine.
engine::Routine LinkedReelSteps::FastEffect(SlotMachineController& machine, const Layout& layout, std::int32_t reel) {
    const std::string noScatter = machine.Grid().CurSlotData && machine.Grid().CurSlotData->ReelsData
                                      ? machine.Grid().CurSlotData->ReelsData->NoScaterReel
                                      : std::string();
    // The text names reels from 1, so reel index 2 is looked up as "3". A reel named there clears
    // the stop delay and ends without a wait, leaving FastReelIndex as it was.
    if (noScatter.find(std::to_string(reel + 1)) != std::string::npos) {
        machine.Grid().ReelStopDelay = 0.0f;
        co_return;
    }
    co_await engine::WaitForSecondsRealtime(FastEffectLeadSeconds);
    // A reel that is not a lead gets -1, as does one with no further group. That value is still
    // stored in FastReelIndex, and the routine then ends before the sound.
    const std::int32_t next = layout.IsLead(reel) ? layout.NextLead(reel) : -1;
    machine.Grid().FastReelIndex = next;
    if (next < 0) co_return;
    ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(ServiceSlot<ISlotMachineBundle>::Get().Sound("ReelSpiningAu"),
                                                      1.0f);
    co_await engine::WaitForSecondsRealtime(machine.Grid().ReelStopFastDelaySet - FastEffectEarlySeconds);
}

// Works in three passes whose order matters: cells far below the window are dropped, all reels are
// filled to the length of the longest, and then the upper cells of each reel with another source
// are rebound to that source's symbols. The last pass pairs cells by index, so it depends on the
// first two.
void LinkedReelSteps::Align(SlotMachineController& machine, const Layout& layout, float aboveRows) {
    std::size_t size = 0;
    for (std::int32_t r = 0; r < machine.Grid().CurReelDataCount; ++r) {
        // Dropped before the size is taken, so that cells already scrolled out do not raise the
        // common length.
        DropBottom(machine, r, CountBelowBand(machine, r));
        size = std::max(size, machine.Grid().CurReelSymbolListDic[r].size());
    }
    for (std::int32_t r = 0; r < machine.Grid().CurReelDataCount; ++r) {
        const auto* strip = machine.Grid().StripInUse(r);
        if (strip == nullptr || strip->empty()) continue;
        const auto length = static_cast<std::int32_t>(strip->size());
        std::int32_t position = engine::Random::Range(0, length);
        // Reels left with 6, 8 and 7 cells get 2, 0 and 1 more from their own strips. The break on
        // a failed Append is what ends the loop when the free cells run out.
        while (machine.Grid().CurReelSymbolListDic[r].size() < size) {
            if (!Append(machine, r, (*strip)[static_cast<std::size_t>(position)], 1.0f)) break;
            position = position + 1 >= length ? 0 : position + 1;
        }
    }
    for (std::int32_t r = 0; r < machine.Grid().CurReelDataCount; ++r) {
        const int source = layout.SourceOf(r);
        if (source == r || !machine.Grid().IsReel(source)) continue;
        const float limit = machine.Grid().CurSlotReelPosList[r].y + aboveRows * machine.Grid().SymbolHeight();
        const auto& from = machine.Grid().CurReelSymbolListDic[source];
        const auto& to = machine.Grid().CurReelSymbolListDic[r];
        for (std::size_t i = 0; i < to.size() && i < from.size(); ++i) {
            // Only cells strictly above the limit change: with the reel at 0, a height of 100 and
            // aboveRows 3, a cell at 300 keeps its symbol and one at 400 takes the source's.
            if (to[i] == nullptr || from[i] == nullptr || CellY(to[i].get()) <= limit) continue;
            to[i]->Intial(machine.Grid().DrawnSymbol(from[i]->CurSymbolData), nullptr, machine.SpinRecord(), false, r,
                          false, nullptr, -1);
        }
    }
}

// The result runs from bottom to top like the reel's list. Its pointers own nothing and refer to
// cells the reel still holds, so use them before the list is fed or recycled.
std::vector<SymbolController*> LinkedReelSteps::CellsAbove(SlotMachineController& machine, std::int32_t reel,
                                                           float aboveRows) {
    std::vector<SymbolController*> cells;
    const float limit = machine.Grid().CurSlotReelPosList[reel].y + aboveRows * machine.Grid().SymbolHeight();
    for (const auto& cell : machine.Grid().CurReelSymbolListDic[reel]) {
        if (cell != nullptr && CellY(cell.get()) > limit) cells.push_back(cell.get());
    }
    return cells;
}

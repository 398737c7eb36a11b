/*
 * Runs a slot machine whose re-spins hold each landed 1 or wild in place while the reels turn on
 * beneath it. A held cell is a copy kept in a per-reel, per-row sticky list, and that list decides
 * what is drawn above the mask, which cell counts as shown, and whether the grid is full. An award
 * starts the count and the grid animation; each reel that stops in a re-spin adds its new copies,
 * and the last reel checks for a full grid. Hold conditions keep the re-spin loop and the big-win
 * display waiting on these states. Free spins won during the series are saved up and handed over
 * at its end, while the held copies stay until the next ordinary spin starts.
 */
#include "machines/wilds/SlotMachineController_Ridaduv.h"

#include <algorithm>
#include <cmath>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/reels/StickyWilds.h"
#include "machines/wilds/RidaduvReSpinEffect.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

constexpr const char* kAheadOverStep = "ReSpinAheadOver";
constexpr const char* kStickyEffectHold = "StickySymbolEffect";
constexpr const char* kLastBigWinHold = "LastReSpinBigWin";
constexpr const char* kNotLastReSpinHold = "NotLastReSpin";

std::string Cells(std::int32_t count) { return std::to_string(count) + (count == 1 ? " cell" : " cells"); }

}  // namespace

// The extra game step goes in directly before "ReSpin", so a full grid has already set the count
// to 0 when that step reads it. With no step of that name, find returns the end and the step is
// appended last.
SlotMachineController_Ridaduv::SlotMachineController_Ridaduv()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    RemoveGameSteps({"BgEffect"});
    ReSpinEndTipShows = false;
    // A full grid ends the re-spins whatever count is left: the loop then announces the end.
    const auto loop = std::find_if(GameProcessSteps.begin(), GameProcessSteps.end(),
                                   [](const GameStep& step) { return step.Name == "ReSpin"; });
    GameProcessSteps.insert(loop, GameStep{kAheadOverStep, [this] {
                                               if (IsReSpinAheadOver && SpinEventDataN && SpinEventDataN->IsReSpin)
                                                   SpinEventDataN->ReSpinCount = 0;
                                           }});
}

// The holds are conditions asked again while something waits, so they read the spin data afresh
// and accept that there may be none. The sticky hold depends on ShowStickySymbolEffect setting its
// flag back to true: an animation that never finished would keep the re-spin loop waiting.
void SlotMachineController_Ridaduv::Awake() {
    SlotMachineController::Awake();
    // The re-spin loop waits for the sticky animation, and for no big win but the last re-spin's, which shows
    // before the series ends, while the bottom bar still counts the series' coins.
    ReSpinHolds.Add(kStickyEffectHold, [this] { return !IsStickySymbolEffectCompleted; });
    for (const char* name : {"LineBigRunning", "BigWin", "LevelUp"}) ReSpinHolds.Remove(name);
    // Only the closing re-spin can make the loop wait here, and only until its big win has been
    // marked complete. For every other re-spin IsLastReSpin is false, so its big win, kept back by
    // the hold below, cannot block the series.
    ReSpinHolds.Add(kLastBigWinHold, [this] {
        const SpinEventData* spin = SpinEventDataN.get();
        return spin != nullptr && IsLastReSpin() && spin->IsBigWinData && !spin->IsBigWinEffectComplete;
    });
    // No big win shows during the re-spins but the last one's.
    BigWinHolds.Add(kNotLastReSpinHold, [this] {
        const SpinEventData* spin = SpinEventDataN.get();
        return spin != nullptr && spin->IsReSpin && !IsLastReSpin();
    });
}

// ---------------------------------------------------------------------------------------------------------------
// Build

void SlotMachineController_Ridaduv::SlotMachineIntial() {
    // The base builds the grid first, because the symbol lookup, reel count and row counts below
    // come from it. Without slot data the build stops here, before any sticky list exists;
    // ReleaseHeld therefore tests for the list before walking it.
    SlotMachineController::SlotMachineIntial();
    if (!Grid().CurSlotData) return;
    SymbolData1 = Grid().CurSlotData->SymbolDataGet_Id(Rules::HeldSymbol);
    if (engine::Transform* layer = transform()->Find("ReelsSticky")) {
        Grid().CurSlotStickyReels = layer->gameObject()->GetComponent<SlotReelsController>();
        layer->gameObject()->SetActive(false);
    }
    StickyWilds::LinkContainerTemplate(*this);
    StickyWilds::LayerGraphicsOff(*this);
    if (!Go_StickMask) Go_StickMask = ChildParts::Part<engine::RectTransform>(transform(), MaskName);
    if (!RidaduvReSpinEffect_N) RidaduvReSpinEffect_N = ChildParts::Part<RidaduvReSpinEffect>(transform(), BannerName);
    ShowMask(false);
    Grid().CurReelSymbolResultStickyListDic.emplace();
    // One empty slot per visible row, so a null slot means a free cell. The row count is raised to
    // at least 0 before the cast, since a negative value would turn into a huge unsigned size.
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r)
        (*Grid().CurReelSymbolResultStickyListDic)[r] =
            CellList(static_cast<std::size_t>(std::max(0, Grid().RowCount(r))));
    // Re-spins left in the room: the base has set the counters and queued the start tip.
    const auto& room = Session().Room();
    // This has to follow the filling of the sticky lists above, because the resumed cells are
    // recorded in them.
    if (room && room->respin_left_count > 0 && SpinEventDataN && SpinEventDataN->IsReSpinContinue)
        InstantiateStickySymbols(room->sticky_list);
}

// Rebuilds the held cells of an interrupted series from the room's list. The list is row by row
// from the top, while grid rows count from the bottom, hence Rows - 1 - r. On a grid of 3 rows and
// 5 reels, entry 7 is r = 1, c = 2 and becomes reel 2, row 1; entry 2 is r = 0, c = 2 and becomes
// reel 2, row 2, two cell heights above the reel's base position.
void SlotMachineController_Ridaduv::InstantiateStickySymbols(const std::vector<std::int32_t>& stickyList) {
    const auto held = Rules::ReadList(stickyList);
    if (!held) {
        AppUtilities::Debugger::Error("Ridaduv: the room's sticky list has {0} entries, not {1}; no cell is held",
                                      static_cast<std::int64_t>(stickyList.size()), Rules::Cells);
        return;
    }
    ShowMask(true);
    const float height = Grid().SymbolHeight();
    for (std::int32_t r = 0; r < Rules::Rows; ++r) {
        for (std::int32_t c = 0; c < Rules::Reels && c < Grid().CurReelDataCount; ++c) {
            const std::int32_t v = (*held)[static_cast<std::size_t>(r * Rules::Reels + c)];
            if (v == 0) continue;
            // 0 is a free cell and the wild's id gives the wild; any other value is held as the 1.
            const auto symbol = v == Rules::WildSymbol ? Grid().WildSymbolData : SymbolData1;
            const engine::Vector2 at = Grid().CurSlotReelPosList[c];
            // No landed cell exists to take a position from, so the copy is made at a zero vector
            // and then put in place by its local position.
            SymbolController* cell = Hold(c, Rules::Rows - 1 - r, symbol, engine::Vector3());
            if (cell != nullptr)
                cell->transform()->SetLocalPosition(
                    engine::Vector3(at.x, at.y + height * static_cast<float>(Rules::Rows - 1 - r), 0.0f));
        }
    }
    Report("resumed with " + std::to_string(SpinEventDataN ? SpinEventDataN->ReSpinCount : 0) + " re-spins left, " +
           Cells(HeldCount()) + " held");
}

// ---------------------------------------------------------------------------------------------------------------
// The held cells

SymbolController* SlotMachineController_Ridaduv::HeldAt(std::int32_t reel, std::int32_t row) const {
    return StickyWilds::CopyAt(*this, reel, row);
}

std::int32_t SlotMachineController_Ridaduv::HeldCount() const {
    std::int32_t count = 0;
    for (std::int32_t reel = 0; reel < Grid().CurReelDataCount; ++reel) {
        for (std::int32_t row = 0; row < Grid().RowCount(reel); ++row) count += HeldAt(reel, row) != nullptr ? 1 : 0;
    }
    return count;
}

// The test for what a re-spin holds: the 1, a wild or a wild scatter. Null is accepted and gives
// false, so callers may pass a cell's symbol unchecked.
bool SlotMachineController_Ridaduv::IsHeldSymbol(const SymbolData* symbol) const {
    return symbol != nullptr && (symbol->Id == Rules::HeldSymbol || symbol->Type == SymbolData::kTypeWild ||
                                 symbol->Type == SymbolData::kTypeWildScatter);
}

// Picks the symbol the copy will show, so a wild scatter is held as the plain wild. Call it only
// for symbols that pass IsHeldSymbol, because everything other than the 1 comes back as the wild.
std::shared_ptr<SymbolData> SlotMachineController_Ridaduv::HeldAs(const SymbolData& symbol) const {
    return symbol.Id == Rules::HeldSymbol ? SymbolData1 : Grid().WildSymbolData;
}

// More than a getter: each call also switches the sticky reels on, undoing the switch-off done at
// build time and in ReleaseHeld. Callers that ignore the result use it for that effect.
engine::RectTransform* SlotMachineController_Ridaduv::StickyContainer() {
    engine::RectTransform* container = StickyWilds::Container(*this);
    // The sticky reels show even where no container can be made.
    if (Grid().CurSlotStickyReels) Grid().CurSlotStickyReels->gameObject()->SetActive(true);
    return container;
}

// Puts a copy on a cell and returns it. A cell that is already held keeps its copy, whatever
// symbol or position is passed, so a repeated call does not stack a second one. Null comes back
// when there is no symbol on a free cell, no container, or no copy could be made, and callers have
// to check for it.
SymbolController* SlotMachineController_Ridaduv::Hold(std::int32_t reel, std::int32_t row,
                                                      const std::shared_ptr<SymbolData>& symbol,
                                                      const engine::Vector3& position) {
    if (!symbol || HeldAt(reel, row) != nullptr) return HeldAt(reel, row);
    if (StickyContainer() == nullptr) return nullptr;
    SymbolController* cell = Grid().StickyCopyAt(reel, row, position);
    if (cell == nullptr) return nullptr;
    cell->Intial(symbol, symbol, SpinEventDataN, false, reel, false, nullptr, -1);
    cell->SetSymbolIconAlpha(1.0f);
    // A new copy starts as not sticky; StickyStart sets the flag once the cell joins an animation.
    cell->IsSticky = false;
    return cell;
}

// Frees the whole grid: the list entries are emptied and the container with the copies is
// destroyed, so HeldAt finds no stale copy afterwards. The reel cells beneath had been given
// StickySet when their copies were made, and StickyReset takes that back for the cells still in
// the result.
void SlotMachineController_Ridaduv::ReleaseHeld() {
    if (Grid().CurReelSymbolResultStickyListDic) {
        for (auto& [reel, slots] : *Grid().CurReelSymbolResultStickyListDic) {
            for (std::size_t row = 0; row < slots.size(); ++row) {
                slots[row] = nullptr;
                const CellList& result = Grid().CurReelSymbolResultListDic[reel];
                if (row < result.size() && result[row] != nullptr) result[row]->StickyReset();
            }
        }
    }
    if (Grid().CurSlotStickyReelsContainer) {
        Grid().CurSlotStickyReelsContainer->gameObject()->SetActive(false);
        engine::Object::Destroy(Grid().CurSlotStickyReelsContainer->gameObject());
    }
    Grid().CurSlotStickyReelsContainer = nullptr;
    if (Grid().CurSlotStickyReels) Grid().CurSlotStickyReels->gameObject()->SetActive(false);
}

// Assumes a full grid and drops the assumption at the first free cell, which ends both loops. A
// true result stays set after this spin, because IsLastReSpin, the extra game step and the group
// effect read it later; OnReSpinEndEndTip clears it.
void SlotMachineController_Ridaduv::CheckReSpinOver() {
    IsReSpinAheadOver = true;
    for (std::int32_t reel = 0; reel < Grid().CurReelDataCount && IsReSpinAheadOver; ++reel) {
        for (std::int32_t row = Grid().RowCount(reel) - 1; row >= 0; --row) {
            if (HeldAt(reel, row) == nullptr) {
                IsReSpinAheadOver = false;
                break;
            }
        }
    }
    if (!IsReSpinAheadOver) return;
    // A full grid: no no-win tip, and the new cells play no animation of their own.
    Grid().IsLineGameOverEffect = false;
    IsAddedStickySymbol = false;
}

// ---------------------------------------------------------------------------------------------------------------
// The spin

void SlotMachineController_Ridaduv::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                       bool isSlotMachineIntial) {
    // The size before the base call marks where the new cells begin, so only those are placed and
    // cells already scrolling keep their layer. An invalid reel index counts as 0, which avoids
    // creating a list entry for it.
    const std::size_t before = IsReel(reelIndex) ? CurReelSymbolListDic[reelIndex].size() : 0;
    ReelGrid::SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial);
    if (!IsReel(reelIndex) || !CurSlotReels) return;
    const bool reSpin = SpinEventDataN && SpinEventDataN->IsReSpin;
    CellList& cells = CurReelSymbolListDic[reelIndex];
    for (std::size_t i = before; i < cells.size(); ++i) {
        if (cells[i] != nullptr) Machine().PlaceScrolling(*cells[i], reSpin);
    }
}

void SlotMachineController_Ridaduv::PlaceScrolling(SymbolController& cell, bool reSpin) {
    // During re-spins the scrolling 1s and wilds draw above the mask.
    const bool above = reSpin && cell.CurSymbolData && IsHeldSymbol(cell.CurSymbolData.get());
    // The container must be there and its reels showing before a cell is moved above the mask.
    if (above) StickyContainer();
    StickyWilds::PlaceCell(*this, cell, above, false);
}

// The same start serves both kinds of spin. A re-spin keeps the held cells and shows the mask; any
// other spin hides the mask and releases the cells, but only after the base start has run. The
// lists of new cells are emptied each time, since they describe a single spin.
void SlotMachineController_Ridaduv::SpinStartIntial() {
    const bool reSpin = SpinEventDataN && SpinEventDataN->IsReSpin;
    ShowMask(reSpin);
    // Reel cells drawn above the mask go back under the reel layer before the container goes.
    if (!reSpin) StickyWilds::CellsBackToReels(*this);
    StickyRows.clear();
    StickyCols.clear();
    IsAddedStickySymbol = false;
    SlotMachineController::SpinStartIntial();
    if (!reSpin) ReleaseHeld();
}

// Re-sorts the layers of a stopping reel once the base has fixed its result. Cells fall into three
// groups: those in the window, the one just above it, and the rest, which are treated as still
// scrolling. Setting the scatter flag has to precede the base call, which decides the stop.
void SlotMachineController_Ridaduv::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    // In re-spins no scatter run is watched: no anticipation, and every reel stops after the short pause.
    if (SpinEventDataN && SpinEventDataN->IsReSpin) IsScaterBreak = true;
    ReelGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    if (!IsReel(reelIndex) || !SpinEventDataN || !SpinEventDataN->IsReSpin || !CurSlotReels) return;
    const CellList& result = CurReelSymbolResultListDic[reelIndex];
    const CellList& cells = CurReelSymbolListDic[reelIndex];
    // The cell just above the window shows the strip's next symbol and follows the window's top row: it draws
    // above the mask only while that row is free. The cells further out keep the scrolling rule.
    SymbolController* extra = nullptr;
    // Rows run from the bottom up, so the last result entry is the top of the window and the next
    // cell in the reel's list lies just above it. Both end checks are needed: the top cell may be
    // missing from the list or be its last entry.
    if (!result.empty() && result.back() != nullptr) {
        const auto top = std::find(cells.begin(), cells.end(), result.back());
        if (top != cells.end() && top + 1 != cells.end()) extra = (top + 1)->get();
    }
    for (const auto& cell : cells) {
        if (cell != nullptr && cell.get() != extra && std::find(result.begin(), result.end(), cell) == result.end())
            Machine().PlaceScrolling(*cell, true);
    }
    for (std::size_t row = 0; row < result.size(); ++row) {
        if (result[row] != nullptr) Machine().PlaceLanded(*result[row], reelIndex, static_cast<std::int32_t>(row));
    }
    // The row passed is the window's top row, not the cell's own, because a row above the window
    // has no sticky slot to ask about.
    if (extra != nullptr) Machine().PlaceLanded(*extra, reelIndex, static_cast<std::int32_t>(result.size()) - 1);
}

void SlotMachineController_Ridaduv::PlaceLanded(SymbolController& cell, std::int32_t reel, std::int32_t row) {
    // A landing 1 or wild on a free cell draws above the mask, under the held cells; every other cell under it.
    const bool above = IsHeldSymbol(cell.CurSymbolData.get()) && HeldAt(reel, row) == nullptr;
    if (above) StickyContainer();
    StickyWilds::PlaceCell(*this, cell, above, true);
}

// Turns the landed 1s and wilds of one reel into held copies during re-spins. A row that is
// already held only has its reel cell put away again, since the reel turned beneath the copy. A
// free row gets a copy at the landed cell's world position, so the copy appears exactly over it.
engine::Routine SlotMachineController_Ridaduv::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    if (!IsReel(reelIndex) || !SpinEventDataN || !SpinEventDataN->IsReSpin) {
        co_await StartCoroutine(ReelGrid::SpecialGet(reelIndex));
        co_return;
    }
    SpinEventData& spin = *SpinEventDataN;
    const CellList& result = CurReelSymbolResultListDic[reelIndex];
    for (std::size_t at = 0; at < result.size(); ++at) {
        SymbolController* cell = result[at].get();
        if (cell == nullptr || !cell->CurSymbolData) continue;
        const auto row = static_cast<std::int32_t>(at);
        if (Machine().HeldAt(reelIndex, row) != nullptr) {
            cell->StickySet(0.0f);
            continue;
        }
        if (!Machine().IsHeldSymbol(cell->CurSymbolData.get())) continue;
        SymbolController* held =
            Machine().Hold(reelIndex, row, Machine().HeldAs(*cell->CurSymbolData), cell->transform()->position());
        if (held == nullptr) continue;
        // New cells are listed for their own animation only when more re-spins follow and this
        // spin awarded none. After an award the whole held grid is animated from
        // OnReSpinStartStartTip, so listing them would animate them twice.
        if (!spin.IsReSpinData && spin.ReSpinCount > 0) {
            Machine().IsAddedStickySymbol = true;
            // The two lists are paired by index, and their contents run against their names:
            // StickyCols takes the row and StickyRows the reel. ShowStickySymbolEffect reads them
            // back the same way, so change both places together.
            Machine().StickyCols.push_back(row);
            Machine().StickyRows.push_back(reelIndex);
        }
        // The landed cell returns to the reel layer only after its copy exists, because the copy
        // was positioned from it. Passing true keeps its place on screen.
        if (CurSlotReels) cell->transform()->SetParent(CurSlotReels->transform(), true);
        cell->StickySet(0.0f);
    }
    // Tied to reel 0 so that an award shows one banner rather than one for each reel.
    if (spin.IsReSpinData && reelIndex == 0) Machine().ShowReSpinPanel(ReSpinBannerDelay);
    // The full-grid check and the report run with the last reel and rely on the other reels having
    // added their copies by then. A re-spin with two left that adds one cell to six reports "2
    // left, 7 cells held, 1 new".
    if (reelIndex == CurReelDataCount - 1) {
        Machine().CheckReSpinOver();
        Machine().Report(std::string(spin.IsReSpinData ? "won " + std::to_string(spin.ReSpinCountAdd) + " re-spins, "
                                                       : std::to_string(std::max(0, spin.ReSpinCount)) + " left, ") +
                         Cells(Machine().HeldCount()) + " held" +
                         (Machine().StickyRows.empty() ? std::string()
                                                       : ", " + std::to_string(Machine().StickyRows.size()) + " new") +
                         (Machine().IsReSpinAheadOver ? ", the grid is full" : ""));
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------------------------
// Presentation

void SlotMachineController_Ridaduv::OwnGrid::ResultEffectClear(bool) {
    // Clears the reel cells and the copies over them alike. The sticky-ignore argument is left
    // unused, so held cells are not spared.
    for (std::int32_t reel = 0; reel < CurReelDataCount; ++reel) {
        for (const auto& cell : CurReelSymbolResultListDic[reel]) {
            if (cell != nullptr) cell->RewardEffectClear(true, true, false);
        }
        for (std::int32_t row = 0; row < RowCount(reel); ++row) {
            if (SymbolController* held = Machine().HeldAt(reel, row)) held->RewardEffectClear(true, true, false);
        }
    }
}

// A held copy takes precedence over the reel cell beneath it, which may by now show a different
// symbol.
SymbolController* SlotMachineController_Ridaduv::OwnGrid::ShownCell(std::int32_t reelIndex, std::int32_t row) {
    if (SymbolController* held = Machine().HeldAt(reelIndex, row)) return held;
    return ReelGrid::ShownCell(reelIndex, row);
}

void SlotMachineController_Ridaduv::OwnGrid::ResultLineEffectIntial() {
    if (SpinEventDataN && SpinEventDataN->IsReSpin) return;
    ReelGrid::ResultLineEffectIntial();
}

// Starts the animation for newly held cells, clearing the flag first so that it plays once per
// spin. Re-spins stop there and show no line groups; an ordinary spin goes on to the base's group
// effect.
void SlotMachineController_Ridaduv::OwnGrid::ResultLineGroupEffectStart() {
    if (Machine().IsAddedStickySymbol && !Machine().IsReSpinAheadOver) {
        Machine().IsAddedStickySymbol = false;
        StartCoroutine(Machine().ShowStickySymbolEffect(true, 0.0f));
    }
    if (SpinEventDataN && SpinEventDataN->IsReSpin) return;
    // Held cells left from the series play the normal win animation.
    for (std::int32_t reel = 0; reel < CurReelDataCount; ++reel) {
        for (std::int32_t row = 0; row < RowCount(reel); ++row) {
            if (SymbolController* held = Machine().HeldAt(reel, row)) held->IsSticky = false;
        }
    }
    ReelGrid::ResultLineGroupEffectStart();
}

// The scatter cells are hidden from the base by emptying their slots for the length of the call.
// The lists keep their size, so row indexes stay valid, and the saved copies are put back as soon
// as the base returns.
void SlotMachineController_Ridaduv::ResultLineFreeSpinEffect() {
    if (!SpinEventDataN || !SpinEventDataN->IsReSpin) {
        SlotMachineController::ResultLineFreeSpinEffect();
        return;
    }
    // In re-spins the scatters play no win animation; the rest of the step is the base's.
    std::vector<std::pair<std::int32_t, CellList>> kept;
    for (auto& [reel, cells] : Grid().CurReelSymbolResultScaterListDic) {
        kept.emplace_back(reel, cells);
        std::fill(cells.begin(), cells.end(), nullptr);
    }
    SlotMachineController::ResultLineFreeSpinEffect();
    for (auto& [reel, cells] : kept) Grid().CurReelSymbolResultScaterListDic[reel] = std::move(cells);
}

// Collects free spins during the series and starts them once. If one re-spin wins 10, this routine
// waits with a total of 10; if a later one wins 5, its routine raises the total to 15 and ends,
// leaving the first to send the start. The loops read the spin data again after every pause, since
// it can change meanwhile.
engine::Routine SlotMachineController_Ridaduv::ResultLineFreeSpin() {
    if (SpinEventDataN && SpinEventDataN->IsReSpin) {
        // Free spins won in the series wait for its end: their count outlives the re-spins' starts, and one start
        // takes every trigger's spins.
        const bool waiting = freeSpinsWon_ > 0;
        freeSpinsWon_ += SpinEventDataN->FreeSpinCountAdd;
        if (waiting) co_return;
    }
    while (SpinEventDataN && SpinEventDataN->IsGotJackpotResult)
        co_await engine::WaitForSecondsRealtime(FreeSpinPollSeconds);
    while (SpinEventDataN && SpinEventDataN->IsReSpin) co_await engine::WaitForSecondsRealtime(FreeSpinPollSeconds);
    co_await engine::WaitForSecondsRealtime(FreeSpinStartDelay);
    Dispatcher::Dispatch(SlotEvents::SpinFreeStart, SpinEventDataN);
}

// An award is never the last re-spin, even at count 0, because it starts the count again.
// Otherwise the series is over when no re-spins are left or the grid is full.
bool SlotMachineController_Ridaduv::IsLastReSpin() const {
    const SpinEventData* spin = SpinEventDataN.get();
    return spin != nullptr && spin->IsReSpin && !spin->IsReSpinData &&
           (spin->ReSpinCount <= 0 || IsReSpinAheadOver);
}

// Whether the spins were carried over is worked out before the base call, which may change the
// free-spin flag. The opening total is written after it so that the base cannot overwrite it. Both
// saved values are then cleared, so the next free spins start without them.
SlotMachineController::EventResult SlotMachineController_Ridaduv::OnFreeSpinStart(EventArg data) {
    const bool carried = freeSpinsWon_ > 0 && SpinEventDataN && !SpinEventDataN->IsFreeSpin;
    SlotMachineController::OnFreeSpinStart(data);
    if (carried) SpinEventDataN->FreeSpinAmountSum = freeSpinsOpeningWin_;
    freeSpinsWon_ = 0;
    freeSpinsOpeningWin_ = 0;
    return nullptr;
}

void SlotMachineController_Ridaduv::StickyStart(SymbolController& cell, std::int32_t group, bool loop) {
    cell.IsSticky = true;
    cell.StickySet(0.0f);
    cell.IsLineRewardEffect = false;
    cell.RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
    const std::string effect = cell.CurSymbolData ? cell.CurSymbolData->Effect : std::string();
    cell.StickyEffectStart(effect, group, StickyEffectSeconds, true, 0.0f, loop);
}

// Animates held cells in two phases, a start effect and then a loop, and keeps the re-spin loop
// waiting until both have run. With isReSpining it takes just the spin's new cells, otherwise
// every grid position. The positions are copied locally, so both phases cover the same cells even
// if the lists are cleared in between.
engine::Routine SlotMachineController_Ridaduv::ShowStickySymbolEffect(bool isReSpining, float delayTime) {
    IsStickySymbolEffectCompleted = false;
    if (std::abs(delayTime) > NoWaitBelow) co_await engine::WaitForSecondsRealtime(delayTime);
    std::vector<std::pair<std::int32_t, std::int32_t>> cells;
    if (isReSpining) {
        AutoSpinDelay = FreeSpinDelay = ReSpinDelayShare * LineEffectDelaySet;
        for (std::size_t k = 0; k < StickyRows.size() && k < StickyCols.size(); ++k)
            cells.emplace_back(StickyRows[k], StickyCols[k]);
    } else {
        for (std::int32_t reel = 0; reel < Grid().CurReelDataCount; ++reel) {
            for (std::int32_t row = Grid().RowCount(reel) - 1; row >= 0; --row) cells.emplace_back(reel, row);
        }
    }
    for (const auto& [reel, row] : cells) {
        if (SymbolController* held = HeldAt(reel, row)) StickyStart(*held, StickyStartGroup, false);
    }
    Play(ReSpinStartAudio);
    co_await engine::WaitForSecondsRealtime(FirstPhaseSeconds);
    for (const auto& [reel, row] : cells) {
        // The copy is looked up again rather than kept from the first phase, because it may have
        // been released during the wait.
        if (SymbolController* held = HeldAt(reel, row)) StickyStart(*held, StickyLoopGroup, true);
    }
    co_await engine::WaitForSecondsRealtime(SecondPhaseSeconds);
    IsStickySymbolEffectCompleted = true;
}

void SlotMachineController_Ridaduv::ShowReSpinPanel(float delayTime) {
    StartCoroutine(PlayAfter(ReSpinShowAudio, delayTime));
    RidaduvReSpinEffect* banner = RidaduvReSpinEffect_N.get();
    if (banner == nullptr) {
        // Without a banner its timing stays, so that the re-spins start as they would behind it.
        StartCoroutine([](float wait) -> engine::Routine {
            // The wait is a parameter, so it is stored with the coroutine. A captured value would
            // belong to the temporary lambda, which is gone before the wait ends.
            co_await engine::WaitForSecondsRealtime(wait);
            Dispatcher::Dispatch(SlotEvents::SpinReStartEndTip);
        }(delayTime + RidaduvReSpinEffect::ShowSeconds + RidaduvReSpinEffect::MoveSeconds +
                                  RidaduvReSpinEffect::HideSeconds));
        return;
    }
    engine::Transform* t = banner->transform();
    if (FrontContainer) t->SetParent(FrontContainer->transform(), true);
    t->SetLocalScale(engine::Vector3::one());
    t->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    // The banner is activated and given its delay before Show, which starts its run.
    banner->gameObject()->SetActive(true);
    banner->DelayTime = delayTime;
    banner->Show();
}

// Only the pointer is kept across the wait, so the sound name must outlive it; pass constants, not
// the text of a temporary string.
engine::Routine SlotMachineController_Ridaduv::PlayAfter(const char* sound, float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    Play(sound);
}

// ---------------------------------------------------------------------------------------------------------------
// The re-spin series

SlotMachineController::EventResult SlotMachineController_Ridaduv::OnReSpinStart(EventArg) {
    // Starts or restarts the series. The award replaces the remaining count instead of adding to
    // it: with 2 left and 3 awarded, the series goes on with 3, not 5. The award is then zeroed so
    // that it is not taken again.
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    // Every award starts the count afresh, one during re-spins too.
    spin.ReSpinCount = spin.ReSpinCountSum = spin.ReSpinCountAdd;
    spin.ReSpinCountAdd = 0;
    spin.IsReSpinStart = true;
    spin.ReSpinAmountSum = spin.SpinResultWin;
    StickyContainer();
    Dispatcher::Dispatch(SlotEvents::SpinReStartStartTip, SpinEventDataN);
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Ridaduv::OnReSpinStartStartTip(EventArg data) {
    // Read before the base handler, which may change the flag. A resumed series had no award spin
    // to bring up the banner from SpecialGet, so it is shown here.
    const bool resumed = SpinEventDataN && SpinEventDataN->IsReSpinContinue;
    SlotMachineController::OnReSpinStartStartTip(data);
    ShowMask(true);
    StartCoroutine(ShowStickySymbolEffect(false, resumed ? ResumedAnimationDelay : 0.0f));
    if (resumed) ShowReSpinPanel(ResumedBannerDelay);
    return nullptr;
}

// Puts the banner back under the tip container, hidden and at its normal scale and position, ready
// for the next award. The end-tip flag and the delay are reset before the base handler carries on
// with the series.
SlotMachineController::EventResult SlotMachineController_Ridaduv::OnReSpinStartEndTip(EventArg data) {
    if (RidaduvReSpinEffect_N) {
        engine::Transform* t = RidaduvReSpinEffect_N->transform();
        if (TipContainer) t->SetParent(TipContainer->transform(), true);
        t->SetLocalScale(engine::Vector3::one());
        t->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
        RidaduvReSpinEffect_N->gameObject()->SetActive(false);
    }
    IsReSpinEndStartTip = false;
    ReSpinDelay = 0.0f;
    return SlotMachineController::OnReSpinStartEndTip(data);
}

// Closes the series but leaves the copies on the grid; they go at the next ordinary spin start.
// Cells whose sticky effect is showing change to the closing effect, played once rather than
// looped.
SlotMachineController::EventResult SlotMachineController_Ridaduv::OnReSpinEndEndTip(EventArg data) {
    Play(ReSpinEndAudio);
    ShowMask(false);
    for (std::int32_t reel = 0; reel < Grid().CurReelDataCount; ++reel) {
        for (std::int32_t row = Grid().RowCount(reel) - 1; row >= 0; --row) {
            SymbolController* held = HeldAt(reel, row);
            if (held == nullptr) continue;
            held->IsSticky = true;
            held->StickySet(0.0f);
            held->IsLineRewardEffect = false;
            held->RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
            if (held->IsStickyEffectShow()) {
                const std::string effect = held->CurSymbolData ? held->CurSymbolData->Effect : std::string();
                held->StickyEffectStart(effect, StickyEndGroup, StickyEndEffectSeconds, false, 0.0f, false);
            }
        }
    }
    const std::int32_t held = HeldCount();
    IsReSpinAheadOver = false;
    if (freeSpinsWon_ > 0 && SpinEventDataN) {
        // The free spins won on the way are due again, as after the spin that won them; their total opens with
        // the series' coins, which the bottom bar has counted to and keeps showing.
        freeSpinsOpeningWin_ = SpinEventDataN->ReSpinAmountSum;
        // These fields must be set before the base handler runs at the end. freeSpinsWon_ stays
        // above 0 until OnFreeSpinStart, which uses it to recognise carried spins.
        SpinEventDataN->IsFreeSpinData = true;
        SpinEventDataN->IsFreeSpinEffectComplete = false;
        SpinEventDataN->FreeSpinCountAdd = freeSpinsWon_;
    }
    Report("the re-spins end with " + Cells(held) + " held");
    return SlotMachineController::OnReSpinEndEndTip(data);
}

// ---------------------------------------------------------------------------------------------------------------
// Helpers

void SlotMachineController_Ridaduv::ShowMask(bool shown) {
    if (Go_StickMask) Go_StickMask->gameObject()->SetActive(shown);
}

// A sound the bundle does not provide is skipped without an error.
void SlotMachineController_Ridaduv::Play(const char* sound) const {
    if (const auto clip = ServiceSlot<ISlotMachineBundle>::Get().Sound(sound))
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(clip, 1.0f);
}

void SlotMachineController_Ridaduv::Report(const std::string& text) const {
    engine::ScreenListener::Get().Shown(ShownReSpins, text);
}

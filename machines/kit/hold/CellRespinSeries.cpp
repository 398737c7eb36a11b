/*
 * Carries a series of cell re-spins between two grids of a multi-grid host, from taking the chips
 * over to handing the screen back. AfterStart, given what BeforeStart read earlier, or Resume
 * fills the cell grid's held layer, brings that grid up and shows the counter. SpinStarted and
 * ReplyTaken then keep the panel and the spin record's count in step, and a reply with no re-spins
 * left makes the collection due for CollectionStarts to claim. Close releases the chips and
 * returns to the base grid. Free spins won meanwhile are kept aside until StartKeptFreeSpins.
 */
#include "machines/kit/hold/CellRespinSeries.h"

#include <algorithm>
#include <map>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "machines/kit/series/FreeSpinsWonWithReSpins.h"
#include "machines/kit/grid/GridCell.h"
#include "machines/kit/hold/HoldReSpinLoop.h"
#include "machines/kit/grid/MultiGridHost.h"
#include "net/ClientBase.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Routine.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/data/SlotData.h"

// Null when the configured grid is absent or of another type, so callers check it before use.
CellRespinGrid* CellRespinSeries::Cells() const { return dynamic_cast<CellRespinGrid*>(host_.GridAt(setup_.CellGrid)); }

CellRespinSeries::CellRespinSeries(MultiGridHost& host, Setup setup) : host_(host), setup_(setup) {
    // Filled at construction because KeepFreeSpins and FreeSpinsWonShown dereference it unchecked.
    host_.Recorded.FreeSpinsWon = RoundRecord::KeptFreeSpins{.How = RoundRecord::KeptFreeSpins::Counted::UnlessShown};
}

// Does nothing when the grid is already current; the listener hears of it only after a swap that
// succeeded.
void CellRespinSeries::Bring(std::int32_t index, const char* shown) {
    if (host_.CurrentGrid() == index) return;
    if (host_.SwapToGrid(index) && setup_.ShownGrid != nullptr) engine::ScreenListener::Get().Shown(setup_.ShownGrid, shown);
}

// Starting is true only when the record is in neither a re-spin start nor re-spinning, so a spin
// inside a running series does not open it again.
CellRespinSeries::Opening CellRespinSeries::BeforeStart() const {
    const SpinEventData* spin = host_.SpinRecord().get();
    if (spin == nullptr) return {};
    return {.Starting = !spin->IsReSpinStart && !spin->IsReSpinning, .Resumed = spin->IsReSpinContinue};
}

bool CellRespinSeries::AfterStart(Opening opening) {
    if (!opening.Starting || !host_.SpinRecord()) return false;
    const SpinEventData& spin = *host_.SpinRecord();
    // The coins then stand at the server's balance after the trigger; the series' total opens with it.
    if (!opening.Resumed && !spin.IsFreeSpin && spin.SpinResultWin > 0) {
        const auto& stored = host_.Session().StoredSpin();
        if (stored) host_.Session().ShowCoins(stored->Svr_ChipsUpdateEventData_N);
    }
    CellRespinGrid* cells = Cells();
    const MultiGridGrid* base = host_.GridAt(setup_.BaseGrid);
    // A resumed series is on the cell grid already, with the room's chips.
    if (cells == nullptr || base == nullptr || host_.CurrentGrid() == setup_.CellGrid) return false;
    // The chips are held before the swap, so the cell grid already carries them when it comes up.
    cells->HoldBoard(base->Grid().CurReelSymbolResultDataListDic);
    Bring(setup_.CellGrid, setup_.CellName);
    Panels.ShowCounter(spin.ReSpinCount);
    return true;
}

namespace {

// Takes its delay by value and touches no series state, so nothing of the series is needed across
// the wait.
engine::Routine EndAfter(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    Dispatcher::Dispatch("SpinReEndEndTip");
}

}  // namespace

void CellRespinSeries::End() { host_.StartCoroutine(EndAfter(EndLead)); }

void CellRespinSeries::Close() {
    if (CellRespinGrid* cells = Cells()) cells->ReleaseAll();
    Panels.HideBoth();
    Bring(setup_.BaseGrid, setup_.BaseName);
}

// Rebuilds the board from a flat list with one id per cell. Id 0 means a free cell and is passed
// over quietly, while another id that gives no chip is logged and its cell stays free. `isChip`
// must be callable.
bool CellRespinSeries::Resume(const std::vector<std::int32_t>& stickyList,
                              const std::function<bool(std::int32_t)>& isChip, const char* machine) {
    const SpinEventData* spin = host_.SpinRecord().get();
    CellRespinGrid* cells = Cells();
    if (spin == nullptr || !spin->IsReSpin || !spin->IsReSpinContinue || cells == nullptr || !cells->Grid().CurSlotData)
        return false;
    const std::int32_t reels = cells->Cells.Reels();
    const std::int32_t rows = cells->Cells.Rows();
    std::map<std::int32_t, SlotMachineController::SymbolList> board;
    // Each reel gets a full column of nulls, so chips can be written by row below; the clamp keeps
    // a negative row count from turning into a huge size.
    for (std::int32_t reel = 0; reel < reels; ++reel) board[reel].assign(static_cast<std::size_t>(std::max(rows, 0)), nullptr);
    for (std::size_t index = 0; index < stickyList.size(); ++index) {
        const std::int32_t id = stickyList[index];
        const auto cell = GridCell::OfIndex(static_cast<std::int32_t>(index), reels, rows);
        if (id == 0 || !cell) continue;
        const auto symbol = isChip(id) ? cells->Grid().CurSlotData->SymbolDataGet_Id(id) : nullptr;
        if (!symbol) {
            AppUtilities::Debugger::Error("{0}'s room lists {1} at cell {2}, which is no chip; the cell stays free",
                                          machine, id, static_cast<std::int64_t>(index));
            continue;
        }
        board[cell->Reel][static_cast<std::size_t>(cell->Row)] = symbol;
    }
    cells->HoldBoard(board);
    Bring(setup_.CellGrid, setup_.CellName);
    Panels.ShowCounter(spin->ReSpinCount);
    return true;
}

void CellRespinSeries::SpinStarted() {
    const SpinEventData* spin = host_.SpinRecord().get();
    if (spin == nullptr || !spin->IsSpinning || !spin->IsReSpinStart) return;
    // Allows this spin's counter reset; without it ResetCount would act only in the first spin
    // that held a chip.
    Panels.NewSpin();
    Panels.SetCount(spin->ReSpinCount);
}

void CellRespinSeries::ReplyTaken() {
    const auto& stored = host_.Session().StoredSpin();
    SpinEventData* spin = host_.SpinRecord().get();
    // Cleared before the early return, so a reply outside the re-spins cannot leave an older
    // collection due.
    collectionDue_ = false;
    if (spin == nullptr || !stored || !stored->SpinResp_N || !spin->IsReSpinStart) return;
    const std::int32_t left = stored->SpinResp_N->re_spin_num;
    // With 2 counted and 3 in the reply, 1 is recorded as added and the count stays 2; with 1 in
    // the reply, nothing is added and the count drops to 1.
    spin->ReSpinCountAdd = std::max(0, left - spin->ReSpinCount);
    if (left < spin->ReSpinCount) spin->ReSpinCount = std::max(0, left);
    collectionDue_ = host_.CurrentGrid() == setup_.CellGrid && left <= 0 && spin->ReSpinCount <= 0;
}

// The same predicate goes on each list under one hold name. It captures this series, which must
// therefore live as long as the lists may ask it; `also` may be empty.
void CellRespinSeries::HoldWhileCollecting(std::function<bool()> also) {
    const auto collecting = [this, also = std::move(also)] { return Collecting() || (also && also()); };
    for (HoldList* list : {&host_.LandedHolds, &host_.SpinHolds, &host_.BigWinHolds, &host_.LevelUpHolds,
                           &host_.ReSpinHolds, &host_.FreeSpinHolds, &host_.AutoSpinHolds})
        list->Add(HoldReSpinLoop::CollectionHold, collecting);
}

// Can be polled: it returns true once per due reply, after the cell grid's stop effects are
// complete, and claims the collection by clearing the due flag.
bool CellRespinSeries::CollectionStarts() {
    const MultiGridGrid* cells = host_.GridAt(setup_.CellGrid);
    if (!collectionDue_ || collecting_ || cells == nullptr || !cells->Grid().IsReelStopEffectComplete) return false;
    collectionDue_ = false;
    collecting_ = true;
    return true;
}

void CellRespinSeries::ChipHeld() {
    if (host_.SpinRecord() && host_.SpinRecord()->IsReSpinStart) Panels.ResetCount(setup_.ReSpins);
}

void CellRespinSeries::KeepFreeSpins(const ProtoMessage::SpinResp& reply) {
    std::int32_t& keptByReply = host_.Recorded.FreeSpinsWon->Spins;
    // Reset first, so a reply that wins no free spins does not repeat the previous one's number.
    keptByReply = 0;
    if (!host_.SpinRecord()) return;
    const SpinEventData& spin = *host_.SpinRecord();
    const bool series = reply.re_spin_num > 0 || spin.IsReSpinStart;
    if (series && reply.free_spin_num > 0 && spin.FreeSpinCountAdd > 0) {
        // Only the first win kept sets the opening amount: if 500 came with it and 200 with a
        // later one, 500 stays. The test comes before Keep is handed the kept count.
        if (freeSpinsKept_ == 0) keptOpeningWin_ = std::max<std::int64_t>(0, reply.win_sum);
        keptByReply = FreeSpinsWonWithReSpins::Keep(host_, freeSpinsKept_);
    }
}

void CellRespinSeries::StartKeptFreeSpins() {
    // The kept win is cleared whether or not the free spins start, but is passed on only when they
    // do.
    const std::int64_t opening = std::exchange(keptOpeningWin_, 0);
    if (FreeSpinsWonWithReSpins::Start(host_, freeSpinsKept_)) startedOpeningWin_ = opening;
}

// Gives the win once. An empty result means no start is waiting to be taken, which differs from a
// start whose opening win was 0.
std::optional<std::int64_t> CellRespinSeries::TakeKeptFreeSpinsOpeningWin() {
    return std::exchange(startedOpeningWin_, std::nullopt);
}

std::int32_t CellRespinSeries::FreeSpinsWonShown() const {
    return host_.Recorded.FreeSpinsWon->Won(host_.SpinRecord().get());
}

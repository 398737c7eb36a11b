/*
 * Plays one grid's part of a spin in steps that are called from outside, and does nothing while
 * the grid's index is absent from the round's playing list. At the start it keeps the window shown
 * and clears the last result; the reply is then decoded into the reels, or the kept window is put
 * back. From there the stop is polled frame by frame, and grids wait for one another only through
 * two places in the shared round record. Presentation comes last, one step at a time. The bet and
 * spin records are shared pointers, so a flag set on the spin here is seen by whoever else holds
 * that record.
 */
#include "machines/kit/grid/MultiGridGrid.h"

#include <algorithm>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/symbols/SymbolController.h"

// The result is a position in the stop order, not a grid index: with Playing {2, 0}, grid 0 has
// place 1, grid 2 has place 0 and grid 1 gets -1.
std::int32_t MultiGridRound::PlaceOf(std::int32_t grid) const {
    const auto at = std::find(Playing.begin(), Playing.end(), grid);
    return at == Playing.end() ? -1 : static_cast<std::int32_t>(at - Playing.begin());
}

MultiGridGrid::MultiGridGrid(std::unique_ptr<ReelGrid> grid) : grid_(HandedOr<OwnGrid>(std::move(grid), *this)) {
    // A plain back pointer: grid_ is owned by this object, so the reels do not outlive what it
    // points to.
    grid_->owner_ = this;
}

MultiGridGrid::~MultiGridGrid() = default;

void MultiGridGrid::SetBetRecord(std::shared_ptr<BetEventData> bet) {
    // Copied here before the move below; the other way round this member would be left null.
    BetEventDataN = bet;
    grid_->BetEventDataN = std::move(bet);
}

void MultiGridGrid::SetSpinRecord(std::shared_ptr<SpinEventData> spin) {
    SpinEventDataN = spin;
    grid_->SpinEventDataN = std::move(spin);
}

std::int64_t MultiGridGrid::BetShown() const { return BetEventDataN ? BetEventDataN->Bet : Bet; }

// False as well before a round record is handed over, so the steps that ask this first may be
// called early.
bool MultiGridGrid::Plays() const { return Round != nullptr && Round->PlaceOf(GridIndex) >= 0; }

void MultiGridGrid::Build() {
    if (!Grid().CurSlotData) return;
    BuildReels();
    Grid().FillReels();
}

void MultiGridGrid::TakeBet(const std::shared_ptr<BetEventData>& bet, std::int64_t stake) {
    SetBetRecord(bet);
    Bet = stake;
}

// Ends at once, which lets RunPreStop go on to mark the place as done. An override holds back the
// stop of all playing grids for as long as it runs.
engine::Routine MultiGridGrid::PreStop() { co_return; }

void MultiGridGrid::SpinStarts() {
    if (!Plays() || !SpinEventDataN) return;
    // Lowered until TakeShare or TakeNoShare raises it again; MayStop refuses to stop the reels
    // meanwhile.
    hasShare_ = false;
    aheadStarted_ = aheadDone_ = false;
    shownBefore_.clear();
    // Read before the reels' own SpinStarts below, while the window is still the one the player
    // saw. TakeNoShare needs it reel by reel.
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) shownBefore_[r] = Grid().WindowSymbols(r);
    Grid().SpinStarts(SpinEventDataN->IsFreeSpin);
    StopReset();
    ClearResult();
    Grid().ResultClear(SpinEventDataN->IsFreeSpin);
}

void MultiGridGrid::StopReset() { Grid().StopReset(); }

void MultiGridGrid::SpinFrame() {
    if (Plays() && SpinEventDataN && SpinEventDataN->IsSpinning) Grid().Scroll();
}

void MultiGridGrid::StopTapped() {
    if (!Plays()) return;
    // Only the delay is cut short. MayStop still waits for the reply, the layout, every PreStop
    // and the grid before this one.
    Grid().IsSpinStop = true;
    Grid().ReelStopStartDelay = 0.0f;
}

void MultiGridGrid::ClearResult() {
    IsLineEffectFreeSpinNeed = IsLineEffectFreeSpin = false;
    IsLineEffectReSpinNeed = IsLineEffectReSpin = false;
    Grid().PresentationReset();
}

void MultiGridGrid::TakeShare(const ProtoMessage::SpinResp& reply) {
    if (!Plays() || !SpinEventDataN || !Grid().CurSlotData) return;
    const ProtoMessage::SpinResp* share = &reply;
    // Declared outside the branch because share may point to it until TakeReply has run.
    ProtoMessage::SpinResp own;
    if (Round->Several()) {
        const auto& results = reply.pepper_results;
        // Results are looked up by grid index, not by place: with Playing {2, 0}, grid 2 reads
        // pepper_results[2] although it stops first. A list too short, a null entry or an empty
        // element all count as no share.
        const auto at = static_cast<std::size_t>(GridIndex);
        if (at < results.size() && results[at] && !results[at]->element.empty()) {
            // The copy keeps the rest of the reply; only the window, the line pays and the strip
            // starts are replaced by the grid's own.
            own = reply;
            own.element = results[at]->element;
            own.line_pay = results[at]->line_pay;
            own.strip_start_indexes = results[at]->strip_start_indexes;
            share = &own;
        } else {
            share = nullptr;
        }
    } else if (reply.element.empty()) {
        share = nullptr;
    }
    if (share == nullptr) {
        AppUtilities::Debugger::Error("Grid {0} of {1} has no result in the spin reply; it stops on the window it showed",
                                      GridIndex, name());
        TakeNoShare();
        return;
    }
    ReelGrid::ReplyTaken taken = Grid().TakeReply(*share);
    // Only ever raised here; ClearResult lowers both at the next spin start.
    if (taken.ScatterTrigger) IsLineEffectFreeSpinNeed = IsLineEffectFreeSpin = true;
    decodedStops_ = std::move(taken.Stops);
    // The big-line flag is the whole machine's: a grid after one that shows a big line does not clear it.
    SpinEventDataN->IsLineBigData = SpinEventDataN->IsLineBigData || taken.LineBig;
    // Without winning lines the line presentation counts as over from the start, just as
    // TakeNoShare sets it.
    Grid().IsLineGameOverEffect = Grid().CurLineRewardDataDic.Empty();
    hasShare_ = true;
}

void MultiGridGrid::TakeNoShare() {
    if (!Plays()) return;
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        Grid().CurReelSymbolResultDataListDic[r] = shownBefore_[r];
        Grid().CurReelSymbolResultDataExtraDic[r].clear();
    }
    Grid().CurLineRewardDataDic.Clear();
    Grid().CurLineRewardGroupKeyListDic.Clear();
    Grid().IsLineGameOverEffect = true;
    // Raised although nothing was decoded: it means that there is a window to stop on, and MayStop
    // would wait for ever without it.
    hasShare_ = true;
}

// Asked each frame until the reels begin to stop; each test that fails ends the call for this
// frame. With three grids, place 0 runs its PreStop first, then 1, then 2. Once AheadCompletePlace
// is 2, place 0 may stop, and place 1 follows when StopCompletePlace is 0.
bool MultiGridGrid::MayStop(std::int32_t place) {
    const SpinEventData& spin = *SpinEventDataN;
    if (!spin.IsSpinResult || !hasShare_) return false;
    // The first-stop delay runs in game time from the reply on.
    if (Grid().ReelStopStartDelay > 0.0f) {
        Grid().ReelStopStartDelay -= engine::Time::deltaTime();
        return false;
    }
    if (!Round->LayoutComplete) return false;
    if (!aheadDone_) {
        // Starts at -1, so place 0 goes first. The flag keeps the coroutine from being started
        // again on each frame that it runs.
        if (!aheadStarted_ && place == Round->AheadCompletePlace + 1) {
            aheadStarted_ = true;
            StartCoroutine(RunPreStop(place));
        }
        return false;
    }
    const auto last = static_cast<std::int32_t>(Round->Playing.size()) - 1;
    if (Round->AheadCompletePlace < last) return false;
    return place == 0 || Round->StopCompletePlace == place - 1;
}

engine::Routine MultiGridGrid::RunPreStop(std::int32_t place) {
    co_await StartCoroutine(PreStop());
    aheadDone_ = true;
    // The place is only moved forward. Round is tested after the wait because the coroutine has
    // been suspended in between.
    if (Round) Round->AheadCompletePlace = std::max(Round->AheadCompletePlace, place);
}

void MultiGridGrid::StopFrame() {
    if (!Plays() || !SpinEventDataN || !SpinEventDataN->IsSpinning || Grid().IsReelStopEffectComplete) return;
    const std::int32_t place = Round->PlaceOf(GridIndex);
    // Once the reels have begun to stop, MayStop is no longer asked, so its conditions count for
    // the beginning only.
    if (!Grid().IsReelStopStart && !MayStop(place)) return;
    // The spin's flags are the host's: it ends the spin once every playing grid has landed.
    if (Grid().CurReelStopEffectCompleteIndex >= Grid().CurReelDataCount - 1) Grid().IsReelStopEffectComplete = true;
    Grid().StopStep(engine::Time::deltaTime(), SpinEventDataN->IsSpinResult);
    // Opens the turn of the next place. It depends on the reels having stopped, not on their
    // landing effects being over.
    if (Grid().IsReelStopComplete) Round->StopCompletePlace = std::max(Round->StopCompletePlace, place);
}

void MultiGridGrid::ResultFrame() {
    if (Plays() && Grid().PresentationFrame(LineEffectDelaySet, nullptr)) PresentationStep();
}

// One branch is taken per step, in order of priority. A trigger's flag is lowered once shown, so
// the next step falls through to the branch after it and in the end to the win groups.
void MultiGridGrid::PresentationStep() {
    if (!SpinEventDataN) return;
    SpinEventData& spin = *SpinEventDataN;
    if (spin.IsGiftSymbolData && !spin.IsGiftSymbolEffect) {
        // The gift is given a longer step: 2.0 * 1.6 = 3.2 seconds at the default setting.
        Grid().LineEffectDelay = LineEffectDelaySet * 1.6f;
        PresentGift();
    } else if (IsLineEffectReSpin) {
        PresentReSpinTrigger();
        IsLineEffectReSpin = false;
    } else if (IsLineEffectFreeSpin) {
        PresentFreeSpinTrigger();
        IsLineEffectFreeSpin = false;
    } else {
        Grid().ResultLineGroupEffectStart();
    }
}

void MultiGridGrid::PresentGift() {
    SpinEventData& spin = *SpinEventDataN;
    Grid().LightGiftPay(Bet, spin.GiftBonus);
    ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(ServiceSlot<ISlotMachineBundle>::Get().Sound("GiftAu"), 1.0f);
    // Set on the shared spin record, so the gift is presented once for the spin and not again by
    // the next step.
    spin.IsGiftSymbolEffect = true;
    StartCoroutine(GiftPaid());
}

engine::Routine MultiGridGrid::GiftPaid() {
    co_await engine::WaitForSecondsRealtime(GiftStepSeconds);
    if (SpinEventDataN) SpinEventDataN->IsGiftSymbolEffectComplete = true;
}

void MultiGridGrid::PresentReSpinTrigger() { StartCoroutine(ReSpinsStart()); }

engine::Routine MultiGridGrid::ReSpinsStart() {
    co_await engine::WaitForSecondsRealtime(ReSpinLead);
    Dispatcher::Dispatch("SpinReStart", SpinEventDataN);
}

void MultiGridGrid::PresentFreeSpinTrigger() {
    if (!SpinEventDataN) return;
    Grid().ResultLineScaterHighlight();
    ScatterPayTip();
    FreeSpinTrigger();
}

void MultiGridGrid::ScatterPayTip() { Grid().ScatterPayTip(Bet); }

void MultiGridGrid::FreeSpinTrigger() {
    if (Grid().FreeSpinTriggerSounded()) StartCoroutine(HandOver());
}

engine::Routine MultiGridGrid::HandOver() {
    // Up through the whole wait: the host's "GridFreeSpinStartDue" hold reads it, and lowering it
    // together with the dispatch would let a player's spin in before the free spins have started.
    handingOver_ = true;
    co_await StartCoroutine(HandFreeSpinsOver());
    // The start is delivered in the next pass of the bus at the latest.
    co_await engine::NextFrame();
    handingOver_ = false;
}

engine::Routine MultiGridGrid::HandFreeSpinsOver() {
    const bool free = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    // At the default 2.0 this is 0.2 seconds in free spins and 1.8 otherwise. Whether the spin is
    // free was read before the wait, so a change during it does not alter the delay.
    co_await engine::WaitForSecondsRealtime(LineEffectDelaySet * (free ? 0.1f : 0.9f));
    while (SpinEventDataN && SpinEventDataN->IsGotJackpotResult) co_await engine::WaitForSecondsRealtime(HandOverPoll);
    while (SpinEventDataN && SpinEventDataN->IsReSpin) co_await engine::WaitForSecondsRealtime(HandOverPoll);
    Dispatcher::Dispatch(SlotEvents::SpinFreeStart, SpinEventDataN);
}

void MultiGridGrid::OnLineGroupsCircled() {
    // PresentationStep lowers the second flag when it shows the trigger, while the "Need" flag
    // stays up until ClearResult. The trigger therefore comes round again after each pass of the
    // win groups.
    if (IsLineEffectFreeSpinNeed) IsLineEffectFreeSpin = true;
}

void MultiGridGrid::OwnGrid::ResultLineGroupEffectStart() {
    // Holds also for calls that do not come through ResultFrame: a parked grid lights no wins.
    if (Machine().Plays()) ReelGrid::ResultLineGroupEffectStart();
}

void MultiGridGrid::RedealAbove() {
    const CellCover cover = Grid().CoverOfCells();
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        const SymbolList* strip = Grid().StripInUse(r);
        auto cells = Grid().CurReelSymbolListDic.find(r);
        // An empty strip has no position to draw, so such a reel keeps its cells.
        if (strip == nullptr || strip->empty() || cells == Grid().CurReelSymbolListDic.end()) continue;
        const auto length = static_cast<std::int32_t>(strip->size());
        std::int32_t position = engine::Random::Range(0, length);
        // With three rows the dealing begins at index 4; cells 0 to 3 keep their symbols.
        for (std::size_t at = static_cast<std::size_t>(Grid().RowCount(r)) + 1; at < cells->second.size(); ++at) {
            SymbolController* cell = cells->second[at].get();
            if (cell == nullptr) continue;
            cell->Intial(Grid().DrawnSymbol((*strip)[static_cast<std::size_t>(position)]), nullptr, SpinEventDataN,
                         false, r, cover.Shown, cover.Ids, -1);
            cell->SetSymbolIconAlpha(1.0f);
            // Neighbouring cells get neighbouring strip symbols, wrapping at the end: from 28 on a
            // strip of 30 come 28, 29, 0, 1. A null cell is skipped without using up a position.
            position = position + 1 >= length ? 0 : position + 1;
        }
    }
}

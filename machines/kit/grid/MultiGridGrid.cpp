#include "machines/kit/grid/MultiGridGrid.h"

#include <algorithm>
#include <utility>

#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/symbols/SymbolController.h"

std::int32_t MultiGridRound::PlaceOf(std::int32_t grid) const {
    const auto at = std::find(Playing.begin(), Playing.end(), grid);
    return at == Playing.end() ? -1 : static_cast<std::int32_t>(at - Playing.begin());
}

MultiGridGrid::MultiGridGrid(std::unique_ptr<ReelGrid> grid)
    : SlotMachineController(HandedOr<OwnGrid>(std::move(grid), *this)) {
    SitAt(MachineSession::Empty());
    // Its host steps it: nothing of its own runs each frame.
    GameProcessSteps.clear();
}

bool MultiGridGrid::Plays() const { return Round != nullptr && Round->PlaceOf(GridIndex) >= 0; }

engine::Routine MultiGridGrid::IntialSlot() { co_return; }

engine::Routine MultiGridGrid::PreStop() { co_return; }

void MultiGridGrid::SpinStartIntial() {
    if (!Plays() || !SpinEventDataN) return;
    hasShare_ = false;
    aheadStarted_ = aheadDone_ = false;
    shownBefore_.clear();
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) shownBefore_[r] = Grid().WindowSymbols(r);
    SlotMachineController::SpinStartIntial();
}

void MultiGridGrid::SpinUpdate() {
    if (Plays()) SlotMachineController::SpinUpdate();
}

SlotMachineController::EventResult MultiGridGrid::OnSpinStop(EventArg data) {
    if (!Plays()) return nullptr;
    return SlotMachineController::OnSpinStop(std::move(data));
}

void MultiGridGrid::TakeShare(const ProtoMessage::SpinResp& reply) {
    if (!Plays() || !SpinEventDataN || !Grid().CurSlotData) return;
    const ProtoMessage::SpinResp* share = &reply;
    ProtoMessage::SpinResp own;
    if (Round->Several()) {
        const auto& results = reply.pepper_results;
        const auto at = static_cast<std::size_t>(GridIndex);
        if (at < results.size() && results[at] && !results[at]->element.empty()) {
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
    // The big-line flag is the whole machine's: a grid after one that shows a big line does not clear it.
    const bool lineBig = SpinEventDataN->IsLineBigData;
    TakeDecodedReply(*share);
    SpinEventDataN->IsLineBigData = SpinEventDataN->IsLineBigData || lineBig;
    IsLineGameOverEffect = Grid().CurLineRewardDataDic.begin() == Grid().CurLineRewardDataDic.end();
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
    IsLineGameOverEffect = true;
    hasShare_ = true;
}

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
    if (Round) Round->AheadCompletePlace = std::max(Round->AheadCompletePlace, place);
}

void MultiGridGrid::SpinStopUpdate() {
    if (!Plays() || !SpinEventDataN || !SpinEventDataN->IsSpinning || Grid().IsReelStopEffectComplete) return;
    SpinEventData& spin = *SpinEventDataN;
    const std::int32_t place = Round->PlaceOf(GridIndex);
    if (!Grid().IsReelStopStart && !MayStop(place)) return;
    const bool spinningEnd = spin.IsSpinningEnd;
    SlotMachineController::SpinStopUpdate();
    // The record's spin-wide flags are the host's: it ends the spin once every playing grid has landed.
    spin.IsSpinning = true;
    spin.IsSpinningEnd = spinningEnd;
    if (Grid().IsReelStopComplete) Round->StopCompletePlace = std::max(Round->StopCompletePlace, place);
}

void MultiGridGrid::ResultEffectUpdate() {
    if (Plays()) SlotMachineController::ResultEffectUpdate();
}

void MultiGridGrid::OwnGrid::ResultLineGroupEffectStart() {
    if (Machine().Plays()) ReelGrid::ResultLineGroupEffectStart();
}

void MultiGridGrid::RedealAbove() {
    const CellCover cover = Grid().CoverOfCells();
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        const SymbolList* strip = Grid().StripInUse(r);
        auto cells = Grid().CurReelSymbolListDic.find(r);
        if (strip == nullptr || strip->empty() || cells == Grid().CurReelSymbolListDic.end()) continue;
        const auto length = static_cast<std::int32_t>(strip->size());
        std::int32_t position = engine::Random::Range(0, length);
        for (std::size_t at = static_cast<std::size_t>(Grid().RowCount(r)) + 1; at < cells->second.size(); ++at) {
            SymbolController* cell = cells->second[at].get();
            if (cell == nullptr) continue;
            cell->Intial(Grid().DrawnSymbol((*strip)[static_cast<std::size_t>(position)]), nullptr, SpinEventDataN,
                         false, r, cover.Shown, cover.Ids, -1);
            cell->SetSymbolIconAlpha(1.0f);
            position = position + 1 >= length ? 0 : position + 1;
        }
    }
}

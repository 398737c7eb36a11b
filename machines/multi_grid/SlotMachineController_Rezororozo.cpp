/*
 * Carries each mystery record from the reply that brings it to the spin after, and decides which
 * of two grids is in view. A reply parks its record in next_; the spin start moves it to current_,
 * turns it into a face and lays that on both grids before the host's own start runs. The free-spin
 * pop-up handlers swap the grids through Show.
 */
#include "machines/multi_grid/SlotMachineController_Rezororozo.h"

#include <string>
#include <utility>

#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "machines/kit/registry/SymbolWords.h"
#include "machines/multi_grid/SlotMachineController_Rezororozo_S.h"
#include "platform/engine/objects/ScreenListener.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/multi_grid/Rules_Rezororozo.h"
#include "slots/engine/SlotReelsController.h"

namespace {
using Rules = slotdef::Rules_Rezororozo;

// Reel indexes count from 0 and are printed from 1: {0, 2, 3} becomes "1, 3 and 4", and an empty
// list gives an empty text.
std::string ReelNames(const std::vector<std::int32_t>& reels) {
    std::string text;
    for (std::size_t i = 0; i < reels.size(); ++i) {
        if (i > 0) text += i + 1 == reels.size() ? " and " : ", ";
        text += std::to_string(reels[i] + 1);
    }
    return text;
}
}  // namespace

void SlotMachineController_Rezororozo::BuildGrids() {
    // A later entry finds the grids in place and adds no second pair.
    if (!Grids.empty()) return;
    for (std::int32_t i = 0; i < GridCount; ++i) mysteryGrids_.Add(AddGrid<SlotMachineController_Rezororozo_S>());
}

void SlotMachineController_Rezororozo::SlotMachineIntial() {
    BuildGrids();
    const auto& room = Session().Room();
    next_ = room ? room->rudev_intrusion_result : nullptr;
    // No spin is running at entry, so a record left from an earlier one must not stay current.
    current_ = nullptr;
    MultiGridHost::SlotMachineIntial();
    // Every entry starts in the base game, even one that left inside free spins (their start pop-up swaps).
    Show(BaseGrid);
}

void SlotMachineController_Rezororozo::Show(std::int32_t grid) {
    if (SwapToGrid(grid))
        engine::ScreenListener::Get().Shown(ShownGrid, grid == FreeSpinGrid ? "free-spin grid in view" : "base grid in view");
}

void SlotMachineController_Rezororozo::SpinStartIntial() {
    // The last reply's record applies to this spin, laid on both grids' strips.
    current_ = std::move(next_);
    // Stays empty until a reply refills it, so one record cannot apply to two spins.
    next_ = nullptr;
    const std::int32_t face = Rules::Face(current_ ? current_->first_theme : 0);
    const bool inFree = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    // Reels are covered whole only in a free spin; a base spin takes just the face from its
    // record.
    const std::vector<std::int32_t> whole = inFree && current_ ? current_->first_theme_reels : std::vector<std::int32_t>{};
    for (std::int32_t i = 0; i < mysteryGrids_.End(); ++i) {
        if (auto* own = mysteryGrids_.At(i)) own->ShowMystery(face, whole);
    }
    engine::ScreenListener::Get().Shown(ShownMystery,
                                        SymbolWords::Of(Grid().CurSlotData.get(), face) +
                                            (whole.empty() ? "" : ", whole on reels " + ReelNames(whole)));
    MultiGridHost::SpinStartIntial();
}

SlotMachineController::EventResult SlotMachineController_Rezororozo::OnSvr_SpinResult(EventArg data) {
    MultiGridHost::OnSvr_SpinResult(data);
    const auto& stored = SpinReplyOf(data);
    // A reply without a record empties next_, and the following spin falls back to theme 0;
    // current_ is left alone for the running spin.
    if (stored && stored->SpinResp_N) next_ = stored->SpinResp_N->rudev_intrusion_result;
    return nullptr;
}

void SlotMachineController_Rezororozo::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    MultiGridHost::ApplySpinFeatures(reply);
    if (reply.re_spin_num <= 0 || !SpinEventDataN) return;
    AppUtilities::Debugger::Warn("Machine {0} has no re-spins; the reply's {1} are dropped", name(),
                                 static_cast<std::int64_t>(reply.re_spin_num));
    SpinEventData& spin = *SpinEventDataN;
    // Cleared after the host's step, so that nothing it set here for a re-spin remains.
    spin.IsReSpin = spin.IsReSpinData = false;
    spin.ReSpinCountAdd = 0;
    IsLineEffectReSpinNeed = IsLineEffectReSpin = false;
}

SlotMachineController::EventResult SlotMachineController_Rezororozo::OnFreeSpinStartEndTip(EventArg data) {
    Show(FreeSpinGrid);
    return MultiGridHost::OnFreeSpinStartEndTip(std::move(data));
}

SlotMachineController::EventResult SlotMachineController_Rezororozo::OnFreeSpinEndEndTip(EventArg data) {
    Show(BaseGrid);
    return MultiGridHost::OnFreeSpinEndEndTip(std::move(data));
}

/*
 * Keeps one flag, IsFreeSpinAdded, in step with the free-spin events and hands each reel stop to
 * the shared sticky-wild helpers. OnFreeSpinStart raises the flag, OwnGrid::SpinStop passes it on
 * at each reel stop, and the two tip handlers lower it again.
 */
#include "machines/classic/SlotMachineController_Dozoziz.h"

#include "app/payloads/SpinEventData.h"
#include "machines/classic/ClassicFrame.h"
#include "machines/kit/reels/StickyWilds.h"

SlotMachineController_Dozoziz::SlotMachineController_Dozoziz(std::unique_ptr<ReelGrid> grid)
    : SlotMachineController(HandedOr<OwnGrid>(std::move(grid), *this)) {
    ClassicFrame::Apply(*this);
}

void SlotMachineController_Dozoziz::SlotMachineIntial() {
    StickyWilds::LinkContainerTemplate(*this);
    SlotMachineController::SlotMachineIntial();
    StickyWilds::LayerGraphicsOff(*this);
}

void SlotMachineController_Dozoziz::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    // The base gets true whatever the caller passed; the caller's own value then decides below
    // whether the stop sound and the scatter run follow.
    ReelGrid::SpinStop(reelIndex, true, intialAlpha);
    if (IsToDone || !IsReel(reelIndex) || !SpinEventDataN) return;
    PlayReelStopSound();
    StickyWilds::ScatterRunFirstReels(Machine(), reelIndex, Machine().IsFreeSpinAdded);
}

engine::Routine SlotMachineController_Dozoziz::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    StickyWilds::Landing(Machine(), reelIndex);
    co_return;
}

SlotMachineController_Dozoziz::EventResult SlotMachineController_Dozoziz::OnFreeSpinStart(EventArg data) {
    // IsFreeSpin tells a win inside running free spins from a first award, which leaves the flag
    // down.
    if (SpinEventDataN && SpinEventDataN->IsFreeSpin) IsFreeSpinAdded = true;
    return SlotMachineController::OnFreeSpinStart(std::move(data));
}

SlotMachineController_Dozoziz::EventResult SlotMachineController_Dozoziz::OnFreeSpinStartStartTip(EventArg data) {
    SlotMachineController::OnFreeSpinStartStartTip(std::move(data));
    IsFreeSpinAdded = false;
    return nullptr;
}

SlotMachineController_Dozoziz::EventResult SlotMachineController_Dozoziz::OnFreeSpinEndEndTip(EventArg data) {
    SlotMachineController::OnFreeSpinEndEndTip(std::move(data));
    IsFreeSpinAdded = false;
    return nullptr;
}

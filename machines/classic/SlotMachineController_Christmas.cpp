/*
 * Swaps the frame effects between normal play and free spins on top of the Dozoziz controller.
 * ShowFrames does the swap: to normal at the start and when the free spins end, to the free-spin
 * frame once their start dialog closes.
 */
#include "machines/classic/SlotMachineController_Christmas.h"

#include "app/payloads/SpinEventData.h"
#include "machines/classic/ClassicFrame.h"
#include "platform/engine/objects/Transform.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

void SlotMachineController_Christmas::BgEffectIntial() {
    if (!BgEffectContainer) return;
    SlotMachineController_Dozoziz::BgEffectIntial();
    ShowFrames(false);
}

void SlotMachineController_Christmas::BgEffectSet(std::int32_t) {
    // Without the background container the frame lights are left alone too.
    if (!BgEffectContainer) return;
    ClassicFrame::BackgroundEffectsOff(*this);
    if (!FreeSpinFrameEffectContainer) return;
    for (const char* light : Lights) {
        // A light missing from the frame is skipped, and the others are still switched off.
        if (engine::Transform* found = FreeSpinFrameEffectContainer->transform()->Find(light)) {
            found->gameObject()->SetActive(false);
        }
    }
}

void SlotMachineController_Christmas::OwnGrid::CellLandingEffectStart(SymbolController& cell,
                                                                      const SymbolData& symbol) {
    cell.SpecialGetEffectStart(symbol.EffectGetKeep, true, IconHideDelay, "111", -1);
}

SlotMachineController_Christmas::EventResult SlotMachineController_Christmas::OnFreeSpinStartEndTip(EventArg data) {
    ClassicFrame::WithoutReSpinResume(*this, [&] { SlotMachineController_Dozoziz::OnFreeSpinStartEndTip(data); });
    // Comes after the parent's handler, so the frame set here is the one that stays.
    ShowFrames(true);
    return nullptr;
}

SlotMachineController_Christmas::EventResult SlotMachineController_Christmas::OnFreeSpinEndEndTip(EventArg data) {
    SlotMachineController_Dozoziz::OnFreeSpinEndEndTip(std::move(data));
    ShowFrames(false);
    return nullptr;
}

// The two frames get opposite states, so they are never left on together by this call.
void SlotMachineController_Christmas::ShowFrames(bool free) {
    if (NormalFrameEffectContainer) NormalFrameEffectContainer->SetActive(!free);
    if (FreeSpinFrameEffectContainer) FreeSpinFrameEffectContainer->SetActive(free);
}

/*
 * Adjusts the base controller for classic machines: Apply trims its step list, and the other
 * functions wrap or replace single pieces of base behaviour when a machine calls them. No state is
 * kept here; everything is read from and written to the machine passed in.
 */
#include "machines/classic/ClassicFrame.h"

#include <algorithm>
#include <string_view>

#include "app/bus/Dispatcher.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "net/NetEvents.h"
#include "slots/engine/SlotMachineController.h"

void ClassicFrame::Apply(SlotMachineController& machine) {
    auto& steps = machine.GameProcessSteps;
    // Steps are only removed, so the order stays that of the machine's own list. The string_view
    // makes the comparison go by content, not by pointer.
    steps.erase(std::remove_if(steps.begin(), steps.end(),
                               [](const SlotMachineController::GameStep& step) {
                                   return std::none_of(std::begin(Steps), std::end(Steps),
                                                       [&](std::string_view name) { return name == step.Name; });
                               }),
                steps.end());
}

void ClassicFrame::BackgroundEffectsOff(SlotMachineController& machine) {
    if (!machine.BgEffectContainer) return;
    for (auto* effect : {machine.NormalBgEffect.get(), machine.FreeSpinBgEffect.get()}) {
        if (effect != nullptr && effect->activeSelf()) effect->SetActive(false);
    }
}

void ClassicFrame::WithoutReSpinResume(SlotMachineController& machine, const std::function<void()>& step) {
    SpinEventData* spin = machine.SpinRecord().get();
    const bool reSpin = spin != nullptr && spin->IsReSpinContinue;
    if (reSpin) spin->IsReSpinContinue = false;
    step();
    if (reSpin) spin->IsReSpinContinue = true;
}

bool ClassicFrame::StopUpdateEnds(SlotMachineController& machine) {
    // Taken before the update, which may change these values. With 5 reels the test holds once the
    // index reaches 4.
    const bool ending = machine.SpinRecord() && machine.SpinRecord()->IsSpinning &&
                        machine.Grid().CurReelStopEffectCompleteIndex >= machine.Grid().CurReelDataCount - 1;
    // The qualified name calls the base version directly, so an override can call this helper
    // without recursing.
    machine.SlotMachineController::SpinStopUpdate();
    return ending;
}

void ClassicFrame::SpinCoinsShow(const SlotMachineController& machine) {
    const auto& stored = machine.Session().StoredSpin();
    if (stored) machine.Session().ShowCoins(stored->Svr_ChipsUpdateEventData_N);
}

#include "machines/classic/ClassicFrame.h"

#include <algorithm>
#include <string_view>

#include "slots/engine/SlotMachineController.h"

void ClassicFrame::Apply(SlotMachineController& machine) {
    auto& steps = machine.GameProcessSteps;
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

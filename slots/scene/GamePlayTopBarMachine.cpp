#include "slots/scene/GamePlayTopBarMachine.h"

#include "app/payloads/SpinEventData.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/scene/GamePlayControllers.h"

bool GamePlayTopBarMachine::IsSlotMachineDone() const {
    return GamePlayControllers::Instance != nullptr && GamePlayControllers::IsSlotMachineDone;
}

bool GamePlayTopBarMachine::IsInSpinSeries() const {
    const SlotMachineController* machine = SlotMachineController::Instance;
    if (GamePlayControllers::Instance == nullptr || machine == nullptr || machine->SpinEventDataN == nullptr)
        return false;
    const SpinEventData& spin = *machine->SpinEventDataN;
    return spin.IsFreeSpin || spin.IsReSpin || spin.IsAutoSpin;
}

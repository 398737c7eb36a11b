#pragma once
// The machine a machine's own pop-up or part plays for: the one its controller handed it when it linked it, or
// else the first controller above the part, looked up at its first need. While it has none (a pop-up built
// alone) its seat is the empty seat, so the part asks no server and reads no record of the player's. The handle
// reads none once the machine is destroyed. Main thread only.

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "slots/engine/MachineSession.h"
#include "slots/engine/SlotMachineController.h"

class PartMachine {
public:
    void Link(SlotMachineController& machine) { machine_ = &machine; }

    SlotMachineController* Of(const engine::Component& part) {
        if (machine_ == nullptr && part.gameObject() != nullptr)
            machine_ = part.gameObject()->GetComponentInParent<SlotMachineController>();
        return machine_.get();
    }
    MachineSession& Seat(const engine::Component& part) {
        SlotMachineController* machine = Of(part);
        return machine != nullptr ? machine->Session() : MachineSession::Empty();
    }
    // The machine linked or found so far, without a look-up (none once it is destroyed).
    SlotMachineController* Linked() const { return machine_.get(); }

private:
    engine::Ref<SlotMachineController> machine_;
};

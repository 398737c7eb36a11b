#pragma once
// A machine's own dialogs and pop-ups found by their place in the machine's object: the component of a class on
// the child at a path ("Board/Roll"), or the object of the machine's own start dialog, which becomes its
// free-spin start pop-up when the bundle links none.

#include <string>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "slots/engine/SlotMachineController.h"

namespace ChildParts {

// The T on the child at `path` under root; none when the child or its T is missing.
template <class T>
T* Part(const engine::Transform* root, const std::string& path) {
    const engine::Transform* found = root->Find(path);
    return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
}

// Makes the machine's own start dialog (a Dialog under the machine, active or not) its free-spin start pop-up,
// unless one is set already.
template <class Dialog>
void AdoptStartDialog(SlotMachineController& machine) {
    if (machine.FreeSpinStartStartTip) return;
    if (auto* dialog = machine.gameObject()->GetComponentInChildren<Dialog>(true))
        machine.FreeSpinStartStartTip = dialog->gameObject();
}

}  // namespace ChildParts

#pragma once
// A machine's own dialogs and pop-ups found by their place in the machine's object: the component of a class on
// the child at a path ("Board/Roll"), or the object of the machine's own start dialog, which becomes its
// free-spin start pop-up when the bundle links none; and the plain parts a machine makes of its own when its scene
// gives none (an object with its rect, a button with its picture).

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "slots/engine/SlotMachineController.h"

namespace ChildParts {

// The T on the child at `path` under root; none when root, the child or its T is missing.
template <class T>
T* Part(const engine::Transform* root, std::string_view path) {
    const engine::Transform* found = root != nullptr ? root->Find(path) : nullptr;
    return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
}

// Keeps the held pop-ups' watchdog from closing the machine's start dialog (a Dialog on its free-spin start
// pop-up) while the dialog says it is in play: a choice before the player, the server's answer to it on its way, a
// game the dialog runs. Closing it then would take up free spins the server has not granted.
template <class Dialog>
void HoldStartDialogInPlay(SlotMachineController& machine) {
    machine.HeldTipHolds.Add("StartDialogInPlay", [&machine] {
        const auto& tip = machine.FreeSpinStartStartTip;
        const Dialog* dialog = tip ? tip->template GetComponent<Dialog>() : nullptr;
        return dialog != nullptr && dialog->InPlay();
    });
}

// Makes the machine's own start dialog (a Dialog under the machine, active or not) its free-spin start pop-up,
// unless one is set already; a dialog that tells when it is in play is held open while it is.
template <class Dialog>
void AdoptStartDialog(SlotMachineController& machine) {
    if constexpr (requires(const Dialog& d) { d.InPlay(); }) HoldStartDialogInPlay<Dialog>(machine);
    if (machine.FreeSpinStartStartTip) return;
    if (auto* dialog = machine.gameObject()->GetComponentInChildren<Dialog>(true))
        machine.FreeSpinStartStartTip = dialog->gameObject();
}

// A new object `name` under `parent` with its rect.
inline engine::GameObject* Plain(const std::string& name, engine::GameObject* parent) {
    auto* object = engine::GameObject::Create(name, parent);
    object->AddComponent<engine::RectTransform>();
    return object;
}

// A button under `parent`, with its picture, whose click runs `click`.
inline engine::Button* PlainButton(const std::string& name, engine::GameObject* parent, std::function<void()> click) {
    auto* button = Plain(name, parent)->AddComponent<engine::Button>();
    button->gameObject()->AddComponent<engine::Image>();
    button->onClick.AddListener(std::move(click));
    return button;
}

}  // namespace ChildParts

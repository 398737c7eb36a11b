/*
 * Turns presses from code, from a look-up by path and from pointer clicks into calls of the click
 * listeners. Click and OnPointerClick both end in Press, which checks whether the button may
 * react; OnPointerDown only moves the selection.
 */
#include "platform/engine/ui/Button.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"

namespace engine {

void Button::ClickedEvent::Invoke() const {
    const auto listeners = listeners_;
    // Calling an empty std::function throws, so empty listeners are passed over.
    for (const auto& listener : listeners)
        if (listener) listener();
}

Image* Button::image() const { return gameObject()->GetComponent<Image>(); }

bool Button::IsInteractable() const { return interactable && CanvasGroup::GroupsAllowInteraction(gameObject()); }

bool Button::Press() {
    if (!IsInteractable() || !isActiveAndEnabled()) return false;
    onClick.Invoke();
    return true;
}

bool Button::Click(std::string_view nameOrPath) {
    GameObject* object = GameObject::Find(nameOrPath);
    if (object == nullptr) return false;
    Button* button = object->GetComponent<Button>();
    return button != nullptr && button->Press();
}

void Button::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) EventSystem::SetSelectedGameObject(gameObject());
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace engine

#pragma once
// A copied row or page (GameObject::Instantiate) keeps references to the widgets of its original; when it wakes it
// takes its own ones again by their path under it. Own leaves the field as it was when the path or the component
// is missing. Main thread only.

#include <string_view>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"

namespace BonusWidgets {

template <class T>
void Own(engine::Ref<T>& field, const engine::Transform& root, std::string_view path) {
    if (engine::Transform* child = root.Find(path)) {
        if (auto* widget = child->gameObject()->GetComponent<T>()) field = widget;
    }
}

inline void OwnObject(engine::Ref<engine::GameObject>& field, const engine::Transform& root, std::string_view path) {
    if (engine::Transform* child = root.Find(path)) field = child->gameObject();
}

// Shows or hides the object of a widget; nothing without one.
template <class T>
void SetShown(const engine::Ref<T>& widget, bool shown) {
    if (widget != nullptr) widget->gameObject()->SetActive(shown);
}
inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

}  // namespace BonusWidgets

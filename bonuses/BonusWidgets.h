#pragma once
// A copied row or page (GameObject::Instantiate) keeps references to the widgets of its original; when it wakes it
// takes its own ones again by their path under it. Own leaves the field as it was when the path or the component
// is missing. Main thread only.

#include <string_view>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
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

// The culling pass of a scrolling list: each row's ContainerRect is shown exactly while the row lies within
// bottom..top of the content (content y + row y); its active state changes only when it differs.
template <class Row>
void Cull(const engine::RectTransform* content, const std::vector<engine::Ref<Row>>& rows, float bottom, float top) {
    if (content == nullptr) return;
    for (const auto& row : rows) {
        if (row == nullptr || row->ContainerRect == nullptr) continue;
        const auto* rect = row->gameObject()->template GetComponent<engine::RectTransform>();
        const float y = content->anchoredPosition.y + (rect != nullptr ? rect->anchoredPosition.y : 0.0f);
        const bool shown = y >= bottom && y <= top;
        engine::GameObject* shownPart = row->ContainerRect->gameObject();
        if (shownPart->activeSelf() != shown) shownPart->SetActive(shown);
    }
}

}  // namespace BonusWidgets

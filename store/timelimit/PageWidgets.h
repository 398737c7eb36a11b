#pragma once
// Finds a page's widgets by name in its own tree. Pages of the time-limited stores are copied from the templates
// of a bundle's holder, and a copy's reference fields would still name the template's objects: each copy takes
// its widgets from its own descendants instead. Names are unique within a page; the first match in depth-first
// order is taken; a missing name leaves the field as it is.

#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"

class PageWidgets {
public:
    // The first descendant of `root` (itself excluded) named `name`, or null.
    static engine::Transform* FindDeep(engine::Transform* root, std::string_view name);

    template <class T>
    static void Take(engine::Transform* root, std::string_view name, engine::Ref<T>& field) {
        engine::Transform* found = FindDeep(root, name);
        if (found == nullptr) return;
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            field = found->gameObject();
        } else if (T* widget = found->gameObject()->template GetComponent<T>()) {
            field = widget;
        }
    }

    // The `T` of each child of `container`, in child order, appended to an empty list (a filled one is kept).
    template <class T>
    static void TakeChildren(engine::GameObject* container, std::vector<engine::Ref<T>>& list) {
        if (container == nullptr || !list.empty()) return;
        engine::Transform* parent = container->transform();
        for (int i = 0; i < parent->childCount(); ++i)
            if (T* widget = parent->GetChild(i)->gameObject()->template GetComponent<T>()) list.emplace_back(widget);
    }
};

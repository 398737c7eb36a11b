#pragma once
// Every live component of a type (enabled, on an active object), in creation order.

#include <typeinfo>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/World.h"

namespace engine {

template <class T>
std::vector<T*> FindObjectsOfType() {
    constexpr auto is = [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; };
    std::vector<T*> found;
    for (Component* component : World::LiveOfKind(typeid(T), is)) found.push_back(dynamic_cast<T*>(component));
    return found;
}

}  // namespace engine

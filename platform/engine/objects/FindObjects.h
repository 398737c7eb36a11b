#pragma once
// Every live component of a type (enabled, on an active object), in creation order.

#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/World.h"

namespace engine {

template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> found;
    World::ForEachLive([&found](Component& component) {
        if (auto* hit = dynamic_cast<T*>(&component)) found.push_back(hit);
    });
    return found;
}

}  // namespace engine

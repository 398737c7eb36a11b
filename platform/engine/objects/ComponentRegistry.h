#pragma once
// Factories of components keyed by class name, so descriptions (scenes, prefabs, bundles) can name the classes
// they need: `ComponentRegistry::Register<SlotMachineController_Zoredi>("SlotMachineController_Zoredi")` at start,
// then `object->AddComponent("SlotMachineController_Zoredi")`.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;

class ComponentRegistry {
public:
    using Factory = std::function<Component*(GameObject&)>;

    template <class T>
    static void Register(std::string className);
    // Replaces an earlier factory of the same name.
    static void Register(std::string className, Factory factory);
    static bool Has(std::string_view className);
    // Grows with every Register: what was looked up at one version holds while it stays.
    static std::uint64_t Version();
    static std::vector<std::string> Names();
    // Adds the named component to `object`; null (logged) when the name is unknown.
    static Component* Create(GameObject& object, std::string_view className);
};

}  // namespace engine

#include "platform/engine/objects/GameObject.h"

namespace engine {

template <class T>
void ComponentRegistry::Register(std::string className) {
    Register(std::move(className), [](GameObject& object) -> Component* { return object.AddComponent<T>(); });
}

}  // namespace engine

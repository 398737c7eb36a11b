/*
 * Maps class names to factories and creates components by name. Register fills the table and
 * raises the version, so a caller that caches lookups can compare Version to learn when to repeat
 * them. Nothing is ever removed.
 */
#include "platform/engine/objects/ComponentRegistry.h"

#include <map>

#include "platform/engine/core/Log.h"

namespace engine {
namespace {

// Built on first call, so registrations made during static initialization work in any order. The
// transparent comparison lets a string_view be looked up without building a string.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    return factories;
}

std::uint64_t version = 1;

}  // namespace

void ComponentRegistry::Register(std::string className, Factory factory) {
    Factories()[std::move(className)] = std::move(factory);
    ++version;
}

std::uint64_t ComponentRegistry::Version() { return version; }

bool ComponentRegistry::Has(std::string_view className) { return Factories().find(className) != Factories().end(); }

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    // Map order makes the names come out sorted.
    for (const auto& entry : Factories()) names.push_back(entry.first);
    return names;
}

Component* ComponentRegistry::Create(GameObject& object, std::string_view className) {
    const auto it = Factories().find(className);
    // An empty factory counts as unknown here, as calling it would throw, though Has reports its
    // name.
    if (it == Factories().end() || !it->second) {
        Debug::LogError("AddComponent: no component class named '" + std::string(className) + "'");
        return nullptr;
    }
    return it->second(object);
}

}  // namespace engine

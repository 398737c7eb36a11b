/*
 * Keeps declared component classes by name, with a counter raised on each Store to mark earlier
 * lookups as stale.
 */
#include "platform/engine/templates/TemplateFields.h"

namespace engine {
namespace {

std::map<std::string, TemplateClass, std::less<>>& Classes() {
    static std::map<std::string, TemplateClass, std::less<>> classes;
    return classes;
}

std::uint64_t version = 1;

}  // namespace

void TemplateFields::Store(std::string className, TemplateClass declared) {
    // Map nodes stay put: a pointer from Find survives other declarations, but redeclaring its
    // name overwrites the entry.
    Classes()[std::move(className)] = std::move(declared);
    ++version;
}

std::uint64_t TemplateFields::Version() { return version; }

const TemplateClass* TemplateFields::Find(std::string_view className) {
    const auto it = Classes().find(className);
    return it != Classes().end() ? &it->second : nullptr;
}

}  // namespace engine

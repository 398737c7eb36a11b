#pragma once
// What the definition reader says of a text: the reason it refuses it, or "" when it reads.

#include <string>

#include "slotdef/Definition.h"

namespace slotdeftest {

inline std::string Refusal(const std::string& text) {
    try {
        slotdef::Definition::Parse(text);
        return "";
    } catch (const slotdef::DefinitionError& e) {
        return e.what();
    }
}

}  // namespace slotdeftest

#pragma once
// A machine definition that does not read: its text names what is wrong ("reel 2 strip names symbol 9, not
// defined"). Thrown by the reader (Definition::Parse) and by whatever refuses a definition it cannot play; the
// caller logs it with the file or bundle the text came from and goes on without that machine.

#include <stdexcept>

namespace slotdef {

class DefinitionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace slotdef

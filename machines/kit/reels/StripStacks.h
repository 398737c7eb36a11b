#pragma once
// The reel strips of a machine as symbol lists, grown and built again. A strip list holds its reel's ids from
// the last to the first (the base build's order), so the run of a symbol that ends last in the list is the one
// that comes first in the text.

#include <cstdint>

#include "slots/engine/SlotMachineController.h"

class StripStacks {
public:
    // Inserts one more `symbolId` right after the last occurrence of it in the list, searching from the end
    // towards position 0; a list without it is left as it is. True when the list grew.
    static bool Grow(SlotMachineController::SymbolList& strip, std::int32_t symbolId);
    // Grows the stack of `symbolId` by one on every reel's normal strip and free-spin strip that it holds.
    static void GrowAll(SlotMachineController& machine, std::int32_t symbolId);
    // Empties both strip maps and refills them from the definition's strips and free-spin strips, in reel order; a
    // reel without a free-spin strip gets no entry there (the base build's rule).
    static void Rebuild(SlotMachineController& machine);
};

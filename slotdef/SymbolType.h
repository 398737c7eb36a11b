#pragma once
// Symbol type codes of a machine's definition (a symbol's Type, a scatter rule's Type).

#include <cstdint>

namespace slotdef {

enum SymbolType : std::int32_t { Plain = 0, Wild = 1, Scatter = 2, WildScatter = 12 };

}  // namespace slotdef

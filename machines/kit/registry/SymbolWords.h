#pragma once
// How the screen's lines name a machine's symbol to the player: the words of slotdef::SymbolWords, and an id the
// definition does not name as "symbol N".

#include <cstdint>
#include <string>

#include "slotdef/SymbolWords.h"

class SlotData;

namespace SymbolWords {

using slotdef::SymbolWords::Cell;
using slotdef::SymbolWords::Of;
// The symbol of `id` in `data` (none: "symbol N").
std::string Of(const SlotData* data, std::int32_t id);

}  // namespace SymbolWords

#pragma once
// The server plays the machine definition both sides read (slotdef/Definition.h), with its limits and its error.
// Its spin holds a definition within PlayBounds besides: a definition beyond them is refused when its machine is
// built (SlotEvaluator), with a DefinitionError naming the bound.

#include <cstddef>
#include <cstdint>

#include "slotdef/Definition.h"

namespace slotmaths {

using MachineDefinition = slotdef::Definition;
using DefinitionError = slotdef::DefinitionError;
using DefinitionLimits = slotdef::DefinitionLimits;
using SymbolType = slotdef::SymbolType;
using enum slotdef::SymbolType;

// What the server's evaluator holds beyond the definition's own limits: symbol ids in tables of 256 entries looked
// up once per cell. Every machine of the game keeps well within them. A window's reels and rows are the
// definition's (within DefinitionLimits): each evaluator sizes its window by its own definition (EvaluationWindow).
struct PlayBounds {
    static constexpr std::int32_t MaxSymbolId = 255;
    static constexpr std::size_t MaxLines = DefinitionLimits::MaxLines;
};
}  // namespace slotmaths

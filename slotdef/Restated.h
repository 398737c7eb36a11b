#pragma once
// A constant that a rules header (slotdef/<family>/Rules_<Name>.h) restates of its machine's definition and lists in
// its `Restates`: a symbol id of the type the rules take it for, or a count of one of the definition's sections. The
// slotdef tests hold every rules header's list against the shipped definition of the header's machine (its `Code`),
// so that a definition the header contradicts fails. The grid and the wild and the scatter under their usual names
// need no entry: the tests find Reels, Rows, Wild, WildSymbol, WildId, Scatter, ScatterSymbol and ScatterId by name.

#include <cstdint>

#include "slotdef/SymbolType.h"

namespace slotdef {

struct Restated {
    enum class Holds : std::uint8_t {
        Reels,          // the definition's reel count
        Rows,           // the definition's rows (its tallest reel's)
        FirstReelRows,  // the rows of reel 0
        Symbol,         // a symbol of the definition, of `Type`
        Specials,       // the count of special scatter entries
        BetStripTypes,  // the bet types: the base reels and one per bet strip set
        BorderLevels,   // the highest border level a special entry names (its word), the valued entry aside
        BorderEntries,  // the highest entry (Param1) a level names
    };

    const char* Name = "";
    std::int64_t Value = 0;
    Holds What = Holds::Symbol;
    std::int32_t Type = Plain;

    static constexpr Restated Symbol(const char* name, std::int64_t id, std::int32_t type) {
        return {name, id, Holds::Symbol, type};
    }
    static constexpr Restated Count(const char* name, std::int64_t value, Holds what) { return {name, value, what}; }
};

}  // namespace slotdef

#pragma once
// How a machine's symbols pay beyond what their definition's types say, from the definition's traits
// (slotdef::MachineTraits) and its rules (MachineRules::Pays), as they are handed to the evaluator: a symbol that
// pays and runs as another one (a marked letter paying as its plain letter), a scatter that counts more than once,
// and symbols that pay by their number of cells anywhere on the window instead of along lines. Every table is by
// symbol id and starts as "nothing of its own". A plain record.

#include <array>
#include <cstdint>
#include <vector>

#include "tools/gameserver/maths/engine/MachineDefinition.h"

namespace slotmaths {

class SymbolPays {
public:
    SymbolPays() {
        for (std::int32_t id = 0; id <= PlayBounds::MaxSymbolId; ++id) {
            PaysAs[static_cast<std::size_t>(id)] = id;
            AlsoPaysAs[static_cast<std::size_t>(id)] = id;
            ScatterWeight[static_cast<std::size_t>(id)] = 1;
        }
    }

    // The symbol a cell of this id pays and runs as.
    std::array<std::int32_t, PlayBounds::MaxSymbolId + 1> PaysAs{};
    // A second symbol a cell of this id pays as in ways wins (a second PaysAs role of the id): it counts in the ways
    // of both. Itself for none.
    std::array<std::int32_t, PlayBounds::MaxSymbolId + 1> AlsoPaysAs{};
    // How many scatters one scatter cell of this id counts as.
    std::array<std::int32_t, PlayBounds::MaxSymbolId + 1> ScatterWeight{};
    // Symbols paid by their cells anywhere on the window (their pay row for that count, times the whole bet), never
    // along lines.
    std::vector<std::int32_t> Anywhere;
};

}  // namespace slotmaths

#pragma once
// What a rules header (slotdef/<family>/Rules_<Name>.h) says of its machine's definition: its machine (`Code`), and the
// constants it restates of that definition, found by their usual names (the grid: Reels, Rows; the wild and the
// scatter: Wild, WildSymbol, WildId, Scatter, ScatterSymbol, ScatterId) and listed by the header itself
// (`Restates`, slotdef/Restated.h). The build lists every rules header (tests/slotdef/CMakeLists.txt), so that a
// new one is checked without an edit here.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "slotdef/Restated.h"

namespace rulesheaders {

// A restated constant as the check holds it: a symbol under a usual name may be of its usual type or a
// wild-scatter, which is both.
struct Check {
    std::string Name;
    slotdef::Restated Said;
    bool OrWildScatter = false;
};

struct HeaderFacts {
    std::string Header;
    int Code = 0;
    std::vector<Check> Checks;
    // The valued scatter's entry of a border machine, which names no level.
    std::int32_t ValuedScatterIndex = -1;
    std::string ValuedScatterType;
};

// Every rules header's facts, in the order of their names.
std::vector<HeaderFacts> EveryHeader();

// A rules header names its machine.
template <class Rules>
concept NamesItsMachine = requires {
    Rules::Code;
};

template <class Rules>
HeaderFacts FactsOf(const char* header) {
    using slotdef::Restated;
    static_assert(NamesItsMachine<Rules>, "a rules header names its machine (static constexpr int Code)");
    HeaderFacts facts{header, Rules::Code, {}, -1, ""};
    const auto said = [&](const char* name, std::int64_t value, Restated::Holds holds, std::int32_t type,
                          bool orWildScatter) {
        facts.Checks.push_back({std::string(header) + "::" + name, {name, value, holds, type}, orWildScatter});
    };
    if constexpr (requires { Rules::Reels; })
        said("Reels", Rules::Reels, Restated::Holds::Reels, slotdef::Plain, false);
    if constexpr (requires { Rules::Rows; }) said("Rows", Rules::Rows, Restated::Holds::Rows, slotdef::Plain, false);
#define LUMORA_USUAL_SYMBOL(constant, type) \
    if constexpr (requires { Rules::constant; }) said(#constant, Rules::constant, Restated::Holds::Symbol, type, true)
    LUMORA_USUAL_SYMBOL(Wild, slotdef::Wild);
    LUMORA_USUAL_SYMBOL(WildSymbol, slotdef::Wild);
    LUMORA_USUAL_SYMBOL(WildId, slotdef::Wild);
    LUMORA_USUAL_SYMBOL(Scatter, slotdef::Scatter);
    LUMORA_USUAL_SYMBOL(ScatterSymbol, slotdef::Scatter);
    LUMORA_USUAL_SYMBOL(ScatterId, slotdef::Scatter);
#undef LUMORA_USUAL_SYMBOL
    if constexpr (requires { Rules::Restates; }) {
        for (const Restated& entry : Rules::Restates)
            facts.Checks.push_back({std::string(header) + "::" + entry.Name, entry, false});
    }
    if constexpr (requires { Rules::ValuedScatterIndex; }) {
        facts.ValuedScatterIndex = Rules::ValuedScatterIndex;
        facts.ValuedScatterType = Rules::ValuedScatterType;
    }
    return facts;
}

}  // namespace rulesheaders

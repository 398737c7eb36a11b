#pragma once
// The chip records of the hold-and-spin machines' rules headers (slotdef::ReplyChipRecord), by machine code: the
// build lists every header that writes one (cmake/RulesRecords.cmake, Recorded); a variant takes its machine's.

#include <map>

#include "slotdef/ReplyChipRecord.h"

namespace replychips {

using Rows = std::map<int, slotdef::ReplyChipRecord>;

template <class Rules>
void Add(Rows& rows) {
    rows.emplace(Rules::Code, Rules::ReplyChips);
    if constexpr (requires { Rules::VariantCode; }) rows.emplace(Rules::VariantCode, Rules::ReplyChips);
}

// The records of the rules headers that write one (made by the build).
Rows Recorded();

}  // namespace replychips

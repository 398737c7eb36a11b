/*
 * Lengthens a reel strip by widening its first run of the stack symbol.
 */
#include "slotdef/classic/Rules_50virar.h"

#include <algorithm>

namespace slotdef {

void Rules_50virar::Grow(const std::vector<std::int32_t>& strip, std::int32_t added, std::vector<std::int32_t>& grown) {
    const auto first = std::find(strip.begin(), strip.end(), StackSymbol);
    const auto more = first != strip.end() && added > 0 ? static_cast<std::size_t>(added) : 0;
    // Resizing may invalidate `first` if `grown` is `strip` itself, so they must differ; {4, 13}
    // with 2 added becomes {4, 13, 13, 13}.
    grown.resize(strip.size() + more);
    const auto front = std::copy(strip.begin(), first, grown.begin());
    std::copy(first, strip.end(), std::fill_n(front, more, StackSymbol));
}

}  // namespace slotdef

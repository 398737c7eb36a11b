/*
 * Rewrites separators in a copy of the name, the cell form starting from the spaced one.
 */
#include "slotdef/SymbolWords.h"

#include <algorithm>

namespace slotdef {

std::string SymbolWords::Of(std::string_view name) {
    std::string words(name);
    std::replace(words.begin(), words.end(), '_', ' ');
    return words;
}

std::string SymbolWords::Cell(std::string_view name) {
    std::string token = Of(name);
    // Spaces the name itself held become hyphens too.
    std::replace(token.begin(), token.end(), ' ', '-');
    return token;
}

}  // namespace slotdef

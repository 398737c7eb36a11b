/*
 * Turns symbol names and ids into display text; the id form runs the found name through the text
 * form, while null data, an unknown id and an empty name share one numbered fallback.
 */
#include "machines/kit/SymbolWords.h"

#include <algorithm>

#include "slots/engine/SlotData.h"
#include "slots/engine/SymbolsData.h"

std::string SymbolWords::Of(std::string_view name) {
    std::string words(name);
    std::replace(words.begin(), words.end(), '_', ' ');
    return words;
}

std::string SymbolWords::Of(const SlotData* data, std::int32_t id) {
    const auto symbol = data != nullptr ? data->SymbolDataGet_Id(id) : nullptr;
    return symbol != nullptr && !symbol->Name.empty() ? Of(symbol->Name) : "symbol " + std::to_string(id);
}

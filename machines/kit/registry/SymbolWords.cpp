/*
 * Names a symbol from its definition record, falling back to its number when the data, record or
 * name is missing.
 */
#include "machines/kit/registry/SymbolWords.h"

#include "slots/engine/data/SlotData.h"
#include "slots/engine/data/SymbolsData.h"

std::string SymbolWords::Of(const SlotData* data, std::int32_t id) {
    const auto symbol = data != nullptr ? data->SymbolDataGet_Id(id) : nullptr;
    return symbol != nullptr && !symbol->Name.empty() ? Of(symbol->Name) : "symbol " + std::to_string(id);
}

#pragma once
// The chip table the hold-and-spin tests share: band 16-28 with the value chips 16 (x5) and 17 (x10) and the
// jackpot chips 26, 27, 28 (the ids between them are missing from the definition); and jackpot results by type and
// value.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "machines/kit/HoldChipTable.h"
#include "machines/kit/HoldCollection.h"
#include "slots/engine/SlotData.h"
#include "slots/engine/SymbolsData.h"

namespace holdtest {

inline HoldChipTable Chips() {
    HoldChipTable::Layout layout;
    layout.FirstChip = 16;
    layout.LastChip = 28;
    layout.JackpotChips = {26, 27, 28};
    HoldChipTable table(layout);
    SlotData data;
    data.SymbolsData = std::make_shared<SymbolsData>();
    data.SymbolsData->SymbolData.emplace();
    for (const auto& [id, nname] :
         std::map<int, std::string>{{16, "x_5_10"}, {17, "x_10_10"}, {26, "x_0_1"}, {27, "x_0_1"}, {28, "x_0_1"}}) {
        auto symbol = std::make_shared<SymbolData>();
        symbol->Id = id;
        symbol->NName = nname;
        data.SymbolsData->SymbolData->push_back(symbol);
    }
    table.Build(data);
    return table;
}

inline HoldCollection::Results Results(std::vector<std::pair<int, std::int64_t>> typed) {
    HoldCollection::Results results;
    for (const auto& [type, value] : typed) {
        auto result = std::make_shared<ProtoMessage::JackpotResult>();
        result->type = type;
        result->value = value;
        results.push_back(result);
    }
    return results;
}

}  // namespace holdtest

#pragma once
// How the screen's lines name a machine's symbol to the player: its definition's name with the underscores that join
// its words read as spaces ("BIG_LANTERN": "BIG LANTERN", "TALL_GOLD_1": "TALL GOLD 1"); an id the definition does
// not name, as "symbol N".

#include <cstdint>
#include <string>
#include <string_view>

class SlotData;

namespace SymbolWords {

std::string Of(std::string_view name);
// The symbol of `id` in `data` (none: "symbol N").
std::string Of(const SlotData* data, std::int32_t id);

}  // namespace SymbolWords

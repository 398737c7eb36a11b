#pragma once
// How a machine's symbol is named to the player, on the client's screens and in the server's round transcripts
// alike: its definition's name with the underscores that join its words read as spaces ("BIG_LANTERN": "BIG
// LANTERN", "TALL_GOLD_1": "TALL GOLD 1"). A grid's cell, where a space would part its columns, joins the same words
// with hyphens ("BIG-LANTERN").

#include <string>
#include <string_view>

namespace slotdef::SymbolWords {

std::string Of(std::string_view name);
// The words of `name` as one token, for a cell of a grid.
std::string Cell(std::string_view name);

}  // namespace slotdef::SymbolWords

/*
 * Turns the wild's name in the slot definition into a weighted table of bet multipliers and draws
 * from it. CashTableOf finds the name in the XML and hands it to Parse, whose running sums Pick
 * then searches.
 */
#include "slotdef/freespin/Rules_Vudozideva.h"

#include <pugixml.hpp>

#include <charconv>
#include <limits>
#include <string>

namespace slotdef {

namespace {

constexpr std::string_view WildPrefix = "Wild_";

// A whole number of the whole text, or false.
bool WholeNumber(std::string_view text, std::int32_t& value) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts a minus sign and stops at the first non-digit, so both the end and the
    // sign are checked.
    return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

}  // namespace

Rules_Vudozideva::CashTable Rules_Vudozideva::CashTable::Parse(std::string_view wildName) {
    CashTable table;
    if (wildName.substr(0, WildPrefix.size()) == WildPrefix) wildName.remove_prefix(WildPrefix.size());
    while (!wildName.empty()) {
        const auto end = wildName.find('_');
        const auto piece = wildName.substr(0, end);
        // The npos case is split off because npos + 1 wraps to 0, which would keep the whole text
        // and loop forever.
        wildName = end == std::string_view::npos ? std::string_view{} : wildName.substr(end + 1);
        const auto dot = piece.find('.');
        if (dot == std::string_view::npos) continue;
        std::int32_t multiplier = 0, weight = 0;
        if (!WholeNumber(piece.substr(0, dot), multiplier) || !WholeNumber(piece.substr(dot + 1), weight)) continue;
        // Tested before adding, so Sum can't overflow; a later, lighter piece may still fit.
        if (weight > std::numeric_limits<std::int32_t>::max() - table.Sum) continue;
        table.Sum += weight;
        // "Wild_2.50_5.30" gives sums 50 and 80: draws 0 to 49 pick 2, draws 50 to 79 pick 5.
        table.RunningSums.push_back(table.Sum);
        table.Multipliers.push_back(multiplier);
    }
    return table;
}

std::int32_t Rules_Vudozideva::CashTable::Pick(std::int32_t r) const {
    if (Multipliers.empty()) return 0;
    for (std::size_t i = 0; i < RunningSums.size(); ++i) {
        // A zero-weight entry repeats the sum before it, so no draw from 0 up stops there.
        if (RunningSums[i] > r) return Multipliers[i];
    }
    return Multipliers.front();
}

Rules_Vudozideva::CashTable Rules_Vudozideva::CashTableOf(std::string_view definitionXml) {
    pugi::xml_document document;
    if (!document.load_buffer(definitionXml.data(), definitionXml.size())) return {};
    // A missing node yields null handles, ending in an empty name and table.
    const auto symbol = document.child("SlotData").child("SymbolsData").find_child_by_attribute(
        "SymbolData", "Id", std::to_string(WildId).c_str());
    return CashTable::Parse(symbol.attribute("NName").as_string());
}

}  // namespace slotdef

/*
 * Builds a chip table from a definition's XML and answers lookups and weighted draws on it. Read
 * picks the symbols of the wanted ids, ChipOf turns each one's NName into a chip, and Add appends
 * it while extending the running sums and the id index. Pick and Sum work from those sums alone,
 * so Add must remain the one place where chips_, sums_, sums2_ and positions_ grow, in step. Coins
 * stands apart and uses no table.
 */
#include "slotdef/ChipTable.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "slotdef/DefinitionError.h"
#include "slotdef/DefinitionLimits.h"

namespace slotdef {

namespace {

template <class Int>
std::optional<Int> Whole(std::string_view text) {
    Int value = 0;
    // The whole text must be consumed: "12" reads, while "", "12x", " 12", "+12" and a number too
    // large for Int all give none.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A chip's multiplier: a whole number, or a decimal; none when it does not read or lies outside 0 to MaxPay.
std::optional<double> Multiplier(std::string_view text) {
    // The point alone decides how the text is read: "5" goes through the whole-number path, "0.5"
    // through the double one, and "1e3" is refused because it has no point and is not a whole
    // number.
    if (text.find('.') == std::string_view::npos) {
        const auto whole = Whole<std::int64_t>(text);
        if (!whole || *whole < 0 || *whole > DefinitionLimits::MaxPay) return std::nullopt;
        return static_cast<double>(*whole);
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !(value >= 0) || value > DefinitionLimits::MaxPay)
        return std::nullopt;
    return value;
}

// There is one field more than there are underscores, so the result is never empty: "a__5" gives
// "a", "" and "5", and an empty text gives one empty field.
std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const auto stop = text.find('_', start);
        fields.push_back(text.substr(start, stop == std::string_view::npos ? std::string_view::npos : stop - start));
        if (stop == std::string_view::npos) return fields;
        start = stop + 1;
    }
}

// The chip of a symbol's name and numbers; none when a number does not read.
std::optional<ChipTable::Chip> ChipOf(std::int32_t id, std::string name, std::string_view numbers,
                                      ChipTable::Weights weights) {
    ChipTable::Chip chip{id, std::move(name)};
    const auto fields = Fields(numbers);
    const std::size_t needed = weights == ChipTable::Weights::Second ? 4 : 3;
    // With Weights::First, "x_2.5_30" becomes MultiplierD 2.5, Multiplier 2 and Weight 30. With
    // Weights::Second the same text has three fields of the four needed, so the chip is returned
    // with its zeros.
    if (fields.size() < needed) return chip;
    const auto multiplier = Multiplier(fields[1]);
    const auto weight = Whole<std::int32_t>(fields[2]);
    if (!multiplier || !weight || *weight < 0) return std::nullopt;
    chip.MultiplierD = *multiplier;
    chip.Multiplier = static_cast<std::int64_t>(std::floor(*multiplier));
    chip.Weight = *weight;
    if (weights == ChipTable::Weights::Second) {
        const auto weight2 = Whole<std::int32_t>(fields[3]);
        if (!weight2 || *weight2 < 0) return std::nullopt;
        chip.Weight2 = *weight2;
    }
    return chip;
}

}  // namespace

ChipTable ChipTable::Read(std::string_view xml, std::int32_t first, std::int32_t last, Weights weights) {
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size())) throw DefinitionError("chip table: definition is not XML");
    const pugi::xml_node symbols = document.child("SlotData").child("SymbolsData");
    if (!symbols) throw DefinitionError("chip table: definition has no SymbolsData");
    // The first symbol of an id is the one results name, as the definition reads it.
    std::map<std::int32_t, pugi::xml_node> byId;
    for (const pugi::xml_node s : symbols.children("SymbolData")) {
        const auto id = Whole<std::int32_t>(s.attribute("Id").value());
        // emplace leaves an id that is already there alone, so a later duplicate does not step in
        // even when the first symbol's numbers turn out not to read. The map also gives the rising
        // id order.
        if (id && *id >= first && *id <= last) byId.emplace(*id, s);
    }
    ChipTable table;
    for (const auto& [id, node] : byId) {
        if (auto chip = ChipOf(id, node.attribute("Name").value(), node.attribute("NName").value(), weights))
            table.Add(std::move(*chip));
    }
    return table;
}

std::int64_t ChipTable::Coins(double multiplier, std::int64_t bet) {
    constexpr auto top = std::numeric_limits<std::int64_t>::max();
    if (!(multiplier > 0) || bet <= 0) return 0;
    // Whole multipliers below 2^53 are exact as doubles: count them in whole numbers.
    if (multiplier < 9007199254740992.0 && std::floor(multiplier) == multiplier) {
        const auto whole = static_cast<std::int64_t>(multiplier);
        // Compared by division before multiplying, so the product itself cannot overflow.
        return whole > top / bet ? top : whole * bet;
    }
    const double product = multiplier * static_cast<double>(bet);
    // The constant becomes 2^63 as a double, so a product that passes is small enough for the cast
    // below. The negated test also sends an infinity or a NaN to the top.
    if (!(product < 9223372036854775807.0)) return top;
    const double below = std::floor(product);
    const double rest = product - below;
    auto coins = static_cast<std::int64_t>(below);
    // 0.5 at a bet of 5 is 2.5: below is 2, already even, so it stays 2. At a bet of 7 it is 3.5,
    // and the odd 3 goes up to 4.
    if (rest > 0.5 || (rest == 0.5 && coins % 2 != 0)) ++coins;
    return coins;
}

void ChipTable::Add(Chip chip) {
    // A chip that cannot be drawn repeats the previous sum, which keeps one sum per chip. Weights
    // 10, 0 and 20 give 10, 10 and 30.
    const auto next = [](const std::vector<std::int64_t>& sums, std::int32_t weight) {
        const std::int64_t sum = sums.empty() ? 0 : sums.back();
        return weight > 0 && sum + weight <= std::numeric_limits<std::int32_t>::max() ? sum + weight : sum;
    };
    sums_.push_back(next(sums_, chip.Weight));
    sums2_.push_back(next(sums2_, chip.Weight2));
    if (chip.MultiplierD == 0.0) chip.MultiplierD = static_cast<double>(chip.Multiplier);
    if (chip.Id >= 0 && chip.Id < IndexedIds) {
        const auto at = static_cast<std::size_t>(chip.Id);
        if (positions_.size() <= at) positions_.resize(at + 1, 0);
        // Filled only while still 0, so a repeated id keeps pointing at its first chip, the same
        // one OfAlong finds.
        if (positions_[at] == 0) positions_[at] = static_cast<std::uint32_t>(chips_.size() + 1);
    }
    chips_.push_back(std::move(chip));
}

const ChipTable::Chip* ChipTable::OfAlong(std::int32_t id) const {
    const auto found = std::find_if(chips_.begin(), chips_.end(), [id](const Chip& c) { return c.Id == id; });
    return found == chips_.end() ? nullptr : &*found;
}

std::int64_t ChipTable::Sum(Weights weights) const {
    const auto& sums = weights == Weights::Second ? sums2_ : sums_;
    return sums.empty() ? 0 : sums.back();
}

const ChipTable::Chip* ChipTable::Pick(std::int64_t r, Weights weights) const {
    if (chips_.empty()) return nullptr;
    const auto& sums = weights == Weights::Second ? sums2_ : sums_;
    // The first running sum above r: as the sums never fall, the count of those at most r, counted without a
    // branch per chip (a table holds a few dozen chips).
    std::size_t below = 0;
    // With sums 10, 10, 30, an r of 9 counts none and picks the first chip, while 10 to 29 count
    // two and pick the third. When every sum is 0, all are counted and the line below falls back
    // to the first chip.
    for (const auto sum : sums) below += sum <= r ? 1 : 0;
    return below == sums.size() ? &chips_.front() : &chips_[below];
}

}  // namespace slotdef

/*
 * Turns amounts into short texts with K, M or B suffixes and looks up country codes. Each number
 * function pairs a static rule table with number patterns and leaves the printing to
 * NumberAbbreviation; the one-argument NormalNumberString asks for the unit first, so that its
 * pattern can depend on it. The tables are built on first use and only read afterwards.
 */
#include "app/text/UIExtension.h"

#include <string_view>

#include "app/text/NumberAbbreviation.h"

namespace UIExtension {
namespace {

using Rule = NumberAbbreviation::Rule;
using Precision = NumberAbbreviation::Precision;

using namespace NumberUnits;

const Rule& Normal() {
    static const Rule rule{kK, {{kK, kK, "K"}, {kM, kM, "M"}, {kB, kB, "B"}}, false, Precision::SingleWidened};
    return rule;
}

}  // namespace

// The divisor is smaller than the amount that selects it, so large values keep many digits:
// 1234567890123 passes kT, is divided by kK and comes out as 1,234,567,936 after single-precision
// rounding.
std::string CoinNumberString(std::int64_t self) {
    static const Rule rule{kT, {{kT, kK, "K"}, {kP, kM, "M"}, {kE, kB, "B"}}, false, Precision::SingleWidened};
    return NumberAbbreviation::Abbreviate(self, rule, "N0", "N0");
}

std::string BetNumberString(std::int64_t self) {
    static const Rule rule{kM, {{kM, kK, "K"}, {kB, kM, "M"}, {kT, kB, "B"}}, false, Precision::SingleWidened};
    return NumberAbbreviation::Abbreviate(self, rule, "N0", "N0");
}

std::string NormalNumberString(std::int64_t self) {
    const Rule& rule = Normal();
    const int chosen = NumberAbbreviation::Choose(self, rule);
    if (chosen < 0) return NumberAbbreviation::Abbreviate(self, rule, "N0", "N0");
    const auto& unit = rule.units[static_cast<std::size_t>(chosen)];
    // Tested on the integer, before any rounding: 2,000 gives "2K" and 1,500 gives "1.5K", while
    // 2,000,000,000 gives "2.0B" because kB is excluded.
    const bool whole = unit.divisor != kB && self % unit.divisor == 0;
    return NumberAbbreviation::Quotient(self, rule, unit, whole ? "N0" : "N1");
}

std::string NormalNumberString(std::int64_t self, const std::optional<std::string>& format) {
    // A missing format becomes an empty pattern. The view borrows the caller's string, which
    // outlives the call.
    const std::string_view pattern = format ? std::string_view(*format) : std::string_view();
    return NumberAbbreviation::Abbreviate(self, Normal(), pattern, pattern);
}

std::string BetNumberString(std::int64_t self, bool isDot, std::int32_t dotCount,
                            const std::optional<std::string>& format) {
    // Same units as the plain bet text, but with Precision::Double.
    static const Rule rule{kM, {{kM, kK, "K"}, {kB, kM, "M"}, {kT, kB, "B"}}, false, Precision::Double};
    const std::string_view pattern = format ? std::string_view(*format) : std::string_view();
    return NumberAbbreviation::WithDecimals(self, rule, isDot, dotCount, pattern, false);
}

const std::map<std::string, std::string> COUTRYCODES = {
    {"Afrikaans", "ZA"},
    {"Arabic", "SA"},
    {"Basque", "US"},
    {"Belarusian", "BY"},
    {"Bulgarian", "BJ"},
    {"Catalan", "ES"},
    {"Chinese", "CN"},
    {"Czech", "HK"},
    {"Danish", "DK"},
    {"Dutch", "BE"},
    {"English", "US"},
    {"Estonian", "EE"},
    {"Faroese", "FU"},
    {"Finnish", "FI"},
    {"French", "FR"},
    {"German", "DE"},
    {"Greek", "JR"},
    {"Hebrew", "IL"},
    {"Hungarian", "HU"},
    {"Icelandic", "IS"},
    {"Indonesian", "ID"},
    {"Italian", "IT"},
    {"Japanese", "JP"},
    {"Korean", "KR"},
    {"Latvian", "LV"},
    {"Lithuanian", "LT"},
    {"Norwegian", "NO"},
    {"Polish", "PL"},
    {"Portuguese", "PT"},
    {"Romanian", "RO"},
    {"Russian", "RU"},
    {"SerboCroatian", "SP"},
    {"Slovak", "SK"},
    {"Slovenian", "SI"},
    {"Spanish", "ES"},
    {"Swedish", "SE"},
    {"Thai", "TH"},
    {"Turkish", "TR"},
    {"Ukrainian", "UA"},
    {"Vietnamese", "VN"},
    {"ChineseSimplified", "CN"},
    {"ChineseTraditional", "CN"},
    {"Unknown", "US"},
};

std::string ToCountryCode(const std::string& language) {
    const auto found = COUTRYCODES.find(language);
    // The match is exact and case-sensitive. The "Unknown" entry must stay in the table, or at()
    // throws std::out_of_range.
    return found != COUTRYCODES.end() ? found->second : COUTRYCODES.at("Unknown");
}

}  // namespace UIExtension

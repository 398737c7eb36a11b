/*
 * Turns text into scalar values and back for the XmlValue specialisations. The readers trim
 * blanks, parse into a temporary and assign the target only once the whole text has matched, so a
 * false return leaves the caller's value as it was.
 */
#include "app/player/XmlValue.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A leading "+" is allowed before the digits (from_chars takes only "-").
std::string_view SkipPlus(std::string_view text) {
    // "+-5" keeps its plus and is then refused by from_chars; without the second test it would
    // read as -5. A lone "+" stays too and fails the same way.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

template <class I>
bool ParseInteger(std::string_view text, I& value) {
    text = SkipPlus(Trim(text));
    if (text.empty()) return false;
    I parsed{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed, 10);
    // Stopping early counts as failure: "12a" yields 12 but ends at the "a". Overflow fails as
    // well, so 2147483648 is refused for a 32-bit value instead of wrapping.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

template <class F>
bool ParseFloating(std::string_view text, F& value) {
    text = Trim(text);
    if (text == "INF" || text == "+INF") {
        value = INFINITY;
        return true;
    }
    if (text == "-INF") {
        value = -INFINITY;
        return true;
    }
    if (text == "NaN") {
        value = NAN;
        return true;
    }
    text = SkipPlus(text);
    if (text.empty()) return false;
    // Only plain decimal and exponent forms: no "inf"/"nan" spellings of other languages.
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
    }
    F parsed{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // Catches what the character filter lets through, such as "1-2" or "1e999", which is out of
    // range.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

template <class F>
std::string FormatFloating(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    char buffer[64];
    // Without a precision, to_chars gives the shortest text that reads back to the same F. Float
    // therefore needs its own instantiation: 0.1f gives "0.1", but widened to double it would give
    // "0.10000000149011612".
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return "0";
    return std::string(buffer, end);
}

}  // namespace

namespace XmlText {

std::string FromInt(std::int64_t value) { return std::to_string(value); }
std::string FromDouble(double value) { return FormatFloating(value); }
std::string FromFloat(float value) { return FormatFloating(value); }
bool ToInt32(std::string_view text, std::int32_t& value) { return ParseInteger(text, value); }
bool ToInt64(std::string_view text, std::int64_t& value) { return ParseInteger(text, value); }
bool ToDouble(std::string_view text, double& value) { return ParseFloating(text, value); }
bool ToFloat(std::string_view text, float& value) { return ParseFloating(text, value); }

bool ToBool(std::string_view text, bool& value) {
    text = Trim(text);
    // The match is case-sensitive, so "True" is refused.
    if (text == "true" || text == "1") {
        value = true;
        return true;
    }
    if (text == "false" || text == "0") {
        value = false;
        return true;
    }
    return false;
}

}  // namespace XmlText

bool XmlValue<LocalDateTime>::FromText(std::string_view text, LocalDateTime& value) {
    const auto parsed = LocalDateTime::Parse(Trim(text));
    if (!parsed) return false;
    value = *parsed;
    return true;
}

/*
 * Turns a format string and typed arguments into text in a single left-to-right pass. Format
 * copies literal runs, collapses doubled braces and parses each item into an index, a width and a
 * format part, then asks the chosen Arg for its text and pads it. Arg keeps its value in a
 * variant, so numbers reach NumberFormatter with their own type. Bad input throws before anything
 * is returned, so a caller never sees partial output.
 */
#include "app/text/StringFormat.h"

#include "app/text/NumberFormatter.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

const char* const kBadFormat = "Input string was not in a correct format.";
const char* const kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

StringFormat::Arg::Arg() = default;
StringFormat::Arg::Arg(bool value) : value_(value) {}
// Held as a one-character string, so it prints as that character and takes no number format.
StringFormat::Arg::Arg(char value) : value_(std::string(1, value)) {}
StringFormat::Arg::Arg(float value) : value_(value) {}
StringFormat::Arg::Arg(double value) : value_(value) {}
// A null pointer leaves the variant at monostate, so it prints as nothing; building a std::string
// from null would be undefined.
StringFormat::Arg::Arg(const char* value) {
    if (value != nullptr) value_ = std::string(value);
}
StringFormat::Arg::Arg(std::string value) : value_(std::move(value)) {}
StringFormat::Arg::Arg(std::string_view value) : value_(std::string(value)) {}
StringFormat::Arg::Arg(const Arg& other) = default;
StringFormat::Arg::Arg(Arg&& other) noexcept = default;
StringFormat::Arg& StringFormat::Arg::operator=(const Arg& other) = default;
StringFormat::Arg& StringFormat::Arg::operator=(Arg&& other) noexcept = default;
StringFormat::Arg::~Arg() = default;

void StringFormat::Arg::SetInt32(std::int32_t value) { value_ = value; }
void StringFormat::Arg::SetInt64(std::int64_t value) { value_ = value; }

bool StringFormat::Arg::IsNull() const { return std::holds_alternative<std::monostate>(value_); }

std::string StringFormat::Arg::ToText(std::string_view format) const {
    // One overload per alternative keeps a value from being converted to a neighbouring type; a
    // type added to the variant needs its own here.
    struct Visitor {
        std::string_view format;
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool value) const { return value ? "True" : "False"; }
        std::string operator()(const std::string& value) const { return value; }
        std::string operator()(std::int32_t value) const { return NumberFormatter::Format(value, format); }
        std::string operator()(std::int64_t value) const { return NumberFormatter::Format(value, format); }
        std::string operator()(float value) const { return NumberFormatter::Format(value, format); }
        std::string operator()(double value) const { return NumberFormatter::Format(value, format); }
    };
    return std::visit(Visitor{format}, value_);
}

std::string StringFormat::Format(std::string_view format, const std::vector<Arg>& args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    const std::size_t n = format.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = format[i];
        // Outside an item a closing brace is valid only when doubled; a lone one throws.
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            throw std::invalid_argument(kBadFormat);
        }
        if (c != '{') {
            // The literal text up to the next brace, in one piece.
            const std::size_t end = std::min(format.find_first_of("{}", i), n);
            // The character at i is no brace, so end lies past i and the loop always advances.
            out.append(format, i, end - i);
            i = end;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // A format item.
        ++i;
        // The index must follow the brace directly: "{ 0}" and "{}" both throw.
        if (i >= n || !IsDigit(format[i])) throw std::invalid_argument(kBadFormat);
        std::size_t index = 0;
        while (i < n && IsDigit(format[i])) {
            index = index * 10 + static_cast<std::size_t>(format[i] - '0');
            // Checked after each digit, so the value cannot overflow however many digits follow.
            if (index >= 1000000) throw std::invalid_argument(kBadFormat);
            ++i;
        }
        if (index >= args.size()) throw std::invalid_argument(kBadIndex);
        while (i < n && format[i] == ' ') ++i;
        int width = 0;
        bool leftAlign = false;
        if (i < n && format[i] == ',') {
            ++i;
            while (i < n && format[i] == ' ') ++i;
            if (i < n && format[i] == '-') {
                leftAlign = true;
                ++i;
            }
            if (i >= n || !IsDigit(format[i])) throw std::invalid_argument(kBadFormat);
            while (i < n && IsDigit(format[i])) {
                width = width * 10 + (format[i] - '0');
                if (width >= 1000000) throw std::invalid_argument(kBadFormat);
                ++i;
            }
            while (i < n && format[i] == ' ') ++i;
        }
        std::string_view itemFormat;
        if (i < n && format[i] == ':') {
            const std::size_t start = ++i;
            // The first closing brace ends the format part, so "{0:N0}}" leaves a lone brace that
            // throws on the next turn.
            while (i < n && format[i] != '}') {
                if (format[i] == '{') throw std::invalid_argument(kBadFormat);
                ++i;
            }
            itemFormat = format.substr(start, i - start);
        }
        if (i >= n || format[i] != '}') throw std::invalid_argument(kBadFormat);
        ++i;
        std::string text = args[index].ToText(itemFormat);
        // The width is a minimum, counted in bytes: "1,234" in "{0,8}" gets 3 spaces, while a
        // longer text is kept whole. Comparing first keeps the unsigned subtraction from wrapping.
        const std::size_t pad = static_cast<std::size_t>(width) > text.size() ? width - text.size() : 0;
        if (!leftAlign) out.append(pad, ' ');
        out += text;
        if (leftAlign) out.append(pad, ' ');
    }
    return out;
}

#pragma once
// Text helpers of the Extension family: separated text to lists, arrays and dictionaries and back, digits
// picked out of text, reversal and partial upper-casing, and conversions between text, UTF-8 bytes, Base64,
// hexadecimal and the GB2312 code page.
//
// Texts are UTF-8 std::string; counts, positions and reversal work on UTF-16 code units as the rest of the
// app counts characters. Splitting keeps empty pieces ("1,,2" gives three). Separator characters are single
// UTF-16 code units. Errors go to the caller: FormatException for numbers or Base64 that do not parse,
// std::out_of_range for numbers beyond their type, std::invalid_argument for argument errors.

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/text/NumberFormatter.h"

// Names of an enumeration's members for Extension::GetEnumArray; specialise with a static
// `Names()` returning a list of (name, member) pairs.
template <class T>
struct EnumNameTable;

namespace Extension {

namespace detail {

std::vector<std::string> Split(std::string_view text, char16_t separator);
std::string RemoveSpaces(std::string_view text);
std::int64_t ParseInteger(std::string_view text, std::int64_t min, std::int64_t max);

inline std::string ElementText(const std::string& value) { return value; }
inline std::string ElementText(const char* value) { return value; }
inline std::string ElementText(std::string_view value) { return std::string(value); }
inline std::string ElementText(bool value) { return value ? "True" : "False"; }
inline std::string ElementText(char value) { return std::string(1, value); }

template <class T>
std::string ElementText(const T& value) {
    if constexpr (std::is_arithmetic_v<T>) {
        if constexpr (std::is_floating_point_v<T>) {
            return NumberFormatter::Format(value);
        } else if constexpr (std::is_signed_v<T>) {
            return NumberFormatter::Format(static_cast<std::int64_t>(value));
        } else {
            return std::to_string(value);
        }
    } else if constexpr (std::is_enum_v<T>) {
        return NumberFormatter::Format(static_cast<std::int64_t>(value));
    } else if constexpr (requires {
                             value.has_value();
                             *value;
                         }) {
        if (!value.has_value()) throw std::invalid_argument("null element");
        return ElementText(*value);
    } else if constexpr (requires {
                             value == nullptr;
                             *value;
                         }) {
        if (value == nullptr) throw std::invalid_argument("null element");
        return ElementText(*value);
    } else {
        return std::string(value.ToString());
    }
}

// As ElementText, but a null value prints empty.
template <class T>
std::string ValueText(const T& value) {
    if constexpr (requires { value.has_value(); }) {
        if (!value.has_value()) return {};
    } else if constexpr (requires { value == nullptr; }) {
        if (value == nullptr) return {};
    }
    return ElementText(value);
}

template <class T>
const std::vector<std::pair<std::string, T>>* EnumNamesOf() {
    if constexpr (requires { EnumNameTable<T>::Names(); }) {
        static const std::vector<std::pair<std::string, T>> names = [] {
            const auto& table = EnumNameTable<T>::Names();
            return std::vector<std::pair<std::string, T>>(table.begin(), table.end());
        }();
        return &names;
    } else {
        return nullptr;
    }
}

}  // namespace detail

// ---- Collections to text ----

// Each element's text with `separator` between; empty for a null or empty list. A null element throws.
template <class L>
std::string ToString(const L& iList, std::string_view separator) {
    const auto* list = [&]() -> const auto* {
        if constexpr (requires { iList.has_value(); }) {
            return iList ? &*iList : nullptr;
        } else if constexpr (requires { iList.get(); }) {
            return iList.get();
        } else {
            return &iList;
        }
    }
    ();
    std::string out;
    if (list == nullptr) return out;
    bool first = true;
    for (const auto& item : *list) {
        if (!first) out += separator;
        first = false;
        out += detail::ElementText(item);
    }
    return out;
}

// "key : value ; " per entry, joined; a null value prints empty; empty for a null dictionary.
template <class D>
std::string DicToString(const D& dictionary) {
    const auto* dic = [&]() -> const auto* {
        if constexpr (requires { dictionary.has_value(); }) {
            return dictionary ? &*dictionary : nullptr;
        } else if constexpr (requires { dictionary.get(); }) {
            return dictionary.get();
        } else {
            return &dictionary;
        }
    }
    ();
    std::string out;
    if (dic == nullptr) return out;
    for (const auto& [key, value] : *dic) {
        out += detail::ValueText(key) + " : " + detail::ValueText(value) + " ; ";
    }
    return out;
}

// key, strSplit, value, arrSplit per entry ("a:1,b:2," for ',' and ':').
std::string ToFormatString(const std::map<std::string, std::int32_t>& dic, char16_t arrSplit, char16_t strSplit);

// ---- Text to collections ----

// Reads back what ToFormatString writes: empty pieces and pieces without strSplit are skipped; a repeated key
// is std::invalid_argument.
std::map<std::string, std::int32_t> ToDictionary(std::string_view str, char16_t arrSplit, char16_t strSplit);
// One 64-bit integer per piece, empty pieces included (an empty piece is a FormatException).
std::vector<std::int64_t> Split_Longs(std::string_view arg, char16_t splitChar);
// Null for a null or empty text; otherwise one value per piece with every space removed.
std::optional<std::vector<std::int32_t>> GetIntArray(const std::optional<std::string>& str, char16_t c);
std::optional<std::vector<float>> GetFloatArray(const std::optional<std::string>& str, char16_t c);
std::optional<std::vector<std::string>> GetStringArray(const std::optional<std::string>& str, char16_t c);

// One member per piece, given by its name (EnumNameTable<T>, case-sensitive) or its number.
template <class T>
std::optional<std::vector<T>> GetEnumArray(const std::optional<std::string>& str, char16_t c) {
    if constexpr (!std::is_enum_v<T>) {
        throw std::invalid_argument("类型参数不合法，当前泛型类的类型参数必须为枚举类型");
    } else {
        if (!str || str->empty()) return std::nullopt;
        using U = std::underlying_type_t<T>;
        std::vector<T> out;
        for (const std::string& raw : detail::Split(*str, c)) {
            const std::string piece = detail::RemoveSpaces(raw);
            const bool numeric =
                !piece.empty() && (piece[0] == '-' || piece[0] == '+' || (piece[0] >= '0' && piece[0] <= '9'));
            if (numeric) {
                const auto number =
                    detail::ParseInteger(piece, static_cast<std::int64_t>(std::numeric_limits<U>::min()),
                                         static_cast<std::int64_t>(std::numeric_limits<U>::max()));
                out.push_back(static_cast<T>(static_cast<U>(number)));
                continue;
            }
            const auto* names = detail::EnumNamesOf<T>();
            bool found = false;
            if (names != nullptr) {
                for (const auto& [name, member] : *names) {
                    if (name == piece) {
                        out.push_back(member);
                        found = true;
                        break;
                    }
                }
            }
            if (!found) throw std::invalid_argument("Requested value '" + piece + "' was not found.");
        }
        return out;
    }
}

// ---- Text operations ----

// How many code units equal `c`; 0 for a null or empty text.
std::int32_t Count(const std::optional<std::string>& str, char16_t c);
// The code units in reverse order; a null or empty text is std::invalid_argument. A surrogate pair comes
// out split, and each half becomes U+FFFD.
std::string Reverse(const std::optional<std::string>& str);
// True when every character is an ASCII digit; false for a null or empty text.
bool IsNumeric(const std::optional<std::string>& str);
// The runs of decimal digits: the first alone with `isbreak`, else all joined; the text itself when none.
std::string GetNumeric(std::string_view str, bool isbreak);
// Upper-cases code units index .. length - 1 (`length` is an end position).
std::optional<std::string> ToSubUpper(const std::optional<std::string>& str, std::int32_t index, std::int32_t length);

// ---- Encodings ----

std::string Base64Encode(std::string_view plainText);
// FormatException for text that is not Base64; the bytes are read as UTF-8.
std::string Base64Decode(std::string_view base64EncodedData);
// The same bytes as they stand (binary data).
std::vector<std::uint8_t> Base64DecodeBytes(std::string_view base64EncodedData);
std::vector<std::uint8_t> StringToUTF8ByteArray(std::string_view pXmlString);
// Invalid sequences become U+FFFD.
std::string UTF8ByteArrayToString(const std::vector<std::uint8_t>& characters);
std::string ToHex(const std::vector<std::uint8_t>& bytes, bool upperCase);
// The text after a round trip through GB2312: characters it cannot hold come back as "?".
// std::runtime_error when the platform has no GB2312 converter.
std::string GB2312ToUTF8(std::string_view text);
std::string UTF8ToGB2312(std::string_view text);
// A new array of `count` bytes holding those of `bytes` from `index` on (as many as remain), zero-filled after.
std::vector<std::uint8_t> SubBytes(const std::vector<std::uint8_t>& bytes, std::int32_t index, std::int32_t count);

}  // namespace Extension

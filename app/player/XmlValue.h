#pragma once
// Text forms of the scalar values that records exchange as XML: numbers in invariant decimal form (shortest text
// that reads back to the same value; "INF", "-INF" and "NaN" for the special floating values), flags as "true" and
// "false" (reading also takes "1" and "0"), date-times as LocalDateTime text, strings as they are.
//
// XmlValue<T>::ToText gives no text for a null value (a null string), which is then not written at all.
// XmlValue<T>::FromText is false when the text is not a value of T (surrounding blanks are allowed for numbers
// and flags); the whole document is then refused.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/text/LocalDateTime.h"

namespace XmlText {

std::string FromInt(std::int64_t value);
std::string FromDouble(double value);
std::string FromFloat(float value);
bool ToInt32(std::string_view text, std::int32_t& value);
bool ToInt64(std::string_view text, std::int64_t& value);
bool ToDouble(std::string_view text, double& value);
bool ToFloat(std::string_view text, float& value);
bool ToBool(std::string_view text, bool& value);

}  // namespace XmlText

template <class T>
struct XmlValue;

template <>
struct XmlValue<std::int32_t> {
    static std::optional<std::string> ToText(std::int32_t value) { return XmlText::FromInt(value); }
    static bool FromText(std::string_view text, std::int32_t& value) { return XmlText::ToInt32(text, value); }
};

template <>
struct XmlValue<std::int64_t> {
    static std::optional<std::string> ToText(std::int64_t value) { return XmlText::FromInt(value); }
    static bool FromText(std::string_view text, std::int64_t& value) { return XmlText::ToInt64(text, value); }
};

template <>
struct XmlValue<bool> {
    static std::optional<std::string> ToText(bool value) { return std::string(value ? "true" : "false"); }
    static bool FromText(std::string_view text, bool& value) { return XmlText::ToBool(text, value); }
};

template <>
struct XmlValue<double> {
    static std::optional<std::string> ToText(double value) { return XmlText::FromDouble(value); }
    static bool FromText(std::string_view text, double& value) { return XmlText::ToDouble(text, value); }
};

template <>
struct XmlValue<float> {
    static std::optional<std::string> ToText(float value) { return XmlText::FromFloat(value); }
    static bool FromText(std::string_view text, float& value) { return XmlText::ToFloat(text, value); }
};

template <>
struct XmlValue<std::string> {
    static std::optional<std::string> ToText(const std::string& value) { return value; }
    static bool FromText(std::string_view text, std::string& value) {
        value.assign(text);
        return true;
    }
};

template <>
struct XmlValue<std::optional<std::string>> {
    static std::optional<std::string> ToText(const std::optional<std::string>& value) { return value; }
    static bool FromText(std::string_view text, std::optional<std::string>& value) {
        value = std::string(text);
        return true;
    }
};

template <>
struct XmlValue<LocalDateTime> {
    static std::optional<std::string> ToText(const LocalDateTime& value) { return value.ToText(); }
    static bool FromText(std::string_view text, LocalDateTime& value);
};

template <class T>
concept XmlScalar = requires(const T& in, T& out, std::string_view text) {
    { XmlValue<T>::ToText(in) } -> std::same_as<std::optional<std::string>>;
    { XmlValue<T>::FromText(text, out) } -> std::same_as<bool>;
};

#pragma once
// Composite formatting with numbered placeholders: "{0}", "{1,8}", "{2:N0}", "{{" and "}}" for literal braces.
//
// Item syntax: "{" index [ "," alignment ] [ ":" format ] "}". A positive alignment pads on the left, a negative
// one on the right. Numbers are formatted by NumberFormatter with the item's format part (en-US: "," thousands
// separator, "." decimal point, leading "-"); strings and flags ignore the format part; a null argument prints as
// nothing.
//
// A malformed format string or an index beyond the arguments throws std::invalid_argument: the caller's format
// string is at fault.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

class StringFormat {
public:
    // One argument of a composite format, kept with its type so number formats can apply.
    class Arg {
    public:
        // The variant's constructors, assignments and destructor are instantiated once, in StringFormat.cpp: this
        // header is in most of the project's files, and each compiled its own copies of them all.
        Arg();
        Arg(std::nullptr_t) : Arg() {}
        Arg(std::nullopt_t) : Arg() {}
        Arg(bool value);
        Arg(char value);
        Arg(float value);
        Arg(double value);
        Arg(const char* value);
        Arg(std::string value);
        Arg(std::string_view value);
        template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>) Arg(T value) {
            if constexpr (std::is_signed_v<T> && sizeof(T) <= sizeof(std::int32_t)) {
                SetInt32(static_cast<std::int32_t>(value));
            } else if constexpr (std::is_signed_v<T> || sizeof(T) < sizeof(std::int64_t)) {
                SetInt64(static_cast<std::int64_t>(value));
            } else if (value <= static_cast<T>(INT64_MAX)) {
                SetInt64(static_cast<std::int64_t>(value));
            } else {
                // Beyond the signed 64-bit range: kept as a double.
                *this = Arg(static_cast<double>(value));
            }
        }
        template <class T>
        requires std::constructible_from<Arg, const T&> Arg(const std::optional<T>& value) : Arg() {
            if (value.has_value()) *this = Arg(*value);
        }
        // Any object that can describe itself as text.
        template <class T>
        requires requires(const T& t) {
            { t.ToString() } -> std::convertible_to<std::string>;
        }
        Arg(const T& value) : Arg(std::string(value.ToString())) {}

        Arg(const Arg& other);
        Arg(Arg&& other) noexcept;
        Arg& operator=(const Arg& other);
        Arg& operator=(Arg&& other) noexcept;
        ~Arg();

        bool IsNull() const;
        // The argument as text, formatted with the item's format part (empty for none).
        std::string ToText(std::string_view format) const;

    private:
        void SetInt32(std::int32_t value);
        void SetInt64(std::int64_t value);

        std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string> value_;
    };

    static std::string Format(std::string_view format, const std::vector<Arg>& args);

    template <class... A>
    requires(std::constructible_from<Arg, const A&>&&...) static std::string
        Format(std::string_view format, const A&... args) {
        return Format(format, std::vector<Arg>{Arg(args)...});
    }
};

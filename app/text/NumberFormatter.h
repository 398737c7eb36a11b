#pragma once
// Number texts under the en-US conventions that the whole app shows: "," groups of three, "." decimal point,
// a leading "-". Patterns:
//   standard  "N"d (grouped, d decimals), "F"d (fixed), "P"d (times 100, grouped, "%"), "D"d (integers, zero
//             padded), "E"d (scientific), "G"d (general); d defaults as usual (2 for N, F and P, 6 for E);
//   custom    "0" (digit always shown), "#" (digit when significant), "." (decimal point), "," (grouping between
//             digit places, or a division by 1,000 right before the point), "%" (times 100), quoted or
//             backslash-escaped literals, every other character as it stands;
//   empty     the general form.
// Doubles are first taken to 15 significant digits and singles to 7; the digit string is then cut to the
// decimals the pattern asks for, a dropped digit of 5 or more rounding up in magnitude (half away from zero).
// A result that rounds to zero carries no minus sign. NaN and infinities print "NaN", "Infinity", "-Infinity".

#include <cstdint>
#include <string>
#include <string_view>

class NumberFormatter {
public:
    static std::string Format(std::int64_t value, std::string_view format = {});
    static std::string Format(std::int32_t value, std::string_view format = {});
    static std::string Format(double value, std::string_view format = {});
    static std::string Format(float value, std::string_view format = {});
};

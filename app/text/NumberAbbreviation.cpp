/*
 * Turns a 64-bit count into a short text by picking a unit from the given rule, dividing by that
 * unit's divisor and printing the quotient in front of the unit letter. Choose makes the pick for
 * both Abbreviate and WithDecimals, and its -1 sends them to the whole-number text. Floating
 * quotients go through PrintQuotient, where the rule's precision decides whether NumberFormatter
 * sees a float or a double. No state is kept between calls, so the rule and the arguments settle
 * the result.
 */
#include "app/text/NumberAbbreviation.h"

#include <cmath>
#include <limits>

#include "app/text/NumberFormatter.h"

int NumberAbbreviation::Choose(std::int64_t value, const Rule& rule) {
    if (value < rule.wholeBelow) return -1;
    int chosen = -1;
    // The last unit reached wins, so the units must stand in ascending order of `from`. An empty
    // list, or no unit reached, leaves -1.
    for (std::size_t i = 0; i < rule.units.size(); ++i) {
        const Unit& unit = rule.units[i];
        // As a double, a value just under a bound can reach it: 999,999,999,999,999,999 rounds to
        // 10^18 and takes a unit starting there, while the integer comparison keeps it below.
        const bool reached =
            rule.compareAsDouble ? static_cast<double>(value) >= static_cast<double>(unit.from) : value >= unit.from;
        if (reached) chosen = static_cast<int>(i);
    }
    return chosen;
}

namespace {

double QuotientValue(std::int64_t value, const NumberAbbreviation::Rule& rule, const NumberAbbreviation::Unit& unit) {
    if (rule.precision == NumberAbbreviation::Precision::Double) {
        return static_cast<double>(value) / static_cast<double>(unit.divisor);
    }
    return static_cast<double>(static_cast<float>(value) / static_cast<float>(unit.divisor));
}

std::string PrintQuotient(double quotient, const NumberAbbreviation::Rule& rule, std::string_view pattern) {
    // A single quotient widened to double converts back to the same single exactly.
    if (rule.precision == NumberAbbreviation::Precision::Single) {
        return NumberFormatter::Format(static_cast<float>(quotient), pattern);
    }
    return NumberFormatter::Format(quotient, pattern);
}

}  // namespace

std::string NumberAbbreviation::Quotient(std::int64_t value, const Rule& rule, const Unit& unit,
                                         std::string_view pattern) {
    return PrintQuotient(QuotientValue(value, rule, unit), rule, pattern) + unit.letter;
}

std::string NumberAbbreviation::Abbreviate(std::int64_t value, const Rule& rule, std::string_view wholePattern,
                                           std::string_view quotientPattern) {
    const int chosen = Choose(value, rule);
    if (chosen < 0) return NumberFormatter::Format(value, wholePattern);
    return Quotient(value, rule, rule.units[static_cast<std::size_t>(chosen)], quotientPattern);
}

std::string NumberAbbreviation::WithDecimals(std::int64_t value, const Rule& rule, bool isDot, std::int32_t dotCount,
                                             std::string_view format, bool truncate) {
    const int chosen = Choose(value, rule);
    if (chosen < 0) return NumberFormatter::Format(value, "N0");
    const Unit& unit = rule.units[static_cast<std::size_t>(chosen)];

    const bool exact = rule.doubleRemainderAboveK && unit.divisor > 1000
                           ? std::fmod(static_cast<double>(value), static_cast<double>(unit.divisor)) == 0.0
                           : value % unit.divisor == 0;
    if (!isDot || exact) return Quotient(value, rule, unit, "N0");

    if (dotCount == -1) {
        if (rule.generalFallback) return Quotient(value, rule, unit, {});
        // The largest unit not above the chosen one that divides the value, else the whole number.
        for (int i = chosen; i >= 0; --i) {
            // With units K and M, 1,500,000 is no whole number of M but is 1,500 times K, so it
            // prints "1,500K". The integer division is exact here, so no rounding enters.
            const Unit& lower = rule.units[static_cast<std::size_t>(i)];
            if (value % lower.divisor == 0) return NumberFormatter::Format(value / lower.divisor, "N0") + lower.letter;
        }
        return NumberFormatter::Format(value, "N0");
    }

    const std::string pattern = format.empty() ? "N" + std::to_string(dotCount) : "0." + std::string(format);
    if (truncate && !format.empty()) {
        // 10^length in single precision, as a 32-bit integer; beyond its range it takes the integer's
        // lowest value, as the conversion does on common hardware.
        const float power = std::pow(10.0f, static_cast<float>(format.size()));
        // Converting a float outside the integer's range is undefined in C++, so the comparison
        // comes before the cast. A format of ten characters already exceeds the range.
        const std::int32_t factor =
            power < 2147483648.0f ? static_cast<std::int32_t>(power) : std::numeric_limits<std::int32_t>::min();
        // 1,239 over 1,000 with format "00" gives 1.239, then floor(123.9) / 100 = 1.23, where
        // plain printing would round to 1.24.
        const double truncated = std::floor(QuotientValue(value, rule, unit) * factor) / factor;
        return PrintQuotient(truncated, rule, pattern) + unit.letter;
    }
    return Quotient(value, rule, unit, pattern);
}

#pragma once
// The rules behind the abbreviated number texts ("2,500K", "1.5M"): a value below a member's limit prints
// whole; otherwise the largest unit whose lower bound it reaches is chosen and value / the unit's own divisor
// is printed followed by the unit letter. A quotient is never carried into the next unit.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The unit sizes of the abbreviated texts.
namespace NumberUnits {
constexpr std::int64_t kK = 1000;
constexpr std::int64_t kM = 1000000;
constexpr std::int64_t kB = 1000000000;
constexpr std::int64_t kT = 1000000000000;
constexpr std::int64_t kP = 1000000000000000;
constexpr std::int64_t kE = 1000000000000000000;
}  // namespace NumberUnits

class NumberAbbreviation {
public:
    struct Unit {
        std::int64_t from;     // the value must reach this to use the unit
        std::int64_t divisor;  // the unit's own divisor
        const char* letter;
    };

    enum class Precision {
        Single,         // quotient in 32-bit floating point, the single printed to 7 digits
        SingleWidened,  // quotient in 32-bit floating point, widened to a double and printed to 15 digits
        Double,         // quotient in 64-bit floating point
    };

    struct Rule {
        std::int64_t wholeBelow = 0;
        std::vector<Unit> units;
        bool compareAsDouble = false;  // choose the unit by comparing the value as a double
        Precision precision = Precision::Double;
        // Decimals control only.
        bool doubleRemainderAboveK = false;  // exactness above K judged on the value as a double
        bool generalFallback = false;        // dotCount -1 prints the quotient in the general form
    };

    // The index of the chosen unit, or -1 when the value prints whole.
    static int Choose(std::int64_t value, const Rule& rule);
    static std::string Quotient(std::int64_t value, const Rule& rule, const Unit& unit, std::string_view pattern);
    static std::string Abbreviate(std::int64_t value, const Rule& rule, std::string_view wholePattern,
                                  std::string_view quotientPattern);
    // Whole values print "N0". `truncate` cuts the quotient to as many decimals as `format` has characters.
    static std::string WithDecimals(std::int64_t value, const Rule& rule, bool isDot, std::int32_t dotCount,
                                    std::string_view format, bool truncate);
};

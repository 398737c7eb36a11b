/*
 * Turns numbers, byte counts, ratios and time spans into display texts, and adds a few float and
 * hash helpers. Each abbreviating function owns a constant table of rows (starting value, divisor,
 * unit letter) and hands it to NumberAbbreviation, so the functions differ in their tables and not
 * in their logic. The remaining texts are put together here from NumberFormatter pieces. Apart
 * from the tables, which are built on first use, nothing is kept between calls.
 */
#include "app/text/Extension.h"

#include <cmath>
#include <string_view>

#include "app/text/NumberAbbreviation.h"
#include "app/text/NumberFormatter.h"

namespace Extension {
namespace {

using Rule = NumberAbbreviation::Rule;
using Unit = NumberAbbreviation::Unit;
using Precision = NumberAbbreviation::Precision;

using namespace NumberUnits;

// The view points into the caller's string, so it must not outlive format. A null format and an
// empty one become the same empty pattern.
std::string_view Pattern(const Format& format) { return format ? std::string_view(*format) : std::string_view(); }

std::string Plain(std::int64_t value, const Rule& rule, const Format& format) {
    return NumberAbbreviation::Abbreviate(value, rule, Pattern(format), Pattern(format));
}

// Shared by both 32-bit ToString_3 overloads, so their unit steps cannot drift apart.
const Rule& Int3() {
    static const Rule rule{kK, {{kK, kK, "K"}, {kM, kM, "M"}, {kB, kB, "B"}}, false, Precision::Single};
    return rule;
}

}  // namespace

std::string ToString_3(std::int32_t value, const Format& format) { return Plain(value, Int3(), format); }

std::string ToString_4(std::int32_t value, const Format& format) {
    static const Rule rule{10 * kK, {{10 * kK, kK, "K"}, {10 * kM, kM, "M"}}, false, Precision::Single};
    return Plain(value, rule, format);
}

std::string ToString_6(std::int32_t value, const Format& format) {
    // A 32-bit value ends at 2,147,483,647, so the B row covers just the top of the range; two
    // billion still falls in the M row.
    static const Rule rule{kM, {{kM, kK, "K"}, {kB, kM, "M"}, {2100000000, kB, "B"}}, false, Precision::Single};
    return Plain(value, rule, format);
}

std::string ToString_3(std::int64_t value, const Format& format) {
    // The rows run up to E because a 64-bit value can reach about 9.2 quintillion.
    static const Rule rule{kK,
                           {{kK, kK, "K"}, {kM, kM, "M"}, {kB, kB, "B"}, {kT, kT, "T"}, {kP, kP, "P"}, {kE, kE, "E"}},
                           true,
                           Precision::Double};
    return Plain(value, rule, format);
}

std::string ToString_4(std::int64_t value, const Format& format) {
    // Each row starts at ten times its divisor, which keeps more digits in front of the letter:
    // 2,500,000 is below the M row's 10,000,000, so it is divided by 1,000 and counted as 2,500 K.
    static const Rule rule{10 * kK,
                           {{10 * kK, kK, "K"}, {10 * kM, kM, "M"}, {10 * kB, kB, "B"}, {10 * kT, kT, "T"}},
                           false,
                           Precision::Double};
    return Plain(value, rule, format);
}

std::string ToString_5(std::int64_t value, const Format& format) {
    static const Rule rule{100 * kK,
                           {{100 * kK, kK, "K"}, {100 * kM, kM, "M"}, {100 * kB, kB, "B"}, {100 * kT, kT, "T"}},
                           false,
                           Precision::Double};
    return Plain(value, rule, format);
}

std::string ToString_6(std::int64_t value, const Format& format) {
    static const Rule rule{
        kM, {{kM, kK, "K"}, {kB, kM, "M"}, {kT, kB, "B"}, {kP, kT, "T"}, {kE, kP, "P"}}, true, Precision::Double};
    return Plain(value, rule, format);
}

std::string ToString_12(std::int64_t value, const Format& format) {
    // The starting values lie far above the divisors: one trillion is the first value to get a
    // letter, as 1,000,000,000 K.
    static const Rule rule{kT, {{kT, kK, "K"}, {kP, kM, "M"}, {kE, kB, "B"}}, true, Precision::Double};
    return Plain(value, rule, format);
}

std::string ToString_3(std::int32_t value, bool isDot, std::int32_t dotCount, const Format& format) {
    // The last argument is fixed to false, so the truncation that formatType 1 selects in the
    // 64-bit form does not exist here.
    return NumberAbbreviation::WithDecimals(value, Int3(), isDot, dotCount, Pattern(format), false);
}

std::string ToString_3(std::int64_t value, bool isDot, std::int32_t dotCount, const Format& format,
                       std::int32_t formatType) {
    static const Rule rule{
        kK,   {{kK, kK, "K"}, {kM, kM, "M"}, {kB, kB, "B"}, {kT, kT, "T"}, {kP, kP, "P"}, {kE, kE, "E"}},
        true, Precision::Double,
        true, true};
    return NumberAbbreviation::WithDecimals(value, rule, isDot, dotCount, Pattern(format), formatType == 1);
}

std::string ToByteSize(std::int64_t value, const Format& format) {
    const std::string_view pattern = Pattern(format);
    // Negative values also take this branch and print as plain bytes. Bytes are formatted as an
    // integer, the larger units as a double, so 1536 becomes 1.5 before the pattern applies.
    if (value <= 1023) return NumberFormatter::Format(value, pattern) + "B";
    if (value < 1048576) return NumberFormatter::Format(static_cast<double>(value) / 1024.0, pattern) + "KB";
    if (value < 1073741824) return NumberFormatter::Format(static_cast<double>(value) / 1048576.0, pattern) + "MB";
    // GB is the last unit, so 1024 GB and more keep counting in GB.
    return NumberFormatter::Format(static_cast<double>(value) / 1073741824.0, pattern) + "GB";
}

// The pattern is fixed and the format argument ignored; P0 scales by 100 and drops decimals, so
// 0.25 reads as 25 percent.
std::string ToString_Percent(double value, const Format&) { return NumberFormatter::Format(value, "P0"); }

std::string ToString_Percent(float value, const Format& format) {
    return ToString_Percent(static_cast<double>(value), format);
}

std::string TimeSpan_ToFormatString(TimeSpan timeSpan, std::int32_t formatType) {
    using namespace std::chrono;
    const std::int64_t totalSeconds = duration_cast<seconds>(timeSpan).count();  // truncates toward zero
    // Splits the total into parts: 90061 seconds give 1 day, 1 hour, 1 minute and 1 second. Type 1
    // then prints 1.01:01:01, type 2 prints 1d:01h, and other types print 25:01:01.
    const std::int64_t days = totalSeconds / 86400;
    const std::int64_t hours = totalSeconds / 3600 % 24;
    const std::int64_t minutes = totalSeconds / 60 % 60;
    const std::int64_t secs = totalSeconds % 60;
    auto d2 = [](std::int64_t v) { return NumberFormatter::Format(v, "D2"); };
    auto plain = [](std::int64_t v) { return NumberFormatter::Format(v); };
    if (formatType == 1) return plain(days) + "." + d2(hours) + ":" + d2(minutes) + ":" + d2(secs);
    if (formatType == 2) {
        // From a full day on, minutes and seconds are left out of the text.
        if (totalSeconds / 3600 >= 24) return plain(days) + "d:" + d2(hours) + "h";
        return d2(hours) + ":" + d2(minutes) + ":" + d2(secs);
    }
    // Days are folded back into the hours. D2 sets a minimum width only, so 100 hours print with
    // three digits.
    return d2(days * 24 + hours) + ":" + d2(minutes) + ":" + d2(secs);
}

std::string GetDaySuffix(std::int32_t day) {
    switch (day) {
    case 1:
    case 21:
    case 31: return "st";
    case 2:
    case 22: return "nd";
    case 3:
    case 23: return "rd";
    // Also takes 11, 12 and 13, which end in 1, 2 and 3 but read 11th, 12th and 13th.
    default: return "th";
    }
}

namespace {
// The built-in == is false for two NaNs, so that pair is tested separately.
bool FloatEquals(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
}  // namespace

bool GreaterThan(float self, float obj) { return self > obj; }
bool LessThan(float self, float obj) { return self < obj; }
// Not the same as self >= obj: two NaNs give true here, while a NaN against a number still gives
// false.
bool GreaterThanOrEquals(float self, float obj) { return self > obj || FloatEquals(self, obj); }
bool LessThanOrEquals(float self, float obj) { return self < obj || FloatEquals(self, obj); }

// The cast keeps the bit pattern, so -1 becomes 0xFFFFFFFF in the last part.
engine::Hash128 ToHash128(std::int32_t value) { return engine::Hash128(0, 0, 0, static_cast<std::uint32_t>(value)); }

}  // namespace Extension

#pragma once
// General helpers that take the value as their first argument, so callers use them like methods of the value.
// This header: abbreviated number texts, byte sizes, percents, countdown texts, day suffixes, seconds since
// 1970, float comparisons and the 128-bit hash. Collections, text and scene-object helpers of the same family
// live in ExtensionCollections.h, ExtensionText.h and ExtensionScene.h.
//
// Every text follows the en-US conventions (see NumberFormatter). A null or empty `format` prints the
// general form. "Single" members compute the quotient in 32-bit floating point and print the single;
// the others divide as doubles.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/core/Hash128.h"

namespace Extension {

using Format = std::optional<std::string>;

// Abbreviated texts: the digit in the name is how many digits stay whole before the first unit letter.
std::string ToString_3(std::int32_t value, const Format& format);
std::string ToString_4(std::int32_t value, const Format& format);
std::string ToString_6(std::int32_t value, const Format& format);
std::string ToString_3(std::int64_t value, const Format& format);
std::string ToString_4(std::int64_t value, const Format& format);
std::string ToString_5(std::int64_t value, const Format& format);
std::string ToString_6(std::int64_t value, const Format& format);
std::string ToString_12(std::int64_t value, const Format& format);

// With decimals control: `isDot` lets decimals show, `dotCount` is how many (-1 asks for a fallback),
// `format` is a decimals pattern used as "0." + format. The 64-bit form with `formatType` 1 truncates the
// quotient to as many decimals as `format` has characters before printing it.
std::string ToString_3(std::int32_t value, bool isDot, std::int32_t dotCount, const Format& format);
std::string ToString_3(std::int64_t value, bool isDot, std::int32_t dotCount, const Format& format,
                       std::int32_t formatType);

std::string ToByteSize(std::int64_t value, const Format& format);

std::string ToString_Percent(double value, const Format& format);
std::string ToString_Percent(float value, const Format& format);

// Countdown texts of a signed span; fractions of a second are dropped.
using TimeSpan = std::chrono::microseconds;
std::string TimeSpan_ToFormatString(TimeSpan timeSpan, std::int32_t formatType);

std::string GetDaySuffix(std::int32_t day);

// 1970-01-01 00:00:00 with no time zone attached.
inline constexpr std::chrono::sys_seconds DateTime_Base{};

// Seconds from DateTime_Base to `value`, fractions included; no time-zone conversion on either side, so a
// local wall-clock time gives local seconds.
template <typename Clock, typename Duration>
double DateTime_Base_TotalSeconds(std::chrono::time_point<Clock, Duration> value) {
    const auto sinceBase = value.time_since_epoch() - DateTime_Base.time_since_epoch();
    return std::chrono::duration<double>(sinceBase).count();
}

// Float comparisons; the "or equals" forms use the float's own equality, under which NaN equals NaN.
bool GreaterThan(float self, float obj);
bool LessThan(float self, float obj);
bool GreaterThanOrEquals(float self, float obj);
bool LessThanOrEquals(float self, float obj);

// The engine hash built from the parts 0, 0, 0 and `value`.
engine::Hash128 ToHash128(std::int32_t value);

}  // namespace Extension

#pragma once
// The server's counts of time (whole milliseconds or seconds of a time left, hours of a cycle) as the client's
// spans. A count beyond what the client's type holds saturates at that type's end instead of overflowing: a
// server that sends "forever" gets the longest span, never a wrapped or negative one.
//
//   record->TimeLeft = TimeLeft::FromMilliseconds(reply->left_time);

#include <chrono>
#include <cstdint>
#include <limits>
#include <ratio>

namespace TimeLeft {

using Span = std::chrono::microseconds;

// A count of units of Period (std::milli, std::ratio<1>) as a Span, saturated at Span's range.
template <class Period>
constexpr Span Saturated(std::int64_t count) {
    using Factor = std::ratio_divide<Period, Span::period>;
    static_assert(Factor::den == 1, "only units of whole microseconds");
    constexpr std::int64_t factor = Factor::num;
    constexpr std::int64_t most = std::numeric_limits<Span::rep>::max() / factor;
    constexpr std::int64_t least = std::numeric_limits<Span::rep>::min() / factor;
    if (count > most) return Span::max();
    if (count < least) return Span::min();
    return Span(count * factor);
}

constexpr Span FromMilliseconds(std::int64_t milliseconds) { return Saturated<std::milli>(milliseconds); }
constexpr Span FromSeconds(std::int64_t seconds) { return Saturated<std::ratio<1>>(seconds); }

// Hours of a cycle as minutes, saturated at the 32-bit range the minutes are kept in.
constexpr std::int32_t HoursToMinutes(std::int32_t hours) {
    const std::int64_t minutes = static_cast<std::int64_t>(hours) * 60;
    if (minutes > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (minutes < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(minutes);
}

// A count less a step, saturated at the 64-bit range (a time left counted down frame by frame).
constexpr std::int64_t Less(std::int64_t count, std::int64_t step) {
    std::int64_t result = 0;
    if (__builtin_sub_overflow(count, step, &result))
        return step > 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    return result;
}

}  // namespace TimeLeft

// The server's time counts as the client's spans: exact inside the range, saturated at its ends.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "net/TimeLeft.h"

namespace {

using Span = TimeLeft::Span;
// The four ends are named so that the cases can step exactly onto an edge or one past it.
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();

// A span counts microseconds: 3,600,000 ms is expected as 3,600,000,000. The edge for milliseconds
// is kMax64 / 1000 = 9,223,372,036,854,775; times 1000 it ends 807 below the maximum, while one
// more would overflow 64 bits and must give Span::max().
TEST(TimeLeftTest, CountsConvertExactlyInsideTheRangeAndSaturateOutsideIt) {
    struct Case {
        const char* what;
        Span got;
        Span expected;
    };
    const Case cases[] = {
        {"an hour of milliseconds", TimeLeft::FromMilliseconds(3'600'000), Span(3'600'000'000)},
        {"a negative millisecond count", TimeLeft::FromMilliseconds(-5), Span(-5'000)},
        {"the largest millisecond count that fits", TimeLeft::FromMilliseconds(kMax64 / 1000),
         Span(kMax64 / 1000 * 1000)},
        {"one millisecond more than fits", TimeLeft::FromMilliseconds(kMax64 / 1000 + 1), Span::max()},
        {"the largest millisecond count", TimeLeft::FromMilliseconds(kMax64), Span::max()},
        {"the smallest millisecond count", TimeLeft::FromMilliseconds(kMin64), Span::min()},
        {"90 seconds", TimeLeft::FromSeconds(90), Span(90'000'000)},
        {"the largest second count", TimeLeft::FromSeconds(kMax64), Span::max()},
        {"the smallest second count", TimeLeft::FromSeconds(kMin64), Span::min()},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(TimeLeftTest, HoursAndCountdownStepsSaturateAtTheirTypesEnds) {
    EXPECT_EQ(TimeLeft::HoursToMinutes(1), 60);
    EXPECT_EQ(TimeLeft::HoursToMinutes(-2), -120);
    // kMax32 / 60 is 35,791,394 hours, or 2,147,483,640 minutes; one hour more would be
    // 2,147,483,700, past 2,147,483,647, and is held there.
    EXPECT_EQ(TimeLeft::HoursToMinutes(kMax32 / 60), kMax32 / 60 * 60);
    EXPECT_EQ(TimeLeft::HoursToMinutes(kMax32 / 60 + 1), kMax32);
    EXPECT_EQ(TimeLeft::HoursToMinutes(kMin32), kMin32);

    EXPECT_EQ(TimeLeft::Less(1000, 22), 978);
    // Both ends matter because the step may be negative: taking 22 from the minimum would wrap
    // upwards, taking -1 from the maximum would wrap downwards.
    EXPECT_EQ(TimeLeft::Less(kMin64, 22), kMin64);
    EXPECT_EQ(TimeLeft::Less(kMax64, -1), kMax64);
}

}  // namespace

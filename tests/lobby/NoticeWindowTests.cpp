// The timed switch of the lobby notices: the configuration's date-times in the en-US forms, the Parameter's parts
// and the client range around this client's version.

#include <gtest/gtest.h>

#include "app/configrecords/LumoraEventConfig.h"
#include "lobby/home/NoticeWindow.h"

namespace {

// Checks the functions of NoticeWindow on fixed texts and dates, with no lobby fixture. The
// Parameter is cut into parts, a part is read as a whole number or a date-time, and two
// neighbouring parts give a window. Readers that refuse their input return an empty result, so a
// test looks for a value before it uses one.
struct DateCase {
    const char* text;
    bool readable;
    LocalDateTime expected;
};

TEST(NoticeWindowTest, ReadsTheEnUsDateTimesAndRefusesAnythingElse) {
    // With AM or PM the hour runs from 1 to 12, so 12:00 AM is hour 0, 12:30 PM stays 12:30, and
    // hours 0 and 13 are refused. Without a marker 18:45 is accepted and 25:00 is not.
    const DateCase cases[] = {
        {"1/1/2024 12:00:00 AM", true, LocalDateTime::FromParts(2024, 1, 1, 0, 0, 0)},
        {"12/31/2035 11:59:59 PM", true, LocalDateTime::FromParts(2035, 12, 31, 23, 59, 59)},
        {"6/5/2026 12:30 PM", true, LocalDateTime::FromParts(2026, 6, 5, 12, 30, 0)},
        {"06/05/2026 18:45:10", true, LocalDateTime::FromParts(2026, 6, 5, 18, 45, 10)},
        {"6/5/2026", true, LocalDateTime::FromParts(2026, 6, 5)},
        {"2026-06-05T08:00:00", true, LocalDateTime::FromParts(2026, 6, 5, 8, 0, 0)},
        {"2026-06-05 08:00:00", true, LocalDateTime::FromParts(2026, 6, 5, 8, 0, 0)},
        {"2/30/2026 1:00:00 AM", false, {}},
        {"13/1/2026", false, {}},
        {"1/1/26", false, {}},
        {"1/1/2026 13:00:00 PM", false, {}},
        {"1/1/2026 0:00:00 AM", false, {}},
        {"1/1/2026 25:00:00", false, {}},
        {"next tuesday", false, {}},
        {"", false, {}},
        {"1/1/2026 10:00:00 AMX", false, {}},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = NoticeWindow::ParseDateTime(c.text);
        // A mismatch ends the whole test here, because the next check would read an empty
        // optional.
        ASSERT_EQ(parsed.has_value(), c.readable);
        if (c.readable) {
            EXPECT_EQ(*parsed, c.expected);
        }
    }
}

TEST(NoticeWindowTest, TheParameterCutsAtDotsAndItsWholeNumbersAreStrict) {
    // Date-times hold slashes, colons and spaces but no dots, so the cuts give four parts: 82, the
    // start, the end and 3.
    const auto parts = NoticeWindow::Parts(std::string("82.1/1/2024 12:00:00 AM.12/31/2035 11:59:59 PM.3"));
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[1], "1/1/2024 12:00:00 AM");
    EXPECT_EQ(NoticeWindow::ParseWhole(parts[0]), 82);
    EXPECT_FALSE(NoticeWindow::ParseWhole("3x"));
    EXPECT_FALSE(NoticeWindow::ParseWhole(""));
    EXPECT_TRUE(NoticeWindow::Parts(std::nullopt).empty());
    // An absent Parameter gives no parts, while an empty one gives a single empty part, which
    // ParseWhole then refuses.
    EXPECT_EQ(NoticeWindow::Parts(std::string("")).size(), 1u);
}

TEST(NoticeWindowTest, BothEndsOfTheWindowAndOfTheClientRangeAreInside) {
    const auto start = LocalDateTime::FromParts(2026, 1, 1);
    const auto end = LocalDateTime::FromParts(2026, 1, 31, 23, 59, 59);
    EXPECT_TRUE(NoticeWindow::Within(start, start, end));
    EXPECT_TRUE(NoticeWindow::Within(end, start, end));
    EXPECT_FALSE(NoticeWindow::Within(LocalDateTime::FromParts(2025, 12, 31, 23, 59, 59), start, end));
    EXPECT_FALSE(NoticeWindow::Within(LocalDateTime::FromParts(2026, 2, 1), start, end));

    LumoraEventConfig entry;
    const struct {
        std::int32_t min, max;
        bool inside;
    } ranges[] = {{4470, 4470, true}, {4400, 4470, true}, {4470, 9999, true}, {4471, 9999, false}, {4400, 4469, false}};
    // For version 4470 a minimum of 4471 or a maximum of 4469 misses by one, while 4470 to 4470
    // still lets it in.
    for (const auto& range : ranges) {
        entry.MinClientVersion = range.min;
        entry.MaxClientVersion = range.max;
        EXPECT_EQ(NoticeWindow::ClientInRange(entry, 4470), range.inside) << range.min << ".." << range.max;
    }
}

TEST(NoticeWindowTest, AnUnreadableEndOfTheWindowGivesNoWindow) {
    const std::vector<std::string> parts = {"1/1/2024 12:00:00 AM", "31/12/2035"};
    // The last argument is the place of the start, and the end is the part after it. Here the end
    // has 31 where the month belongs, so the readable start does not help.
    EXPECT_FALSE(NoticeWindow::WindowOf("LumoraEventNewApp", parts, 0));
    EXPECT_FALSE(NoticeWindow::WindowOf("LumoraEventNewApp", parts, 1)) << "too few parts";
}

}  // namespace

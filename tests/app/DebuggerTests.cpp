/*
 * Pins the exact text Debugger writes and where it goes. Two switches, debugLog and upload, decide
 * whether a line is built and who gets it: upload alone feeds the sink but not the engine log, and
 * with both off a format is not even parsed. The main test is a table of calls whose output is
 * compared in both places. Later tests vary one piece of fixture state, such as the serializer
 * text, the user id or the sink, and a last one covers the date text.
 */
#include "app/log/Debugger.h"

#include "BusTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using AppUtilities::Debugger;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Supplies one property and two fields, so the object text shows that properties come before
// fields and which label each kind gets.
class Record : public AppUtilities::ILogObject {
public:
    std::vector<Member> LogProperties() const override { return {{"Count", "3"}}; }
    std::vector<Member> LogFields() const override { return {{"Name", "reel"}, {"Bet", "500"}}; }
};

class DebuggerTest : public bustest::LogCapture {};

const std::string W = bustest::kWarnPrefix;

TEST_F(DebuggerTest, LineFormats) {
    Record record;
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string line;
        engine::LogType type;
    };
    // A lone null argument or an empty list leaves the text as written, doubled braces included,
    // while a null next to other arguments is formatted and prints as nothing.
    const std::vector<Case> cases = {
        {"log, one argument", [] { Debugger::Log("bet {0}", 500); }, "#### bet 500", engine::LogType::Log},
        {"log, null argument leaves braces alone", [] { Debugger::Log("a {0} {{x}}", nullptr); }, "#### a {0} {{x}}",
         engine::LogType::Log},
        {"log, no argument", [] { Debugger::Log("plain {0}"); }, "#### plain {0}", engine::LogType::Log},
        {"log, two arguments", [] { Debugger::Log("{1}-{0}", "a", 2.5); }, "#### 2.5-a", engine::LogType::Log},
        {"log, two arguments, one null", [] { Debugger::Log("[{0}][{1}]", std::optional<std::string>(), 7); },
         "#### [][7]", engine::LogType::Log},
        {"log, three arguments", [] { Debugger::Log("{0}{1}{2}", 1, true, 'c'); }, "#### 1Truec", engine::LogType::Log},
        {"log, four arguments", [] { Debugger::Log("{0}{1}{2}{3}", 1, 2, 3, 4); }, "#### 1234", engine::LogType::Log},
        {"log, empty list is not formatted", [] { Debugger::Log("{0} {{", Debugger::Args{}); }, "#### {0} {{",
         engine::LogType::Log},
        {"log, list",
         [] {
             Debugger::Log("{0}/{1}", Debugger::Args{"x", nullptr});
         },
         "#### x/", engine::LogType::Log},
        {"error", [] { Debugger::Error("failed {0:N0}", 1234567); }, "#### failed 1,234,567", engine::LogType::Error},
        {"error, null argument", [] { Debugger::Error("failed {0}", nullptr); }, "#### failed {0}",
         engine::LogType::Error},
        {"warn", [] { Debugger::Warn("spin {0}", 3); }, W + "spin 3", engine::LogType::Warning},
        {"warn, two arguments", [] { Debugger::Warn("{0}+{1}", 1, 2); }, W + "1+2", engine::LogType::Warning},
        {"warn, list", [] { Debugger::Warn("{0}", Debugger::Args{9}); }, W + "9", engine::LogType::Warning},
        {"warn element, 7 values in runs of 3",
         [] {
             // Only full runs are printed: 7 values in runs of 3 give two rows, and the seventh
             // value is dropped.
             Debugger::WarnElement({1, 2, 3, 4, 5, 6, 7}, 3);
         },
         W + "----------------------------------\n- 1 -- 2 -- 3 -\n- 4 -- 5 -- 6 -\n----------------------------------",
         engine::LogType::Warning},
        {"warn element, fewer values than one run",
         [] {
             // Two values do not fill a run of 3, so only the two dashed lines are left.
             Debugger::WarnElement({-1, 2}, 3);
         },
         W + "----------------------------------\n----------------------------------", engine::LogType::Warning},
        {"log object", [&record] { Debugger::LogObject(&record, "obj:{0}"); },
         "#### obj: PropertyDescriptor : Count = 3;  FieldType : Name = reel;  FieldType : Bet = 500; ",
         engine::LogType::Log},
        {"log object, null object and an argument", [] { Debugger::LogObject(nullptr, "{0} {1}", 5); }, "#### (null) 5",
         engine::LogType::Log},
        {"warn object",
         [] {
             // The object takes {0}, so the list starts at {1}: 1 goes to {1} and "b" to {2}.
             Debugger::WarnObject(nullptr, "{0}|{1}|{2}", {1, "b"});
         },
         W + "(null)|1|b", engine::LogType::Warning},
        {"warn serializer without a serializer gives null text",
         [&record] { Debugger::WarnSerializer(&record, "xml[{0}] {1}", 4); }, W + "xml[] 4", engine::LogType::Warning},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // All rows share one fixture, and the checks below expect exactly one line, so both
        // captures start empty.
        sink.clear();
        engineLines.clear();
        row.call();
        EXPECT_THAT(sink, ElementsAre(row.line));
        // ASSERT and not EXPECT, because the next lines read element 0, which an empty vector does
        // not have.
        ASSERT_EQ(engineLines.size(), 1u);
        EXPECT_EQ(engineLines[0].text, row.line);
        EXPECT_EQ(engineLines[0].type, row.type);
    }
}

TEST_F(DebuggerTest, WarnSerializerUsesTheSerializerText) {
    Record record;
    context.serialized = "<Record />";
    // The serializer text fills {0} and the arguments move up by one: "x" is {1} and 1 is {2},
    // which gives "x1".
    Debugger::WarnSerializer(&record, "got {0} and {1}{2}", Debugger::Args{"x", 1});
    // A null object gives empty text even while the serializer has text to offer.
    Debugger::WarnSerializer(nullptr, "null:{0}.");
    EXPECT_THAT(sink, ElementsAre(W + "got <Record /> and x1", W + "null:."));
}

TEST_F(DebuggerTest, WarnCarriesTheUserIdOnceThereIsARecord) {
    // With a user id set, the prefix of a warning carries the id after the date and time.
    context.userId = "80231";
    Debugger::Warn("hello");
    EXPECT_THAT(sink, ElementsAre("#### 3/7/2024 1:05:09 PM   80231  hello"));
}

TEST_F(DebuggerTest, BothSwitchesOffFormatsNothing) {
    debugLog = false;
    upload = false;
    // These formats would throw if they were formatted.
    EXPECT_NO_THROW(Debugger::Log("{5}", 1));
    EXPECT_NO_THROW(Debugger::Warn("{5}", 1, 2));
    EXPECT_NO_THROW(Debugger::Error("{", Debugger::Args{1}));
    Debugger::WarnElement({1, 2, 3}, 1);
    Debugger::LogObject(nullptr, "{9}");
    EXPECT_THAT(sink, IsEmpty());
    EXPECT_THAT(engineLines, IsEmpty());
}

TEST_F(DebuggerTest, UploadOnlyFeedsTheSinkAndNotTheEngineLog) {
    debugLog = false;
    upload = true;
    Debugger::Log("a");
    Debugger::Warn("b");
    Debugger::Error("c");
    EXPECT_THAT(sink, ElementsAre("#### a", W + "b", "#### c"));
    EXPECT_THAT(engineLines, IsEmpty());
}

TEST_F(DebuggerTest, WithoutASinkLinesStillReachTheEngineLog) {
    // The sink is optional: with its slot empty, Log still writes to the engine log.
    ServiceSlot<IUserLogCollector>::Clear();
    Debugger::Log("a");
    ASSERT_EQ(engineLines.size(), 1u);
    EXPECT_EQ(engineLines[0].text, "#### a");
}

TEST_F(DebuggerTest, AMismatchedFormatReachesTheCaller) {
    // {1} needs two arguments and only one is given. The exception leaves Log before the sink gets
    // a line, so a bad format is the caller's to handle.
    EXPECT_THROW(Debugger::Log("{1}", 1), std::invalid_argument);
    EXPECT_THROW(Debugger::Warn("{0} {1} {2}", 1, 2), std::invalid_argument);
    EXPECT_THAT(sink, IsEmpty());
}

TEST(DebuggerTime, EnUsGeneralDateTime) {
    struct Case {
        int year, month, day, hour, minute, second;
        const char* text;
    };
    // Month, day and hour have no leading zero, but minutes and seconds do. The clock has 12
    // hours: 0 becomes 12 AM, 12 stays 12 PM and 13 becomes 1 PM.
    const Case cases[] = {
        {2024, 3, 7, 13, 5, 9, "3/7/2024 1:05:09 PM"},    {2023, 12, 31, 0, 0, 0, "12/31/2023 12:00:00 AM"},
        {2024, 1, 1, 12, 30, 59, "1/1/2024 12:30:59 PM"}, {2024, 10, 15, 9, 41, 7, "10/15/2024 9:41:07 AM"},
        {2024, 6, 2, 23, 59, 58, "6/2/2024 11:59:58 PM"},
    };
    for (const Case& row : cases) {
        std::tm time{};
        // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
        time.tm_year = row.year - 1900;
        time.tm_mon = row.month - 1;
        time.tm_mday = row.day;
        time.tm_hour = row.hour;
        time.tm_min = row.minute;
        time.tm_sec = row.second;
        EXPECT_EQ(Debugger::FormatLocalTime(time), row.text);
    }
}

}  // namespace

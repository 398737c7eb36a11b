/*
 * Feeds tables of values through the number, byte-size, percent, time and country helpers and
 * compares the texts exactly. The expected strings pin down details in which similar helpers
 * differ: the amount from which a unit is used, whether the quotient is narrowed to a single, and
 * whether the last digit is rounded or cut. The tests share no state, so each table can be changed
 * by itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>

#include "app/text/Extension.h"
#include "app/text/NumberFormatter.h"
#include "app/text/UIExtension.h"

namespace {

struct Case {
    std::int64_t value;
    const char* expected;
};

TEST(NumberFormatter, PatternsOnDoubles) {
    struct Row {
        double value;
        const char* format;
        const char* expected;
    };
    // A letter with a digit count (N2, P0, F3, E2) is a standard format, the others spell out
    // their digits. Rounding comes before grouping: 999.950012 becomes 1000.0 and only then
    // "1,000.0". A comma at the end of the digits divides by 1000, so 1234567 gives 1234.567 and
    // "1,235". Quoted text is copied as it stands, and an empty format prints up to 15 significant
    // digits.
    const Row rows[] = {
        {2.5, "N0", "3"},
        {-2.5, "N0", "-3"},
        {3.5, "N0", "4"},
        {0.125, "N2", "0.13"},  // half away from zero on the decimal digits, not on the binary value
        {1.005, "N2", "1.01"},  // 15 digits first: 1.00500000000000
        {999.950012, "N1", "1,000.0"},
        {1234567.891, "N2", "1,234,567.89"},
        {-0.001, "N2", "0.00"},  // rounds to zero: no minus sign
        {1.5, "0.##", "1.5"},
        {2.0, "0.##", "2"},
        {1234.5674, "0.######", "1234.5674"},
        {1.999, "0.00", "2.00"},
        {0.5, "#.##", ".5"},
        {1234567.0, "#,##0.0", "1,234,567.0"},
        {1234567.0, "#,##0,", "1,235"},
        {0.256, "P0", "26%"},
        {0.255, "P0", "26%"},
        {-0.5, "P0", "-50%"},
        {12.0, "00.0 'pts'", "12.0 pts"},
        {1.5, "F3", "1.500"},
        {1.234567, "", "1.234567"},
        {0.1, "", "0.1"},
        {1.0 / 3.0, "", "0.333333333333333"},
        {123456789012345678.0, "", "1.23456789012346E+17"},
        {0.00001, "", "1E-05"},
        {1234.5, "E2", "1.23E+003"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(NumberFormatter::Format(row.value, row.format), row.expected) << row.value << " " << row.format;
    }
}

TEST(NumberFormatter, IntegersSinglesAndSpecialValues) {
    EXPECT_EQ(NumberFormatter::Format(std::int64_t{-1234567}, "N0"), "-1,234,567");
    // The smallest value has no positive counterpart in 64 bits, so the formatter cannot simply
    // negate it to get its digits.
    EXPECT_EQ(NumberFormatter::Format(std::numeric_limits<std::int64_t>::min(), "N0"), "-9,223,372,036,854,775,808");
    EXPECT_EQ(NumberFormatter::Format(std::int64_t{1000}, "N2"), "1,000.00");
    // D2 pads the digits to two, not counting the sign, and does not shorten longer numbers such
    // as 123.
    EXPECT_EQ(NumberFormatter::Format(std::int64_t{-5}, "D2"), "-05");
    EXPECT_EQ(NumberFormatter::Format(std::int64_t{123}, "D2"), "123");
    // All 19 digits survive; through a double only 15 would be printed.
    EXPECT_EQ(NumberFormatter::Format(std::int64_t{1234567890123456789}, ""), "1234567890123456789");
    EXPECT_EQ(NumberFormatter::Format(std::int64_t{0}, "0.##"), "0");
    // A single keeps 7 significant digits.
    EXPECT_EQ(NumberFormatter::Format(1.234567f, ""), "1.234567");
    EXPECT_EQ(NumberFormatter::Format(0.1f, ""), "0.1");
    // The same single widened to a double shows its binary error, so the choice of overload
    // changes the text.
    EXPECT_EQ(NumberFormatter::Format(static_cast<double>(0.1f), ""), "0.100000001490116");
    EXPECT_EQ(NumberFormatter::Format(std::nan(""), "N0"), "NaN");
    EXPECT_EQ(NumberFormatter::Format(-std::numeric_limits<double>::infinity(), "N0"), "-Infinity");
}

TEST(UIExtensionNumbers, CoinNumberString) {
    // Full digits up to 10^12, then K, M from 10^15 and B at the top of the range; negative
    // amounts are not shortened. Singles between 2^30 and 2^31 are 128 apart, so 1234567890.123
    // becomes 9645062 * 128 = 1234567936.
    const Case cases[] = {
        {999999999999, "999,999,999,999"},
        {1000000000000, "1,000,000,000K"},
        {1234567890123, "1,234,567,936K"},  // the quotient is a single
        {-5000000000000, "-5,000,000,000,000"},
        {1000000000000000, "1,000,000,000M"},
        {std::numeric_limits<std::int64_t>::max(), "9,223,371,776B"},  // 2^63 / 10^9 as a single
    };
    for (const Case& c : cases) EXPECT_EQ(UIExtension::CoinNumberString(c.value), c.expected) << c.value;
}

TEST(UIExtensionNumbers, BetAndNormalNumberString) {
    const Case bets[] = {{999999, "999,999"}, {1000000, "1,000K"}, {2500000, "2,500K"}, {2500000000, "2,500M"}};
    for (const Case& c : bets) EXPECT_EQ(UIExtension::BetNumberString(c.value), c.expected) << c.value;

    // The unit is chosen before rounding: 999950 is 999.95 thousand and prints as "1,000.0K", not
    // as 1M. Whole thousands and millions drop the decimal, while 2000000000 keeps it as "2.0B".
    const Case normals[] = {{999, "999"},         {1500, "1.5K"},       {2000, "2K"},      {1234567, "1.2M"},
                            {2000000000, "2.0B"}, {999950, "1,000.0K"}, {-4000, "-4,000"}, {3000000, "3M"}};
    for (const Case& c : normals) EXPECT_EQ(UIExtension::NormalNumberString(c.value), c.expected) << c.value;

    EXPECT_EQ(UIExtension::NormalNumberString(1500, std::string("0.00")), "1.50K");
    EXPECT_EQ(UIExtension::NormalNumberString(1500, std::nullopt), "1.5K");
    // The format also applies to amounts too small for a unit.
    EXPECT_EQ(UIExtension::NormalNumberString(999, std::string("N2")), "999.00");
}

TEST(UIExtensionNumbers, BetNumberStringWithDecimals) {
    // With a count of -1 and no pattern, a unit is used only if it divides the amount exactly:
    // 2500001000 is whole in thousands but not in millions, so it takes K, and 2500001001 is
    // printed in full.
    const Case wholeUnit[] = {
        {1234567, "1,234,567"},        {2500001000, "2,500,001K"}, {2500000000, "2,500M"},
        {2500001001, "2,500,001,001"}, {3000000, "3,000K"},        {999999, "999,999"},
    };
    for (const Case& c : wholeUnit)
        EXPECT_EQ(UIExtension::BetNumberString(c.value, true, -1, std::nullopt), c.expected) << c.value;

    // The pattern wins over the count of 1: all three decimals appear, and the grouping comma is
    // gone. With an empty pattern the count applies.
    EXPECT_EQ(UIExtension::BetNumberString(1234567, true, 1, std::string("######")), "1234.567K");
    EXPECT_EQ(UIExtension::BetNumberString(1234567, true, 1, std::string()), "1,234.6K");
    EXPECT_EQ(UIExtension::BetNumberString(1234567, false, 1, std::string()), "1,235K");
}

TEST(ExtensionNumbers, PlainAbbreviations) {
    EXPECT_EQ(Extension::ToString_3(std::int32_t{999}, "N0"), "999");
    EXPECT_EQ(Extension::ToString_3(std::int32_t{1234567}, ""), "1.234567M");  // printed as a single
    EXPECT_EQ(Extension::ToString_3(std::int32_t{1500}, std::nullopt), "1.5K");
    EXPECT_EQ(Extension::ToString_4(std::int32_t{9999}, "N0"), "9,999");
    EXPECT_EQ(Extension::ToString_4(std::int32_t{12345678}, "N1"), "12.3M");
    // This is 2,099.999999 million, rounded up only after M was chosen; one more, in the next
    // check, moves to B.
    EXPECT_EQ(Extension::ToString_6(std::int32_t{2099999999}, "N0"), "2,100M");
    EXPECT_EQ(Extension::ToString_6(std::int32_t{2100000000}, "N1"), "2.1B");
    EXPECT_EQ(Extension::ToString_6(std::int32_t{999999}, "N0"), "999,999");

    EXPECT_EQ(Extension::ToString_3(std::int64_t{1234567890123}, "0.##"), "1.23T");
    EXPECT_EQ(Extension::ToString_3(std::int64_t{2500000000000000000}, "N1"), "2.5E");
    // Compared as a double: just below 10^18 already reaches E.
    EXPECT_EQ(Extension::ToString_3(std::int64_t{999999999999999999}, "N0"), "1E");
    EXPECT_EQ(Extension::ToString_4(std::int64_t{99999999}, "N2"), "100.00M");
    EXPECT_EQ(Extension::ToString_5(std::int64_t{100000}, "N0"), "100K");
    EXPECT_EQ(Extension::ToString_5(std::int64_t{-100000000}, "N0"), "-100,000,000");
    // ToString_6 stays at P for 10^18, an amount for which ToString_3 already uses E.
    EXPECT_EQ(Extension::ToString_6(std::int64_t{1000000000000000000}, "N0"), "1,000P");
    EXPECT_EQ(Extension::ToString_12(std::int64_t{1500000000000}, "N1"), "1,500,000,000.0K");
    // The quotient is not narrowed to a single here, so the digits differ from the 9,223,371,776B
    // of CoinNumberString.
    EXPECT_EQ(Extension::ToString_12(std::numeric_limits<std::int64_t>::max(), "N0"), "9,223,372,037B");
}

TEST(ExtensionNumbers, AbbreviationsWithDecimals) {
    // 1500000000 is whole in millions but not in billions, hence "1,500M". 1500 has no exact unit
    // and stays in full.
    EXPECT_EQ(Extension::ToString_3(std::int32_t{1500000000}, true, -1, std::nullopt), "1,500M");
    EXPECT_EQ(Extension::ToString_3(std::int32_t{1500001000}, true, -1, std::nullopt), "1,500,001K");
    EXPECT_EQ(Extension::ToString_3(std::int32_t{2000000000}, true, -1, std::nullopt), "2B");
    EXPECT_EQ(Extension::ToString_3(std::int32_t{1500}, true, -1, std::nullopt), "1,500");
    EXPECT_EQ(Extension::ToString_3(std::int32_t{1250}, true, 2, std::string("00")), "1.25K");

    // A last argument of 1 cuts 1.999 to 1.99 and 0 rounds it to 2.00. With an empty pattern the 1
    // does not cut, as two lines below shows.
    EXPECT_EQ(Extension::ToString_3(std::int64_t{1999}, true, 2, std::string("00"), 1), "1.99K");
    EXPECT_EQ(Extension::ToString_3(std::int64_t{1999}, true, 2, std::string("00"), 0), "2.00K");
    EXPECT_EQ(Extension::ToString_3(std::int64_t{1999}, true, 2, std::string(), 1), "2.00K");
    EXPECT_EQ(Extension::ToString_3(std::int64_t{2500000000000000000}, true, 1, std::string(), 0), "2.5E");
    EXPECT_EQ(Extension::ToString_3(std::int64_t{2000000000000000000}, true, 1, std::string(), 0), "2E");
    // The 64-bit form does not ask for an exact unit: 1500 gives "1.5K" here and "1,500" in the
    // 32-bit form above.
    EXPECT_EQ(Extension::ToString_3(std::int64_t{1500}, true, -1, std::nullopt, 0), "1.5K");
    EXPECT_EQ(Extension::ToString_3(std::int64_t{1234567}, true, -1, std::nullopt, 0), "1.234567M");
    // With false the count of 3 has no effect and no decimals are shown.
    EXPECT_EQ(Extension::ToString_3(std::int64_t{1234567}, false, 3, std::nullopt, 0), "1M");
    // A format longer than 10 characters must not break the truncation.
    EXPECT_FALSE(Extension::ToString_3(std::int64_t{1234567}, true, 1, std::string(12, '#'), 1).empty());
}

TEST(ExtensionNumbers, ByteSizesAndPercents) {
    // Units step by 1024: 1536 / 1024 = 1.5, which N0 rounds away from zero to 2. Negative sizes
    // stay in bytes.
    const Case sizes[] = {{1023, "1,023B"}, {1024, "1KB"},       {1536, "2KB"},
                          {1048576, "1MB"}, {1073741824, "1GB"}, {-5000, "-5,000B"}};
    for (const Case& c : sizes) EXPECT_EQ(Extension::ToByteSize(c.value, "N0"), c.expected) << c.value;
    EXPECT_EQ(Extension::ToByteSize(1536, "0.0"), "1.5KB");

    // 12.5 rounds away from zero to 13, and no decimals appear even with N2.
    EXPECT_EQ(Extension::ToString_Percent(0.125, "N2"), "13%");
    EXPECT_EQ(Extension::ToString_Percent(12.5, std::nullopt), "1,250%");
    EXPECT_EQ(Extension::ToString_Percent(0.1f, std::nullopt), "10%");
}

TEST(ExtensionTime, TimeSpanTexts) {
    using namespace std::chrono;
    struct Row {
        Extension::TimeSpan span;
        int formatType;
        const char* expected;
    };
    const auto oneDay = duration_cast<microseconds>(days(1) + hours(2) + minutes(3) + seconds(4));
    // Types 0 and 3 count all hours, so one day and two hours is 26. Type 1 puts the days in
    // front. Type 2 shows days and hours from a full day on and a clock below that; fractions of a
    // second are cut, so 23:59:59.999 does not become a day. In a negative span each non-zero part
    // carries its own minus sign.
    const Row rows[] = {
        {oneDay, 1, "1.02:03:04"},
        {oneDay, 2, "1d:02h"},
        {oneDay, 0, "26:03:04"},
        {duration_cast<microseconds>(hours(24)), 2, "1d:00h"},
        {duration_cast<microseconds>(hours(23) + minutes(59) + seconds(59) + milliseconds(999)), 2, "23:59:59"},
        {duration_cast<microseconds>(hours(123)), 3, "123:00:00"},
        {-duration_cast<microseconds>(minutes(5) + seconds(7)), 0, "00:-05:-07"},
        {-duration_cast<microseconds>(days(1) + hours(2)), 1, "-1.-02:00:00"},
    };
    for (const Row& row : rows) EXPECT_EQ(Extension::TimeSpan_ToFormatString(row.span, row.formatType), row.expected);
}

TEST(ExtensionTime, DaySuffixesAndSecondsSince1970) {
    // 11 to 13 take "th" although they end in 1 to 3; 21, 22, 23 and 31 go by their last digit.
    const std::pair<int, const char*> suffixes[] = {{1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},
                                                    {11, "th"}, {12, "th"}, {13, "th"}, {21, "st"},
                                                    {22, "nd"}, {23, "rd"}, {31, "st"}, {0, "th"}};
    for (const auto& [day, suffix] : suffixes) EXPECT_EQ(Extension::GetDaySuffix(day), suffix) << day;

    using namespace std::chrono;
    // One day is 86400 s, and the half second is kept as a fraction. Dates before 1970 give
    // negative values.
    EXPECT_DOUBLE_EQ(Extension::DateTime_Base_TotalSeconds(sys_days{1970y / 1 / 2} + milliseconds(500)), 86400.5);
    EXPECT_DOUBLE_EQ(Extension::DateTime_Base_TotalSeconds(sys_days{1969y / 12 / 31}), -86400.0);
    // A local time is counted as it reads, with no time-zone shift: 01:00 gives 3600.
    EXPECT_DOUBLE_EQ(Extension::DateTime_Base_TotalSeconds(local_days{1970y / 1 / 1} + hours(1)), 3600.0);
}

TEST(UIExtensionCountry, CodesForLanguages) {
    // Pins the size of the table, so adding or removing a language must change this number too.
    EXPECT_EQ(UIExtension::COUTRYCODES.size(), 43u);
    EXPECT_EQ(UIExtension::ToCountryCode("Greek"), "JR");
    EXPECT_EQ(UIExtension::ToCountryCode("ChineseTraditional"), "CN");
    EXPECT_EQ(UIExtension::ToCountryCode("Hindi"), "US");
    EXPECT_EQ(UIExtension::ToCountryCode(""), "US");
}

}  // namespace

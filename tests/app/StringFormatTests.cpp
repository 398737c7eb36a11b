/*
 * Checks the formatter that fills numbered placeholders in a pattern from a list of arguments. One
 * table pairs patterns and arguments with the exact text expected, covering widths, escaped
 * braces, number formats and argument types. A second test shows that passing arguments directly
 * gives the same kind of result as passing a list, and a third that patterns which cannot be read,
 * or which name an absent argument, raise std::invalid_argument.
 */
#include "app/text/StringFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Args = std::vector<StringFormat::Arg>;

struct Coins {
    std::string ToString() const { return "coins"; }
};

TEST(StringFormatTest, FormatsItemsWithEnUsNumbers) {
    struct Case {
        const char* format;
        Args args;
        const char* text;
    };
    // A positive width pads on the left, a negative one on the right, and a width that is too
    // small cuts nothing. Rounding comes before grouping, so 999.950012 under N1 becomes 1,000.0,
    // and -0.001 under F2 loses its sign once it rounds to zero. Text and bool arguments ignore a
    // number format.
    const std::vector<Case> cases = {
        {"plain", {}, "plain"},
        {"{0} and {0}", {7}, "7 and 7"},
        {"{1}{0}", {"a", "b"}, "ba"},
        {"{{0}} {{{0}}}", {5}, "{0} {5}"},
        {"[{0,5}][{0,-5}][{0,2}]", {"ab"}, "[   ab][ab   ][ab]"},
        {"[{0, 4:N0}]", {12}, "[  12]"},
        {"{0}|{1}|{2}", {nullptr, std::optional<int>(), true}, "||True"},
        {"{0}", {Coins{}}, "coins"},
        {"{0}", {'x'}, "x"},
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N0}", {-1234567LL}, "-1,234,567"},
        {"{0:N0}", {3000000000u}, "3,000,000,000"},
        {"{0:N0}", {std::uint64_t{12345}}, "12,345"},
        {"{0:N0}", {std::numeric_limits<std::int64_t>::min()}, "-9,223,372,036,854,775,808"},
        {"{0:N2}", {1234.5}, "1,234.50"},
        {"{0:N1}", {999.950012}, "1,000.0"},
        {"{0:F2}", {-0.001}, "0.00"},
        {"{0:D3}", {5}, "005"},
        {"{0:D2}", {-5}, "-05"},
        {"{0}", {0.1 + 0.2}, "0.3"},
        {"{0}", {1.0f / 3.0f}, "0.3333333"},
        {"{0}", {1e15}, "1E+15"},
        {"{0}", {std::numeric_limits<double>::quiet_NaN()}, "NaN"},
        {"{0:N0}", {"text"}, "text"},
        {"{0:D3}", {false}, "False"},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(StringFormat::Format(row.format, row.args), row.text) << row.format;
    }
}

TEST(StringFormatTest, VariadicFormMatchesTheListForm) {
    EXPECT_EQ(StringFormat::Format("[{0}-{1}]", 3, 1.25), "[3-1.25]");
    EXPECT_EQ(StringFormat::Format("{0}", std::string("s")), "s");
}

TEST(StringFormatTest, MalformedFormatsThrow) {
    // Each pattern gets one argument, so "{1}" fails for its index, not for its syntax.
    const std::vector<const char*> formats = {
        "{", "}", "a } b", "{0", "{x}", "{-1}", "{ 0}", "{0,}", "{0,x}", "{1}", "{0:N}x{", "{0:{}",
    };
    for (const char* format : formats) {
        EXPECT_THROW(StringFormat::Format(format, Args{1}), std::invalid_argument) << format;
    }
    EXPECT_THROW(StringFormat::Format("{0}", Args{}), std::invalid_argument);
}

}  // namespace

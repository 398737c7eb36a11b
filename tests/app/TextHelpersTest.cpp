/*
 * Checks the text helpers: joining and parsing of lists and dictionaries, number and enum arrays,
 * counting, reversing and case changes, and conversions between text and bytes. The tests call the
 * helpers directly and share no state, so they can run in any order. Much of what they fix is the
 * treatment of odd input: which calls return an empty result or none at all, and which throw. For
 * numbers, text of the wrong shape raises FormatException, whereas a well-formed number too large
 * for its type raises std::out_of_range.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/text/ExtensionText.h"
#include "app/text/FormatException.h"

using ::testing::ElementsAre;

namespace {

// Left is 7 and not 2, so a lookup that confused a name's position in the table with its value
// would be noticed.
enum class Direction { Up, Down, Left = 7 };

}  // namespace

// Supplies the names by which GetEnumArray finds Direction values. A specialization has to stand
// in a namespace that encloses its template and be declared before its first use, so the unnamed
// namespace is closed around it and opened again below.
template <>
struct EnumNameTable<Direction> {
    static std::vector<std::pair<std::string, Direction>> Names() {
        return {{"Up", Direction::Up}, {"Down", Direction::Down}, {"Left", Direction::Left}};
    }
};

namespace {

// Has no conversion other than ToString, which shows that joining a list uses that member.
struct Named {
    std::string ToString() const { return "named"; }
};

// Null is treated differently in the two forms: a null element in a list throws, while a null
// value in a dictionary prints as nothing. A collection that is itself absent gives an empty text
// in both.
TEST(ExtensionTextCollections, ListAndDictionaryTexts) {
    EXPECT_EQ(Extension::ToString(std::vector<int>{1, 2, 3}, ", "), "1, 2, 3");
    EXPECT_EQ(Extension::ToString(std::vector<int>{}, ", "), "");
    EXPECT_EQ(Extension::ToString(std::optional<std::vector<int>>(), ","), "");
    // Doubles print with 15 significant digits, so a third ends after fifteen 3s.
    EXPECT_EQ(Extension::ToString(std::vector<double>{0.5, 1.0 / 3.0}, ";"), "0.5;0.333333333333333");
    EXPECT_EQ(Extension::ToString(std::vector<Named>{{}, {}}, "|"), "named|named");
    EXPECT_EQ(Extension::ToString(std::vector<bool>{true, false}, " "), "True False");
    const std::vector<std::shared_ptr<std::string>> withNull{std::make_shared<std::string>("a"), nullptr};
    EXPECT_THROW(Extension::ToString(withNull, ","), std::invalid_argument);

    const std::map<std::string, std::shared_ptr<std::string>> dic{{"a", std::make_shared<std::string>("x")},
                                                                  {"b", nullptr}};
    // The separator follows every pair, including the last one.
    EXPECT_EQ(Extension::DicToString(dic), "a : x ; b :  ; ");
    EXPECT_EQ(Extension::DicToString(std::map<int, int>{{1, -2}}), "1 : -2 ; ");
    EXPECT_EQ(Extension::DicToString(std::shared_ptr<std::map<int, int>>()), "");
}

TEST(ExtensionTextCollections, DictionaryRoundTrip) {
    const std::map<std::string, std::int32_t> dic{{"a", 1}, {"b", -2}};
    const std::string text = Extension::ToFormatString(dic, ',', ':');
    EXPECT_EQ(text, "a:1,b:-2,");
    // The written text ends with a comma, so splitting it gives "a:1", "b:-2" and an empty item.
    // The reader skips empty items, and this is what makes the round trip work.
    EXPECT_EQ(Extension::ToDictionary(text, ',', ':'), dic);
    EXPECT_EQ(Extension::ToFormatString({}, ',', ':'), "");

    // Empty items and items without the inner separator, such as "c", are dropped silently. Text
    // after a second inner separator is ignored, but a repeated key or an unreadable number
    // throws.
    EXPECT_EQ(Extension::ToDictionary("a:1,,b:2,c", ',', ':'),
              (std::map<std::string, std::int32_t>{{"a", 1}, {"b", 2}}));
    EXPECT_EQ(Extension::ToDictionary("a:1:9", ',', ':'), (std::map<std::string, std::int32_t>{{"a", 1}}));
    EXPECT_THROW(Extension::ToDictionary("a:1,a:2", ',', ':'), std::invalid_argument);
    EXPECT_THROW(Extension::ToDictionary("a:x", ',', ':'), FormatException);
    EXPECT_THROW(Extension::ToDictionary("a:", ',', ':'), FormatException);
}

TEST(ExtensionTextCollections, NumberArrays) {
    EXPECT_THAT(Extension::Split_Longs("5", ','), ElementsAre(5));
    // Spaces around a number and a leading plus are accepted. The first value does not fit in 32
    // bits, so it also proves the 64-bit range.
    EXPECT_THAT(Extension::Split_Longs(" -9000000000 ,+3", ','), ElementsAre(-9000000000, 3));
    // Empty text is an error here, whereas GetIntArray returns no array for it.
    EXPECT_THROW(Extension::Split_Longs("", ','), FormatException);
    EXPECT_THROW(Extension::Split_Longs("1,,2", ','), FormatException);
    EXPECT_THROW(Extension::Split_Longs("99999999999999999999", ','), std::out_of_range);

    EXPECT_THAT(*Extension::GetIntArray(std::string(" 1, 2 ,3"), ','), ElementsAre(1, 2, 3));
    EXPECT_THAT(*Extension::GetIntArray(std::string("1 2,3"), ','), ElementsAre(12, 3));  // inner spaces go too
    EXPECT_THROW(Extension::GetIntArray(std::string("1,,2"), ','), FormatException);
    // One more than the largest 32-bit signed value.
    EXPECT_THROW(Extension::GetIntArray(std::string("2147483648"), ','), std::out_of_range);
    EXPECT_FALSE(Extension::GetIntArray(std::string(), ',').has_value());
    EXPECT_FALSE(Extension::GetIntArray(std::nullopt, ',').has_value());

    // With '|' as the separator, the comma in "1,000.25" is free to act as a group separator.
    const auto floats = Extension::GetFloatArray(std::string("1.5| -2e3|1,000.25|.5"), '|');
    ASSERT_TRUE(floats.has_value());
    EXPECT_THAT(*floats, ElementsAre(1.5f, -2000.0f, 1000.25f, 0.5f));
    EXPECT_TRUE(std::isinf(Extension::GetFloatArray(std::string("-Infinity"), '|')->at(0)));
    EXPECT_THROW(Extension::GetFloatArray(std::string("1.5.2"), '|'), FormatException);
    // The word "Infinity" is read, but the short form accepted by the C library is not.
    EXPECT_THROW(Extension::GetFloatArray(std::string("inf"), '|'), FormatException);
    // Float ends near 3.4e38, so this is a valid number that does not fit.
    EXPECT_THROW(Extension::GetFloatArray(std::string("1e39"), '|'), std::out_of_range);

    // Spaces are removed inside items as well, and empty items are kept, so positions in the array
    // match those in the text.
    EXPECT_THAT(*Extension::GetStringArray(std::string("a b,,c"), ','), ElementsAre("ab", "", "c"));
    EXPECT_FALSE(Extension::GetStringArray(std::nullopt, ',').has_value());
}

TEST(ExtensionTextCollections, EnumArrays) {
    // Items may be names or numbers: "1" is taken as the value of Down. Names must match in case,
    // as the next check shows.
    EXPECT_THAT(*Extension::GetEnumArray<Direction>(std::string("Up, Left,1"), ','),
                ElementsAre(Direction::Up, Direction::Left, Direction::Down));
    EXPECT_THROW(Extension::GetEnumArray<Direction>(std::string("up"), ','), std::invalid_argument);
    EXPECT_FALSE(Extension::GetEnumArray<Direction>(std::string(), ',').has_value());
    // A type that is not an enum still compiles and is refused when the call runs. FAIL is reached
    // only if nothing was thrown.
    try {
        Extension::GetEnumArray<int>(std::string("1"), ',');
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "类型参数不合法，当前泛型类的类型参数必须为枚举类型");
    }
}

TEST(ExtensionTextOperations, CountsReversalDigits) {
    EXPECT_EQ(Extension::Count(std::string("a,b,,c"), ','), 3);
    EXPECT_EQ(Extension::Count(std::nullopt, ','), 0);
    EXPECT_EQ(Extension::Count(std::string("中,中"), u'中'), 2);

    EXPECT_EQ(Extension::Reverse(std::string("abc")), "cba");
    EXPECT_EQ(Extension::Reverse(std::string("中文")), "文中");
    // Reversal works on UTF-16 units. The emoji takes two of them, which end up in the wrong
    // order; neither half is valid alone, so each becomes U+FFFD.
    EXPECT_EQ(Extension::Reverse(std::string("a\xF0\x9F\x98\x80")),
              "\xEF\xBF\xBD\xEF\xBF\xBD"
              "a");  // split pair
    try {
        Extension::Reverse(std::string());
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "参数不合法");
    }

    EXPECT_TRUE(Extension::IsNumeric(std::string("007")));
    EXPECT_FALSE(Extension::IsNumeric(std::string("12a")));
    EXPECT_FALSE(Extension::IsNumeric(std::string("")));
    EXPECT_FALSE(Extension::IsNumeric(std::string("１２")));  // full-width digits are not ASCII

    // The flag chooses between collecting all digits and stopping after the first run: "a12b3"
    // gives "123" or "12". Text without digits comes back unchanged. Full-width digits count here,
    // although IsNumeric refuses them.
    EXPECT_EQ(Extension::GetNumeric("a12b3", false), "123");
    EXPECT_EQ(Extension::GetNumeric("a12b3", true), "12");
    EXPECT_EQ(Extension::GetNumeric("x7y", false), "7");
    EXPECT_EQ(Extension::GetNumeric("abc", true), "abc");
    EXPECT_EQ(Extension::GetNumeric("no １２ here", false), "１２");
}

TEST(ExtensionTextOperations, ToSubUpper) {
    // The end is exclusive: from 1 to 3 changes the characters at 1 and 2. Positions count
    // characters, not bytes, as "é" shows. A negative start or an empty range at 0 changes
    // nothing, whereas a start beyond the end or an end beyond the length throws.
    EXPECT_EQ(Extension::ToSubUpper(std::string("abcdef"), 1, 3), "aBCdef");
    EXPECT_EQ(Extension::ToSubUpper(std::string("éa"), 0, 1), "Éa");
    EXPECT_EQ(Extension::ToSubUpper(std::string("abc"), -1, 2), "abc");
    EXPECT_EQ(Extension::ToSubUpper(std::string("abc"), 0, 0), "abc");
    EXPECT_FALSE(Extension::ToSubUpper(std::nullopt, 0, 1).has_value());
    EXPECT_THROW(Extension::ToSubUpper(std::string("abc"), 2, 1), std::invalid_argument);
    EXPECT_THROW(Extension::ToSubUpper(std::string("abc"), 0, 4), std::invalid_argument);
}

TEST(ExtensionEncodings, Base64Utf8AndHex) {
    const std::pair<const char*, const char*> pairs[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"中文", "5Lit5paH"}};
    for (const auto& [plain, encoded] : pairs) {
        EXPECT_EQ(Extension::Base64Encode(plain), encoded);
        EXPECT_EQ(Extension::Base64Decode(encoded), plain);
    }
    // Line breaks inside the encoded text are skipped, and the groups around them are still
    // decoded in order.
    EXPECT_EQ(Extension::Base64Decode("Zm9v\r\nZm8="), "foofo");
    // In order: a length that is not a multiple of four, padding in the middle of a group, too
    // much padding, and a character outside the alphabet.
    for (const char* bad : {"Zm9", "Zm=v", "Z===", "Zm9v!A=="})
        EXPECT_THROW(Extension::Base64Decode(bad), FormatException) << bad;

    EXPECT_THAT(Extension::StringToUTF8ByteArray("é"), ElementsAre(0xC3, 0xA9));
    EXPECT_EQ(Extension::UTF8ByteArrayToString({0x61, 0xC3, 0xA9}), "aé");
    // Bytes that are not valid UTF-8 do not throw; they are replaced by U+FFFD. A sequence cut
    // short gives one replacement, an encoded surrogate one for each of its three bytes.
    EXPECT_EQ(Extension::UTF8ByteArrayToString({0x61, 0xFF, 0x62}),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(Extension::UTF8ByteArrayToString({0xE4, 0xB8}), "\xEF\xBF\xBD");  // truncated sequence
    EXPECT_EQ(Extension::UTF8ByteArrayToString({0xED, 0xA0, 0x80}),
              "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // surrogate

    EXPECT_EQ(Extension::ToHex({10, 255}, false), "0aff");
    EXPECT_EQ(Extension::ToHex({10, 255}, true), "0AFF");
    EXPECT_EQ(Extension::ToHex({}, true), "");
}

TEST(ExtensionEncodings, Gb2312RoundTripAndSubBytes) {
    EXPECT_EQ(Extension::GB2312ToUTF8("abc 中文"), "abc 中文");
    // Characters that GB2312 lacks turn into one question mark each, even the emoji with its four
    // bytes. The result compares equal to a UTF-8 literal, so it is still UTF-8 text and not
    // GB2312 bytes.
    EXPECT_EQ(Extension::UTF8ToGB2312("한中é\xF0\x9F\x98\x80"), "?中é?");
    EXPECT_EQ(Extension::GB2312ToUTF8(""), "");

    const std::vector<std::uint8_t> bytes{1, 2, 3, 4};
    EXPECT_THAT(Extension::SubBytes(bytes, 1, 2), ElementsAre(2, 3));
    // The result has the requested length: one byte is left at index 3 and two zeros fill the
    // rest. A start past the end gives zeros only, but a negative length throws.
    EXPECT_THAT(Extension::SubBytes(bytes, 3, 3), ElementsAre(4, 0, 0));
    EXPECT_THAT(Extension::SubBytes(bytes, 9, 2), ElementsAre(0, 0));
    EXPECT_THROW(Extension::SubBytes(bytes, 0, -1), std::invalid_argument);
}

}  // namespace

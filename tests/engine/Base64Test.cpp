#include <gtest/gtest.h>

#include <string>

#include "platform/engine/core/Base64.h"

using engine::Base64;

// Each length of the last group (none, one, two or three bytes) with its padding, bytes with the top bit set, and
// the alphabet's two last characters.
TEST(Base64, EncodesEachLengthOfTheLastGroupAndDecodesItBack) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {std::string("\0", 1), "AA=="},
        {"\xFB\xFF", "+/8="},
        {"\xFF\xFF\xFF", "////"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::Encode(c.bytes), c.text);
        EXPECT_EQ(Base64::Decode(c.text), c.bytes) << c.text;
    }
    std::string every;
    for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
    EXPECT_EQ(Base64::Decode(Base64::Encode(every)), every);
}

TEST(Base64, RefusesTextThatIsNotBase64) {
    for (const char* bad : {"Z", "Zm9", "Zm9vY", "Zm=v", "Z===", "====", "=AAA", "Zg==Zg==", "Zm9v!A==", "Zm-v", "Zm_v",
                            "Zm9v\n", " Zm9v"}) {
        EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
    }
}

// Spaces and line breaks are passed over only when asked; what is left must still be whole groups.
TEST(Base64, SkipsSpacesOnlyWhenAsked) {
    EXPECT_EQ(Base64::Decode("Zm9v\r\nZm8=", Base64::Spaces::Skipped), "foofo");
    EXPECT_EQ(Base64::Decode(" Z m\t8 = ", Base64::Spaces::Skipped), "fo");
    EXPECT_EQ(Base64::Decode(" \n", Base64::Spaces::Skipped), "");
    EXPECT_FALSE(Base64::Decode("Zm9v Zm8", Base64::Spaces::Skipped).has_value());
    EXPECT_FALSE(Base64::Decode("Zm9v\r\nZm8=").has_value());
}

// The configured media-source list: only whole names count, for the ad wrapper and the interstitial gate alike.

#include <gtest/gtest.h>

#include "app/config/MediaSourceList.h"

namespace {

TEST(MediaSourceListTest, OnlyAWholeNameOfTheListIsListed) {
    const std::optional<std::string> list = "Organic| Facebook Ads ,googleadwords_int";
    const struct {
        const char* sentence;
        const char* source;
        bool listed;
    } cases[] = {
        {"a name of the list", "Organic", true},
        {"a name with blanks around it in the list", "Facebook Ads", true},
        {"a name after a comma", "googleadwords_int", true},
        {"a part of a longer name", "Facebook", false},
        {"a word inside a name", "Ads", false},
        {"another case", "organic", false},
        {"an empty source", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        EXPECT_EQ(MediaSourceList::Contains(list, c.source), c.listed);
    }
    EXPECT_FALSE(MediaSourceList::Contains(std::nullopt, "Organic"));
}

}  // namespace

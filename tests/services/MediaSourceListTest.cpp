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
        {"a source with blanks around it", " Organic\t", true},
        {"a part of a longer name", "Facebook", false},
        {"a word inside a name", "Ads", false},
        {"another case", "organic", false},
        {"an empty source", "", false},
        {"a blank source", "  ", false},
    };
    // The kept form answers as the plain one, asked again after each answer.
    MediaSourceList::Kept kept;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        EXPECT_EQ(MediaSourceList::Contains(list, c.source), c.listed);
        EXPECT_EQ(kept.Contains(list, c.source), c.listed);
    }
    EXPECT_FALSE(MediaSourceList::Contains(std::nullopt, "Organic"));
    EXPECT_FALSE(kept.Contains(std::nullopt, "Organic"));
}

TEST(MediaSourceListTest, TheKeptNamesFollowAChangedList) {
    MediaSourceList::Kept kept;
    std::optional<std::string> list = "Organic|Facebook Ads";
    EXPECT_TRUE(kept.Contains(list, "Organic"));
    EXPECT_FALSE(kept.Contains(list, "googleadwords_int"));

    // Edited in place, replaced, emptied and missing: every answer reads the list passed in.
    *list = "googleadwords_int";
    EXPECT_FALSE(kept.Contains(list, "Organic"));
    EXPECT_TRUE(kept.Contains(list, "googleadwords_int"));
    EXPECT_FALSE(kept.Contains(std::optional<std::string>("Facebook Ads"), "googleadwords_int"));
    EXPECT_TRUE(kept.Contains(std::optional<std::string>("Facebook Ads"), "Facebook Ads"));
    EXPECT_FALSE(kept.Contains(std::optional<std::string>(""), "Organic"));
    EXPECT_FALSE(kept.Contains(std::optional<std::string>("|,|"), "Organic"));
    EXPECT_FALSE(kept.Contains(std::nullopt, "Facebook Ads"));
    EXPECT_TRUE(kept.Contains(std::optional<std::string>("Facebook Ads"), "Facebook Ads"));
}

}  // namespace

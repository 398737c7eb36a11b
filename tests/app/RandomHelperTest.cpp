/*
 * Exercises the helpers that produce random texts, points, numbers and picks. They are reached
 * through one shared object, and seeding engine::Random repeats the same letters. The checks look
 * at sizes, ranges and distinct values instead of exact draws, so they do not depend on the
 * generator's sequence.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/text/RandomHelper.h"
#include "platform/engine/core/Random.h"

using ::testing::ElementsAre;

namespace {

TEST(RandomHelperTest, SharedInstanceAndTables) {
    EXPECT_EQ(&RandomHelper::Init(), &RandomHelper::Init());
    // 62 leaves room for 10 digits and two alphabets of 26; the digits come first and lower case
    // starts at index 10.
    EXPECT_EQ(RandomHelper::constant.size(), 62u);
    EXPECT_EQ(RandomHelper::constant.substr(0, 12), "0123456789ab");
    EXPECT_EQ(RandomHelper::constant.back(), 'Z');
    EXPECT_EQ(RandomHelper::constant1, "0123456789");
}

TEST(RandomHelperTest, TextsFromTheEngineGenerator) {
    RandomHelper& helper = RandomHelper::Init();
    EXPECT_EQ(helper.GetLetter(0), "");
    EXPECT_EQ(helper.GetNumber(0), "");
    // A negative length counts as zero instead of throwing.
    EXPECT_EQ(helper.GetLetter(-3), "");
    engine::Random::InitState(42);
    const std::string letters = helper.GetLetter(8);
    EXPECT_EQ(letters.size(), 8u);
    EXPECT_TRUE(std::all_of(letters.begin(), letters.end(),
                            [](char c) { return RandomHelper::constant.find(c) != std::string::npos; }));
    engine::Random::InitState(42);
    EXPECT_EQ(helper.GetLetter(8), letters);  // the engine's seeded generator decides

    const std::string digits = helper.GetNumber(20);
    EXPECT_EQ(digits.size(), 20u);
    EXPECT_TRUE(std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }));

    // Three picks of two characters each give 3 * 2 = 6, whichever entries are drawn.
    const std::string name = helper.GetStrSurname({"ab", "cd"}, 3);
    EXPECT_EQ(name.size(), 6u);
    // An empty source throws only when a pick is needed; a count of 0 returns an empty text.
    EXPECT_THROW(helper.GetStrSurname({}, 1), std::out_of_range);
    EXPECT_EQ(helper.GetStrSurname({}, 0), "");

    // Two separators in a row keep the empty piece between them.
    EXPECT_THAT(helper.GetStringArrary("a,,b", ','), ElementsAre("a", "", "b"));

    std::set<bool> coins;
    for (int i = 0; i < 100; ++i) coins.insert(helper.GetBool());
    // A set of bool can hold two values at most, so size 2 means both outcomes came up.
    EXPECT_EQ(coins.size(), 2u);
}

TEST(RandomHelperTest, PointsInARectangle) {
    RandomHelper& helper = RandomHelper::Init();
    engine::Random::InitState(5);
    for (int i = 0; i < 100; ++i) {
        const engine::Vector2 p = helper.GetVector2(engine::Vector2(-2, 3), engine::Vector2(4, 5));
        EXPECT_TRUE(p.x >= -2 && p.x <= 4 && p.y >= 3 && p.y <= 5);
        // With one argument the rectangle starts at the origin.
        const engine::Vector2 q = helper.GetVector2(engine::Vector2(1, 2));
        EXPECT_TRUE(q.x >= 0 && q.x <= 1 && q.y >= 0 && q.y <= 2);
    }
    // Equal corners are valid and leave a single point.
    EXPECT_EQ(helper.GetVector2(engine::Vector2(1, 1), engine::Vector2(1, 1)), engine::Vector2(1, 1));
    try {
        // One bad axis is enough: x has 5 above 1, while y is in order.
        helper.GetVector2(engine::Vector2(5, 0), engine::Vector2(1, 1));
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "minValue的X与Y值都要小于maxValue的X与Y值");
    }
}

TEST(RandomHelperTest, SelectionsWithoutRepetition) {
    RandomHelper& helper = RandomHelper::Init();
    std::vector<int> all = helper.GetArray(5);
    std::sort(all.begin(), all.end());
    EXPECT_THAT(all, ElementsAre(0, 1, 2, 3, 4));

    for (int round = 0; round < 20; ++round) {
        // The upper bound is exclusive, so 10 to 19 can appear; a set of size 3 proves that no
        // number repeats.
        const std::vector<int> three = helper.GetArray(10, 20, 3);
        ASSERT_EQ(three.size(), 3u);
        EXPECT_EQ(std::set<int>(three.begin(), three.end()).size(), 3u);
        for (int v : three) EXPECT_TRUE(v >= 10 && v < 20) << v;
    }
    const std::vector<int> fromZero = helper.GetArray(4, 4);
    EXPECT_EQ(std::set<int>(fromZero.begin(), fromZero.end()), (std::set<int>{0, 1, 2, 3}));
    EXPECT_TRUE(helper.GetArray(3, 3, 0).empty());
    // Three numbers cannot supply four different ones, so this throws rather than returning a
    // shorter list.
    EXPECT_THROW(helper.GetArray(0, 3, 4), std::out_of_range);
    EXPECT_THROW(helper.GetArray(-1), std::out_of_range);
}

TEST(RandomHelperTest, ExceptIntAndItems) {
    RandomHelper& helper = RandomHelper::Init();
    engine::Random::InitState(9);
    std::set<int> outside, avoiding, edge;
    for (int i = 0; i < 400; ++i) {
        outside.insert(helper.GetExceptInt(0, 10, 20));
        avoiding.insert(helper.GetExceptInt(0, 10, 4));
        edge.insert(helper.GetExceptInt(0, 3, 0));  // one side of 0 holds nothing
    }
    // 20 lies outside 0 to 9, so nothing is left out and all ten values appear; excluding 4 leaves
    // nine.
    EXPECT_EQ(outside.size(), 10u);
    EXPECT_EQ(avoiding.count(4), 0u);
    EXPECT_EQ(avoiding.size(), 9u);
    EXPECT_EQ(edge, (std::set<int>{1, 2}));
    EXPECT_EQ(helper.GetExceptInt(2, 2, 7), 2);  // empty range: its lower end
    // The exclusion gives way when it would leave nothing, so a caller can still receive the
    // excluded value.
    EXPECT_EQ(helper.GetExceptInt(5, 6, 5), 5);  // the only value
    EXPECT_THROW(helper.GetExceptInt(3, 1, 2), std::out_of_range);

    const std::vector<std::string> items{"x", "y"};
    std::set<std::string> picked;
    for (int i = 0; i < 100; ++i) picked.insert(helper.GetItem(items));
    EXPECT_EQ(picked.size(), 2u);
    EXPECT_THROW(helper.GetItem(std::vector<int>{}), std::out_of_range);
}

}  // namespace

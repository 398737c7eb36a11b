/*
 * Checks the collection and number helpers with small literal inputs, including null, empty and
 * out-of-range ones. A null collection is written as an empty std::optional or a null shared_ptr.
 * The helpers answer such input in different ways, some with false, -1 or a default value and some
 * with an exception, and the cases pin down which. The cases have no fixture and share only the
 * engine's random generator, which every case that draws from it seeds first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/text/DoubleCalc.h"
#include "app/text/Extension.h"
#include "app/text/ExtensionCollections.h"
#include "app/text/ExtensionMethod.h"
#include "app/text/FloatCalc.h"
#include "app/text/IntCalc.h"
#include "app/text/LongCalc.h"
#include "app/text/MultiKeyDictionary.h"
#include "platform/engine/core/Random.h"

using ::testing::ElementsAre;

namespace {

using Strings = std::vector<std::shared_ptr<std::string>>;

TEST(ExtensionLists, NullEmptyAndCounts) {
    const std::optional<std::vector<int>> none;
    const std::vector<int> empty;
    const std::vector<int> three{1, 2, 3};
    EXPECT_TRUE(Extension::IsNullOrEmpty(none));
    EXPECT_TRUE(Extension::IsNullOrEmpty(empty));
    EXPECT_FALSE(Extension::IsNullOrEmpty(three));
    // Null is not the same as empty here: a null list has no count at all, not even 0, while
    // IsNullOrEmpty treats both alike.
    EXPECT_FALSE(Extension::IsCount(none, 0));
    EXPECT_TRUE(Extension::IsCount(empty, 0));
    EXPECT_TRUE(Extension::IsCount(three, 3));

    // The odd start value proves that a failed call still writes the count, as -1.
    int count = 99;
    EXPECT_FALSE(Extension::IsOutCount(none, count));
    EXPECT_EQ(count, -1);
    EXPECT_TRUE(Extension::IsOutCount(three, count));
    EXPECT_EQ(count, 3);

    const std::map<std::string, int> dic{{"a", 1}};
    EXPECT_FALSE(Extension::IsNullOrEmpty(dic));
    EXPECT_TRUE(Extension::IsNullOrEmpty(std::shared_ptr<std::map<std::string, int>>()));
    EXPECT_TRUE(Extension::IsCount(dic, 1));
}

TEST(ExtensionLists, NullItems) {
    const Strings mixed{std::make_shared<std::string>("a"), nullptr, std::make_shared<std::string>("b")};
    const Strings nulls{nullptr, nullptr};
    EXPECT_FALSE(Extension::IsNotNullItem(mixed));
    // An empty list fails this test but passes IsAllItemsNull below, so neither is the negation of
    // the other. An int 0 is a value, not a null item.
    EXPECT_FALSE(Extension::IsNotNullItem(Strings{}));
    EXPECT_TRUE(Extension::IsNotNullItem(std::vector<int>{0}));
    EXPECT_TRUE(Extension::IsAllItemsNull(nulls));
    EXPECT_TRUE(Extension::IsAllItemsNull(Strings{}));
    EXPECT_FALSE(Extension::IsAllItemsNull(mixed));

    int count = 0;
    // For "a", null, "b" the flag decides the count: 1 when it is true, 2 when it is false, which
    // is the number of items that are not null.
    EXPECT_TRUE(Extension::IsOutNotNullItemCount(mixed, true, count));
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(Extension::IsOutNotNullItemCount(mixed, false, count));
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(Extension::IsOutNotNullItemCount(std::optional<Strings>(), false, count));
    EXPECT_EQ(count, -1);
}

TEST(ExtensionDictionaries, MergeAndKeyByValue) {
    std::map<std::string, int> source{{"a", 1}, {"b", 2}};
    const std::map<std::string, int> other{{"b", 20}, {"c", 30}};
    // Works on a copy so that both merges start from the same source. Only the shared key "b"
    // depends on the flag: it keeps 2 without overwriting and becomes 20 with it.
    auto kept = source;
    Extension::Merge(kept, other, false);
    EXPECT_EQ(kept, (std::map<std::string, int>{{"a", 1}, {"b", 2}, {"c", 30}}));
    Extension::Merge(source, other, true);
    EXPECT_EQ(source, (std::map<std::string, int>{{"a", 1}, {"b", 20}, {"c", 30}}));

    const std::optional<std::map<std::string, int>> none;
    // Written as try and catch because the message is checked as well as the type. FAIL leaves the
    // whole test if nothing is thrown.
    try {
        Extension::Merge(source, none, true);
        FAIL() << "a null collection must be refused";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Collection is null");
    }

    EXPECT_EQ(Extension::KeyByValue(source, 20), "b");
    // A miss gives the key type's default value, "" or 0, so the result alone does not tell a miss
    // from an entry with that key.
    EXPECT_EQ(Extension::KeyByValue(source, 99), "");
    EXPECT_EQ(Extension::KeyByValue(std::map<int, int>{{5, 1}}, 2), 0);
}

TEST(ExtensionDictionaries, MultiKeyDictionary) {
    MultiKeyDictionary<std::string, int, std::string> dic;
    EXPECT_FALSE(dic.ContainsKey("reel", 1));
    EXPECT_TRUE(dic["reel"].empty());  // reading a missing key leaves an empty entry behind
    EXPECT_EQ(dic.size(), 1u);
    dic["reel"][1] = "wild";
    EXPECT_TRUE(dic.ContainsKey("reel", 1));
    EXPECT_FALSE(dic.ContainsKey("reel", 2));
}

TEST(ExtensionArrays, ResizeMergeAndFill) {
    std::vector<int> arr{1, 2, 3};
    // Moving a vector hands over its buffer, so an unchanged address shows that the same storage
    // went in and came out. After the move only "same" may be read.
    const int* storage = arr.data();
    std::vector<int> same = Extension::Add(std::move(arr), 0, 3);
    EXPECT_EQ(same.data(), storage);  // no copy when the length already fits
    // The arguments are the filler and the new length. Length 2 cuts the 3 off and leaves the
    // filler unused; length 5 below appends two nines. The source passed in stays unchanged.
    EXPECT_THAT(Extension::Add(same, 9, 2), ElementsAre(1, 2));
    EXPECT_THAT(Extension::SetLength(same, 9, 5), ElementsAre(1, 2, 3, 9, 9));
    EXPECT_THROW(Extension::Add(same, 0, -1), std::invalid_argument);
    EXPECT_THAT(Extension::Merge(same, std::vector<int>{4}), ElementsAre(1, 2, 3, 4));

    Extension::SetValues(same, 7);
    EXPECT_THAT(same, ElementsAre(7, 7, 7));
    Extension::SetDefaultValue(same, 0);
    EXPECT_THAT(same, ElementsAre(0, 0, 0));
    std::optional<std::vector<int>> none;
    // A null array is left null; it is not turned into an empty one.
    Extension::SetValues(none, 1);
    EXPECT_FALSE(none.has_value());
}

TEST(ExtensionArrays, MembershipAndRanges) {
    const std::vector<std::string> names{"a", "b", "b"};
    int index = 5;
    EXPECT_TRUE(Extension::Contains(names, std::string("b"), index));
    // With duplicates the first position is reported; a miss overwrites the index with -1.
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(Extension::Contains(names, std::string("z"), index));
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(Extension::Contains(std::vector<int>{}, 1, index));

    // Both ends belong to the range: 5 and 10 are inside, 11 is not.
    EXPECT_TRUE(Extension::Contain(5, 5, 10));
    EXPECT_TRUE(Extension::Contains(10, 5, 10));
    EXPECT_FALSE(Extension::Contains(11, 5, 10));

    EXPECT_TRUE(Extension::EqualsAnd(2, std::vector<int>{2, 2}));
    EXPECT_FALSE(Extension::EqualsAnd(2, std::vector<int>{2, 3}));
    // An empty list gives false, unlike std::all_of, which is true for an empty range.
    EXPECT_FALSE(Extension::EqualsAnd(2, std::vector<int>{}));
    EXPECT_TRUE(Extension::EqualsOr(3, std::vector<int>{2, 3}));
    EXPECT_FALSE(Extension::EqualsOr(3, std::optional<std::vector<int>>()));
}

TEST(ExtensionArrays, MaxMinAndSums) {
    int index = -1;
    EXPECT_EQ(Extension::Max(std::vector<int>{3, 9, 9, 1}, index), 9);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(Extension::Min(std::vector<int>{2, 1, 1}, index), 1);
    EXPECT_EQ(index, 1);
    // The reported index counts from the start of the whole array, not of the range: the search
    // begins at position 2 and finds its 9 there.
    EXPECT_EQ(Extension::Max(std::vector<int>{3, 9, 9, 1}, 2, 3, index), 9);
    EXPECT_EQ(index, 2);

    const std::vector<int> four{1, 2, 3, 4};
    // End 4 lies past the last index 3, start -1 lies before the array, and 3..2 runs backwards.
    // The end index is inclusive, so it must be below the size.
    for (auto [start, end] : {std::pair{1, 4}, std::pair{-1, 2}, std::pair{3, 2}}) {
        try {
            Extension::Max(four, start, end, index);
            FAIL() << start << ".." << end;
        } catch (const std::out_of_range& error) {
            // The text is compared byte for byte, so this file and the helper must keep the same
            // encoding.
            EXPECT_STREQ(error.what(), "startIndex或endIndex参数有误！");
        }
    }
    EXPECT_THROW(Extension::Min(std::vector<int>{}, index), std::out_of_range);

    EXPECT_EQ((Extension::Sum<std::int32_t, IntCalc>(four)), 10);
    // A single bound is the inclusive end: positions 0 and 1 give 1 + 2.
    EXPECT_EQ((Extension::Sum<std::int32_t, IntCalc>(four, 1)), 3);
    // A backwards range sums to 0 here, whereas Max refuses it with an exception.
    EXPECT_EQ((Extension::Sum<std::int32_t, IntCalc>(four, 2, 1)), 0);
    EXPECT_THROW((Extension::Sum<std::int32_t, IntCalc>(four, 0, 4)), std::out_of_range);
    EXPECT_THROW((Extension::Sum<std::int32_t, IntCalc>(std::vector<std::int32_t>{})), std::out_of_range);
    // The sum wraps to the smallest int. It is written as a subtraction because 2147483648 does
    // not fit an int literal. LongCalc wraps the other way below.
    EXPECT_EQ((Extension::Sum<std::int32_t, IntCalc>(std::vector<std::int32_t>{2147483647, 1})), -2147483647 - 1);
    EXPECT_EQ((Extension::Sum<std::int64_t, LongCalc>(std::vector<std::int64_t>{5000000000, 1})), 5000000001);
    EXPECT_FLOAT_EQ((Extension::Sum<float, FloatCalc>(std::vector<float>{0.5f, 0.25f})), 0.75f);
    EXPECT_DOUBLE_EQ(DoubleCalc().Sub(1.0, 0.25), 0.75);
    EXPECT_EQ(LongCalc().Sub(std::numeric_limits<std::int64_t>::min(), 1), std::numeric_limits<std::int64_t>::max());
}

TEST(ExtensionArrays, RandomPicksAndShuffles) {
    engine::Random::InitState(7);
    EXPECT_THROW(Extension::Random(std::vector<int>{}), std::invalid_argument);
    EXPECT_THROW(Extension::Random(std::optional<std::vector<int>>()), std::invalid_argument);
    std::set<int> seen;
    // With 200 draws from three values a missing one is practically impossible, and the fixed seed
    // makes the outcome repeat.
    for (int i = 0; i < 200; ++i) seen.insert(Extension::Random(std::vector<int>{4, 5, 6}));
    EXPECT_EQ(seen, (std::set<int>{4, 5, 6}));

    std::vector<int> cards{0, 1, 2, 3, 4, 5, 6, 7};
    Extension::SetRdmValues(cards);
    std::vector<int> sorted = cards;
    // Sorting a copy shows that the shuffle only reorders: no card is lost or doubled.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_THAT(sorted, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));

    // The same seed gives the same order.
    engine::Random::InitState(7);
    std::vector<int> again{0, 1, 2, 3, 4, 5, 6, 7};
    // The shuffle depends on how many numbers were drawn since the seed, so the 200 picks have to
    // be replayed before it. The refused calls above are not replayed, so they must draw nothing.
    for (int i = 0; i < 200; ++i) Extension::Random(std::vector<int>{4, 5, 6});
    Extension::SetRdmValues(again);
    EXPECT_EQ(again, cards);
}

TEST(ExtensionArrays, ClearDuplicate) {
    std::vector<int> values{3, 1, 3, 2, 1};
    Extension::ClearDuplicate(values);
    // The first occurrence of each value stays, in its original order.
    EXPECT_THAT(values, ElementsAre(3, 1, 2));
    std::vector<int> one{4};
    Extension::ClearDuplicate(one);
    EXPECT_THAT(one, ElementsAre(4));
    std::optional<std::vector<int>> none;
    // Nothing is asserted: the case passes as long as a null list does not throw.
    Extension::ClearDuplicate(none);
}

TEST(ExtensionIntegerLists, Groups) {
    // The results are running ends, not sizes: 10 in 3 groups is 4, 3 and 3, the remainder going
    // to the front. Two items in five groups leave the last three empty, so their ends repeat.
    EXPECT_THAT(*Extension::SeparateGroup_Indexs(10, 3), ElementsAre(4, 7, 10));
    EXPECT_THAT(*Extension::SeparateGroup_Indexs(2, 5), ElementsAre(1, 2, 2, 2, 2));
    EXPECT_FALSE(Extension::SeparateGroup_Indexs(0, 3).has_value());
    EXPECT_FALSE(Extension::SeparateGroup_Indexs(3, 0).has_value());

    const std::vector<int> ends{4, 7, 10};
    // Each end is exclusive: index 3 is still in group 0 and index 4 opens group 1. Indexes
    // outside clamp to the first or last group.
    const std::pair<int, int> rows[] = {{-1, 0}, {3, 0}, {4, 1}, {6, 1}, {7, 2}, {10, 2}, {99, 2}};
    for (auto [index, group] : rows) EXPECT_EQ(Extension::SeparateGroup_Index(ends, index), group) << index;
    EXPECT_EQ(Extension::SeparateGroup_Index(std::vector<int>{}, 5), 0);
    EXPECT_EQ(Extension::SeparateGroup_Index(std::optional<std::vector<int>>(), 5), 0);
}

TEST(ExtensionIntegerLists, WeightedAndValuePositions) {
    engine::Random::InitState(11);
    // The list holds weights and the result is a position. Without any weight there is nothing to
    // pick and the answer is -1, while an empty list throws.
    EXPECT_EQ(Extension::Random_Index({0, 0, 0}), -1);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Extension::Random_Index({0, 5}), 1);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) seen.insert(Extension::Random_Index({1, 0, 3}));
    // Position 1 has weight 0 and is never drawn; the others share the draws one to three.
    EXPECT_EQ(seen, (std::set<int>{0, 2}));
    EXPECT_THROW(Extension::Random_Index({}), std::out_of_range);

    std::set<int> positions;
    for (int i = 0; i < 200; ++i) positions.insert(Extension::IndexRandom_Value({7, 1, 7, 7}, 7));
    EXPECT_EQ(positions, (std::set<int>{0, 2, 3}));
    // An absent value gives 0, the same answer as a match at position 0; Index_ValueGet does
    // likewise.
    EXPECT_EQ(Extension::IndexRandom_Value({1, 2}, 9), 0);

    EXPECT_EQ(Extension::Index_ValueGet({5, 6, 7}, 7), 2);
    EXPECT_EQ(Extension::Index_ValueGet({5, 6, 7}, 9), 0);

    std::vector<int> values{5, 6, 7};
    Extension::Index_ValueSet(values, 2, 9);  // absent: swaps with position 0
    EXPECT_THAT(values, ElementsAre(7, 6, 5));
    // Brings the value 6 to position 0 by swapping it with what stood there, so the list keeps its
    // items.
    Extension::Index_ValueSet(values, 0, 6);
    EXPECT_THAT(values, ElementsAre(6, 7, 5));
    // Neither call changes the list: position 3 is past the end, and 6 already stands at position
    // 0.
    Extension::Index_ValueSet(values, 3, 1);
    Extension::Index_ValueSet(values, 0, 6);
    EXPECT_THAT(values, ElementsAre(6, 7, 5));
}

TEST(ExtensionValues, FloatComparisonsAndHash) {
    const float nan = std::nanf("");
    // The "or equals" forms count NaN as equal to itself, where the built-in operators give false.
    // NaN against 1 is still false.
    EXPECT_TRUE(Extension::GreaterThanOrEquals(nan, nan));
    EXPECT_TRUE(Extension::LessThanOrEquals(nan, nan));
    EXPECT_FALSE(Extension::GreaterThan(nan, nan));
    EXPECT_FALSE(Extension::GreaterThanOrEquals(nan, 1.0f));
    EXPECT_TRUE(Extension::LessThan(1.0f, 2.0f));
    EXPECT_TRUE(ExtensionMethod::GreaterThanOrEquals(2.0f, 2.0f));
    EXPECT_FALSE(ExtensionMethod::LessThan(2.0f, 2.0f));
    EXPECT_TRUE(ExtensionMethod::GreaterThan(3.0f, 2.0f));
    EXPECT_TRUE(ExtensionMethod::LessThanOrEquals(nan, nan));

    // The int's bits fill only the last of the four words. A negative value is not sign-extended
    // into the other three.
    EXPECT_EQ(Extension::ToHash128(-1), engine::Hash128(0, 0, 0, 0xFFFFFFFFu));
    EXPECT_NE(Extension::ToHash128(1), Extension::ToHash128(2));
}

}  // namespace

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/core/Random.h"

namespace {

std::vector<int> Draws(engine::RandomSource& source, int count) {
    std::vector<int> drawn;
    for (int i = 0; i < count; ++i) drawn.push_back(source.Range(0, 1000000));
    return drawn;
}

}  // namespace

// What a source draws after a seed does not change with the draws other screens make from the global source.
TEST(RandomSource, FollowsTheSeedWhateverTheGlobalSourceIsAskedMeanwhile) {
    engine::RandomSource tips("tips");
    engine::Random::InitState(7);
    const std::vector<int> quiet = Draws(tips, 5);

    engine::Random::InitState(7);
    for (int i = 0; i < 50; ++i) engine::Random::Range(0, 10);
    EXPECT_EQ(Draws(tips, 5), quiet);

    // A source made after the seed gives the same sequence as one made before it.
    engine::RandomSource later("tips");
    EXPECT_EQ(Draws(later, 5), quiet);
}

TEST(RandomSource, NamesAndSeedsGiveSequencesOfTheirOwn) {
    engine::RandomSource tips("tips"), rolls("rolls");
    engine::Random::InitState(7);
    const std::vector<int> seven = Draws(tips, 5);
    EXPECT_NE(Draws(rolls, 5), seven);
    engine::Random::InitState(8);
    EXPECT_NE(Draws(tips, 5), seven);
    // The global source is left as a seed leaves it.
    engine::Random::InitState(8);
    const int first = engine::Random::Range(0, 1000000);
    engine::Random::InitState(8);
    Draws(tips, 5);
    EXPECT_EQ(engine::Random::Range(0, 1000000), first);
}

TEST(RandomSource, DrawsWithinTheirRanges) {
    engine::RandomSource source("ranges");
    engine::Random::InitState(3);
    for (int i = 0; i < 200; ++i) {
        const int n = source.Range(-2, 3);
        EXPECT_GE(n, -2);
        EXPECT_LT(n, 3);
        const float f = source.Range(0.5f, 1.5f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 1.5f);
    }
    EXPECT_EQ(source.Range(4, 4), 4);
}

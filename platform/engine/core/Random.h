#pragma once
// The engine's one global random source, shared by the whole app. Seedable, so tests and replays repeat.
//
// A decoration (a tip's wording, a roll's order, a coin's jitter) draws from a RandomSource of its own instead: how
// often the other screens draw from the global source then changes nothing of what it shows. Every source follows
// the global seed (InitState starts each one again, on its own sequence for its name).
//
//   static engine::RandomSource tips("top tip");
//   const int pick = tips.Range(0, count);

#include <cstdint>
#include <random>
#include <string_view>

namespace engine {

class Random {
public:
    static void InitState(std::uint64_t seed);
    // Back to the seed of a fresh process (Engine::Reset): what a test draws does not depend on the tests before it.
    static void Reset();
    // An integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive]: both ends can come up.
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1], both ends possible.
    static float Value();
};

class RandomSource {
public:
    // `name` tells the sources apart: two sources of one name give one sequence.
    explicit RandomSource(std::string_view name);

    // As Random's.
    int Range(int minInclusive, int maxExclusive);
    float Range(float minInclusive, float maxInclusive);
    float Value();

private:
    std::mt19937_64& Generator();

    std::uint64_t name_;
    std::uint64_t seeding_ = 0;  // the InitState this generator follows (0: none yet)
    std::mt19937_64 generator_;
};

}  // namespace engine

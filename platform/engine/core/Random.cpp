#include "platform/engine/core/Random.h"

#include <random>

namespace engine {
namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator(0x4c756d6f7261ULL);
    return generator;
}

}  // namespace

void Random::InitState(std::uint64_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<long long> pick(minInclusive, static_cast<long long>(maxExclusive) - 1);
    return static_cast<int>(pick(Generator()));
}

float Random::Value() {
    // 2^24 + 1 equally likely steps from 0 to 1 inclusive.
    constexpr std::uint64_t steps = (1ULL << 24);
    std::uniform_int_distribution<std::uint64_t> pick(0, steps);
    return static_cast<float>(static_cast<double>(pick(Generator())) / static_cast<double>(steps));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine

#include "platform/engine/core/Random.h"

namespace engine {
namespace {

constexpr std::uint64_t kDefaultSeed = 0x4c756d6f7261ULL;

struct Seeding {
    std::uint64_t seed = kDefaultSeed;
    std::uint64_t count = 1;  // goes up with every InitState
};

Seeding& Current() {
    static Seeding seeding;
    return seeding;
}

std::mt19937_64& Global() {
    static std::mt19937_64 generator(kDefaultSeed);
    return generator;
}

// FNV-1a: a name's number, the same in every build.
std::uint64_t NameNumber(std::string_view name) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

int RangeOf(std::mt19937_64& generator, int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<long long> pick(minInclusive, static_cast<long long>(maxExclusive) - 1);
    return static_cast<int>(pick(generator));
}

float ValueOf(std::mt19937_64& generator) {
    // 2^24 + 1 equally likely steps from 0 to 1 inclusive.
    constexpr std::uint64_t steps = (1ULL << 24);
    std::uniform_int_distribution<std::uint64_t> pick(0, steps);
    return static_cast<float>(static_cast<double>(pick(generator)) / static_cast<double>(steps));
}

float RangeOf(std::mt19937_64& generator, float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * ValueOf(generator);
}

}  // namespace

void Random::InitState(std::uint64_t seed) {
    Global().seed(seed);
    Current().seed = seed;
    ++Current().count;
}

void Random::Reset() { InitState(kDefaultSeed); }

int Random::Range(int minInclusive, int maxExclusive) { return RangeOf(Global(), minInclusive, maxExclusive); }
float Random::Value() { return ValueOf(Global()); }
float Random::Range(float minInclusive, float maxInclusive) {
    return RangeOf(Global(), minInclusive, maxInclusive);
}

RandomSource::RandomSource(std::string_view name) : name_(NameNumber(name)) {}

std::mt19937_64& RandomSource::Generator() {
    const Seeding& now = Current();
    if (seeding_ != now.count) {
        seeding_ = now.count;
        std::seed_seq sequence{now.seed, now.seed >> 32, name_, name_ >> 32};
        generator_.seed(sequence);
    }
    return generator_;
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
    return RangeOf(Generator(), minInclusive, maxExclusive);
}
float RandomSource::Value() { return ValueOf(Generator()); }
float RandomSource::Range(float minInclusive, float maxInclusive) {
    return RangeOf(Generator(), minInclusive, maxInclusive);
}

}  // namespace engine

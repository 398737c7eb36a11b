#pragma once
// The engine's one global random source, shared by the whole app. Seedable, so tests and replays repeat.

#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(std::uint64_t seed);
    // An integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive]: both ends can come up.
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1], both ends possible.
    static float Value();
};

}  // namespace engine

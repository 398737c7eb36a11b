#pragma once
// A source of spin numbers whose first number below `bound` is `drawn` (or whose first numbers below each bound are
// the ones listed): a weighted draw fed from it lands on that number, so a test can name the first and the last
// number of each of the draw's boxes.

#include <cstdint>
#include <initializer_list>
#include <utility>

#include <gtest/gtest.h>

#include "tools/gameserver/maths/engine/SpinRandom.h"

namespace gameservertest {

inline slotmaths::SpinRandom DrawingFirst(std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> draws) {
    for (std::uint64_t seed = 1; seed < 10'000'000; ++seed) {
        slotmaths::SpinRandom probe(seed);
        bool all = true;
        for (const auto& [bound, drawn] : draws) all = all && probe.Below(bound) == drawn;
        if (all) return slotmaths::SpinRandom(seed);
    }
    ADD_FAILURE() << "no seed draws the numbers asked for first";
    return slotmaths::SpinRandom(0);
}

inline slotmaths::SpinRandom DrawingFirst(std::uint32_t bound, std::uint32_t drawn) {
    return DrawingFirst({{bound, drawn}});
}

}  // namespace gameservertest

#pragma once
// A source of spin numbers whose first number below `bound` is `drawn`: a weighted draw fed from it lands on that
// number, so a test can name the first and the last number of each of the draw's boxes.

#include <cstdint>

#include <gtest/gtest.h>

#include "tools/gameserver/maths/SpinRandom.h"

namespace gameservertest {

inline slotmaths::SpinRandom DrawingFirst(std::uint32_t bound, std::uint32_t drawn) {
    for (std::uint64_t seed = 1; seed < 1'000'000; ++seed) {
        slotmaths::SpinRandom probe(seed);
        if (probe.Below(bound) == drawn) return slotmaths::SpinRandom(seed);
    }
    ADD_FAILURE() << "no seed draws " << drawn << " below " << bound << " first";
    return slotmaths::SpinRandom(0);
}

}  // namespace gameservertest

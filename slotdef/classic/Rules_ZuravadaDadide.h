#pragma once
// Machine 10, ZuravadaDadide (and 45, VariantCode, the same machine under its own code and bundle, the machine the
// broadcasts name 45: its class, rules and strips are machine 10's): five reels of three rows, 25 pay lines, whose
// three middle reels can turn wild as a whole. Each of them does so with a chance of one in WildReelIn after the draw;
// the reply's grid shows the wild reels while its stop indexes still name the strip windows. The wild middle reels
// are read as a pattern ("010", "110", ...) and multiply every line win of the spin: two adjacent ones ("110" or
// "011") by 2, all three ("111") by 3, "101" by nothing. The scatter pay is not multiplied.

#include <cstdint>

namespace slotdef {

class Rules_ZuravadaDadide {
public:
    static constexpr int Code = 10;
    // The same machine under its own code and bundle.
    static constexpr int VariantCode = 45;
    static constexpr std::uint32_t WildReelIn = 12;
    static constexpr std::int64_t TwoReelsMultiplier = 2;
    static constexpr std::int64_t ThreeReelsMultiplier = 3;
};

}  // namespace slotdef

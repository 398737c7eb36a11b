#pragma once
// The engine's 128-bit hash value: four 32-bit parts, compared part by part.

#include <cstdint>

namespace engine {

struct Hash128 {
    std::uint32_t u32_0 = 0;
    std::uint32_t u32_1 = 0;
    std::uint32_t u32_2 = 0;
    std::uint32_t u32_3 = 0;

    constexpr Hash128() = default;
    constexpr Hash128(std::uint32_t part0, std::uint32_t part1, std::uint32_t part2, std::uint32_t part3)
        : u32_0(part0), u32_1(part1), u32_2(part2), u32_3(part3) {}

    friend constexpr bool operator==(const Hash128&, const Hash128&) = default;
};

}  // namespace engine

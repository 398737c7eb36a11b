#pragma once
// Message digests of byte strings.

#include <cstdint>
#include <span>
#include <vector>

namespace https {

class Digest {
public:
    static std::vector<std::uint8_t> Sha256(std::span<const std::uint8_t> data);
    static std::vector<std::uint8_t> Sha1(std::span<const std::uint8_t> data);
};

}  // namespace https

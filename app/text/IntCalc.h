#pragma once
// Arithmetic policy for 32-bit integers; results wrap around in two's complement on overflow.

#include <cstdint>

#include "app/text/ICalc.h"

class IntCalc final : public ICalc<std::int32_t> {
public:
    std::int32_t Add(std::int32_t a, std::int32_t b) const override {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
    }
    std::int32_t Sub(std::int32_t a, std::int32_t b) const override {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
    }
};

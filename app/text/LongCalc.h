#pragma once
// Arithmetic policy for 64-bit integers; results wrap around in two's complement on overflow.

#include <cstdint>

#include "app/text/ICalc.h"

class LongCalc final : public ICalc<std::int64_t> {
public:
    std::int64_t Add(std::int64_t a, std::int64_t b) const override {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
    }
    std::int64_t Sub(std::int64_t a, std::int64_t b) const override {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
    }
};

#pragma once
// The random source of the slot maths: xoshiro256** seeded through splitmix64, so that one seed gives one
// sequence of stops on every platform (tests and the return-to-player tool replay a run from its seed). Not
// for secrets. One source per thread; the draw is unbiased (Lemire's method with rejection). The source counts
// the numbers it has drawn, so that a round record can name the point of the sequence its spin started at
// (seed and draw count) and a replay can start there again.

#include <cstddef>
#include <cstdint>
#include <span>

namespace slotmaths {

class SpinRandom {
public:
    explicit SpinRandom(std::uint64_t seed) {
        for (auto& word : state_) word = SplitMix(seed);
    }

    // The source of that seed once `draws` numbers have been drawn from it (the replay of a recorded spin).
    static SpinRandom At(std::uint64_t seed, std::uint64_t draws) {
        SpinRandom random(seed);
        while (random.draws_ < draws) random.Next();
        return random;
    }

    // Numbers drawn since the seed.
    std::uint64_t Draws() const { return draws_; }

    std::uint64_t Next() {
        ++draws_;
        const std::uint64_t result = Rotate(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = Rotate(state_[3], 45);
        return result;
    }

    // A whole number from 0 to bound - 1, each equally likely; bound must be at least 1.
    std::uint32_t Below(std::uint32_t bound) {
        std::uint64_t product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(Next() >> 32)) * bound;
        auto low = static_cast<std::uint32_t>(product);
        if (low < bound) {
            const std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
            while (low < threshold) {
                product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(Next() >> 32)) * bound;
                low = static_cast<std::uint32_t>(product);
            }
        }
        return static_cast<std::uint32_t>(product >> 32);
    }

    // An index into `weights`, each as likely as its weight, by one draw below their sum; 0 when they sum to 0.
    std::size_t Weighted(std::span<const std::uint32_t> weights) {
        std::uint32_t sum = 0;
        for (const auto weight : weights) sum += weight;
        if (sum == 0) return 0;
        std::uint32_t pick = Below(sum);
        for (std::size_t i = 0; i < weights.size(); ++i) {
            if (pick < weights[i]) return i;
            pick -= weights[i];
        }
        return 0;
    }

private:
    static std::uint64_t Rotate(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    static std::uint64_t SplitMix(std::uint64_t& x) {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    std::uint64_t state_[4];
    std::uint64_t draws_ = 0;
};

}  // namespace slotmaths

#pragma once
// The random source of the slot maths: xoshiro256** seeded through splitmix64, so that one seed gives one
// sequence of stops on every platform (tests and the return-to-player tool replay a run from its seed). Not
// for secrets. One source per thread; the draw is unbiased (Lemire's method with rejection). The source counts
// the numbers it has drawn, so that a round record can name the point of the sequence its spin started at
// (seed and draw count) and a replay can start there again.
//
// A test forces an outcome by answering draws (Answer): each of the next draws, Below or Weighted, gives the next
// answer instead of a drawn number and draws nothing; once they are used up the source draws again. A source can
// also note every draw's result (NoteInto), which gives the answers that play the same spin again, and the answers
// each draw takes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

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

    // The next draws give these answers, in order (a Below its number, a Weighted its index); they must outlive
    // their use. An answer that does not fit its draw (not below the bound, or an index of weight 0) is a misfit:
    // the draw is made instead and counted. An empty list draws again.
    void Answer(std::span<const std::int32_t> answers) {
        answers_ = answers;
        answered_ = 0;
        misfits_ = 0;
        Recheck();
    }
    // The answers used so far, and the ones that did not fit their draw.
    std::size_t Answered() const { return answered_; }
    std::size_t Misfits() const { return misfits_; }
    // Notes each draw's result from now on into `notes` (none with nullptr), and with `bounds` the answers each
    // draw takes: a Below its bound, a Weighted its count of weights.
    void NoteInto(std::vector<std::int32_t>* notes, std::vector<std::uint32_t>* bounds = nullptr) {
        notes_ = notes;
        bounds_ = bounds;
        Recheck();
    }

    // A whole number from 0 to bound - 1, each equally likely; bound must be at least 1.
    std::uint32_t Below(std::uint32_t bound) {
        // A source that answers and notes nothing draws at once (the spins of a simulation, on every draw).
        if (!plain_) [[unlikely]]
            return AnsweredBelow(bound);
        return DrawBelow(bound);
    }

    // An index into `weights`, each as likely as its weight, by one draw below their sum; 0 when they sum to 0.
    std::size_t Weighted(std::span<const std::uint32_t> weights) {
        std::uint32_t answer = 0;
        const bool answered = Answered(
            [&](std::int32_t a) {
                if (a < 0 || static_cast<std::size_t>(a) >= weights.size()) return false;
                // Weights that sum to 0 give index 0.
                return weights[static_cast<std::size_t>(a)] > 0 ||
                       (a == 0 && std::all_of(weights.begin(), weights.end(), [](auto w) { return w == 0; }));
            },
            answer);
        const std::size_t result = answered ? answer : DrawWeighted(weights);
        Note(static_cast<std::uint32_t>(result), static_cast<std::uint32_t>(weights.size()));
        return result;
    }

private:
    // Below with an answer to take or a draw to note (apart, so that Below itself is inlined where it draws).
    [[gnu::noinline]] std::uint32_t AnsweredBelow(std::uint32_t bound) {
        std::uint32_t result = 0;
        if (!Answered([&](std::int32_t answer) { return answer >= 0 && static_cast<std::uint32_t>(answer) < bound; },
                      result))
            result = DrawBelow(bound);
        Note(result, bound);
        return result;
    }

    void Note(std::uint32_t result, std::uint32_t bound) {
        if (notes_ != nullptr) notes_->push_back(static_cast<std::int32_t>(result));
        if (bounds_ != nullptr) bounds_->push_back(bound);
    }

    // Takes the next answer when one is left: true when it fits (into `result`), false to draw.
    template <class Fits>
    bool Answered(Fits fits, std::uint32_t& result) {
        if (answered_ >= answers_.size()) return false;
        const std::int32_t answer = answers_[answered_++];
        Recheck();
        if (!fits(answer)) {
            ++misfits_;
            return false;
        }
        result = static_cast<std::uint32_t>(answer);
        return true;
    }

    // Kept small enough to be inlined where it is drawn: the rare rejection test is made apart (Redrawn).
    std::uint32_t DrawBelow(std::uint32_t bound) {
        const std::uint64_t product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(Next() >> 32)) * bound;
        if (static_cast<std::uint32_t>(product) < bound) [[unlikely]]
            return Redrawn(bound, product);
        return static_cast<std::uint32_t>(product >> 32);
    }

    // A draw whose low part fell below the bound: drawn again while it lies below the threshold of rejection.
    [[gnu::noinline]] std::uint32_t Redrawn(std::uint32_t bound, std::uint64_t product) {
        auto low = static_cast<std::uint32_t>(product);
        const std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(Next() >> 32)) * bound;
            low = static_cast<std::uint32_t>(product);
        }
        return static_cast<std::uint32_t>(product >> 32);
    }

    std::size_t DrawWeighted(std::span<const std::uint32_t> weights) {
        std::uint32_t sum = 0;
        for (const auto weight : weights) sum += weight;
        if (sum == 0) return 0;
        std::uint32_t pick = DrawBelow(sum);
        for (std::size_t i = 0; i < weights.size(); ++i) {
            if (pick < weights[i]) return i;
            pick -= weights[i];
        }
        return 0;
    }

    static std::uint64_t Rotate(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    static std::uint64_t SplitMix(std::uint64_t& x) {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    std::uint64_t state_[4];
    std::uint64_t draws_ = 0;
    std::span<const std::int32_t> answers_;
    std::size_t answered_ = 0;
    std::size_t misfits_ = 0;
    std::vector<std::int32_t>* notes_ = nullptr;
    std::vector<std::uint32_t>* bounds_ = nullptr;
    // No answer left and nothing to note: what Below asks first, kept with the fields it follows (Recheck).
    bool plain_ = true;
    void Recheck() { plain_ = answered_ >= answers_.size() && notes_ == nullptr && bounds_ == nullptr; }
};

}  // namespace slotmaths

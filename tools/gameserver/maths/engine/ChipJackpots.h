#pragma once
// The jackpot pools a hold-and-spin series pays its jackpot chips from, as the maths sees them: the coins a
// jackpot of a type is worth at a bet, paid at once (a progressive pool then starts again from its base). The
// server hands in its pools; the simulation of the return and tests hand in fixed values. Called on the thread
// that plays the spin.
//
// A pool is worth its value at PoolBet coins a spin and in proportion at any other bet. BasePools pays every pool
// at its base, the value the server's pools start from (PoolBases, smallest first; a machine with fewer tiers
// takes the last ones). GrowingPools are a machine's own pools as the server keeps them: growing by a share of
// every paid bet, paying what they hold, starting again from their bases.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "slotdef/LinkedChips.h"

namespace slotmaths {

class ChipJackpots {
public:
    static constexpr std::int64_t PoolBet = 10'000;
    static constexpr std::array<std::int64_t, 5> PoolBases = {{50'000, 200'000, 1'000'000, 5'000'000, 20'000'000}};

    virtual ~ChipJackpots() = default;
    // Pays the jackpot of `type` (0 the smallest tier up) for a series played at `bet` coins per spin.
    virtual std::int64_t Pay(std::int32_t type, std::int64_t bet) = 0;
    // The same for a machine whose pools pay in whole first bets: the pool at FirstBet times the whole first bets
    // in `bet` (slotdef::LinkedChips::Pool). Pools that know what a jackpot paid (a stored round's) pay just that.
    virtual std::int64_t PayInWholeSteps(std::int32_t type, std::int64_t bet) {
        return slotdef::LinkedChips::Pool(Pay(type, FirstBet), bet, FirstBet);
    }
    // For the simulation of the return: pools that pay the same whatever was played before may take each chip a
    // collection pays at its expected pay over the chip table's draw (HoldAndSpin::Settings::ChipsPayAlone), or any
    // draw of a machine's rules that changes nothing but a pay (a prize wheel, a pool drawn) at its expected pay,
    // and hear what that adds to the pay drawn, in all and of it on jackpots (either may be below 0). The
    // server's pools take none.
    virtual bool ExpectsChips() const { return false; }
    virtual void Reckon(double coins, double jackpotCoins) {}
    // A prize that a machine's rules drew by weight, a draw that changes nothing but the pay, as pools that expect
    // their draws' means hear it: what the draw's mean adds to the `drawn` coins. Entry k of `weights` wins the
    // coins pay(k), a pool's when pooled(k); numbers beyond them up to `range` (their sum when 0) win nothing;
    // `drawnPooled`: the coins drawn are a pool's.
    template <class Weights, class PayOf, class Pooled>
    void ReckonDrawn(const Weights& weights, std::uint64_t range, PayOf pay, Pooled pooled, std::int64_t drawn,
                     bool drawnPooled) {
        if (!ExpectsChips()) return;
        Hear(MeanOf(weights, range, pay, pooled), drawn, drawnPooled);
    }
    // The same for a draw of pools alone.
    template <class Weights, class PayOf>
    void ReckonDrawn(const Weights& weights, std::uint64_t range, PayOf pay, std::int64_t drawn) {
        ReckonDrawn(weights, range, pay, [](std::size_t) { return true; }, drawn, true);
    }
    // The same for a draw whose weights and pays hang on nothing but the table the rules draw it from (`table`,
    // its address, and `variant`, any number they give the ways they read it) and the bets `bet` and `otherBet`:
    // pools that expect their draws' means pay the same whatever was played before, so that a draw's mean is
    // reckoned once and kept (the last few), its pays asked no more.
    template <class Weights, class PayOf, class Pooled>
    void ReckonDrawnKept(const void* table, int variant, std::int64_t bet, std::int64_t otherBet,
                         const Weights& weights, std::uint64_t range, PayOf pay, Pooled pooled, std::int64_t drawn,
                         bool drawnPooled) {
        if (!ExpectsChips()) return;
        const std::uint64_t mixed =
            (((reinterpret_cast<std::uintptr_t>(table) + static_cast<std::uint64_t>(variant)) * 0x9E3779B97F4A7C15ull +
              static_cast<std::uint64_t>(bet)) *
                 0xC2B2AE3D27D4EB4Full +
             static_cast<std::uint64_t>(otherBet)) *
            0x165667B19E3779F9ull;
        const auto slot = static_cast<std::size_t>(mixed >> (64 - KeptBits));
        // Made on the first draw kept: the server's pools, and those made for one spin, keep none.
        if (kept_.empty()) kept_.resize(std::size_t{1} << KeptBits);
        KeptMean& kept = kept_[slot];
        if (!kept.Set || kept.Table != table || kept.Variant != variant || kept.Bet != bet ||
            kept.OtherBet != otherBet) {
            kept = {.Table = table,
                    .Variant = variant,
                    .Bet = bet,
                    .OtherBet = otherBet,
                    .Mean = MeanOf(weights, range, pay, pooled),
                    .Set = true};
        }
        Hear(kept.Mean, drawn, drawnPooled);
    }

    // The rooms' first bet step. The server reports a machine's pools at it (Reported), and a machine shows them at
    // its bet in proportion to that step; a jackpot of the server's pools pays what is shown (Shown).
    static constexpr std::int64_t FirstBet = 100;
    // The rooms' bet steps, ascending.
    static constexpr std::array<std::int64_t, 7> RoomBets = {{100, 200, 500, 1000, 2000, 5000, 10000}};

    // A pool of `value` at `bet` (within SlotMachine::MaxBet, so that the product keeps to 64 bits).
    static std::int64_t AtBet(std::int64_t value, std::int64_t bet) {
        return value / PoolBet * bet + value % PoolBet * bet / PoolBet;
    }
    static std::int64_t Reported(std::int64_t value) { return AtBet(value, FirstBet); }
    // The tier a drawn number wins, for a draw in which tier k wins perRange[k] numbers and the largest tier takes
    // the lowest numbers; -1 for a number beyond them all.
    template <std::size_t Tiers>
    static int DrawnTier(std::uint32_t drawn, const std::array<std::uint32_t, Tiers>& perRange) {
        std::uint32_t upTo = 0;
        for (int tier = static_cast<int>(Tiers) - 1; tier >= 0; --tier) {
            upTo += perRange[static_cast<std::size_t>(tier)];
            if (drawn < upTo) return tier;
        }
        return -1;
    }
    static std::int64_t Shown(std::int64_t value, std::int64_t bet) {
        const std::int64_t reported = Reported(value);
        return reported * (bet / FirstBet) + reported * (bet % FirstBet) / FirstBet;
    }

private:
    // A draw's mean pay per draw, in all and of it on pools; none for a draw whose weights add up to nothing.
    struct DrawnMean {
        double Coins = 0.0;
        double PoolCoins = 0.0;
        bool Any = false;
    };
    template <class Weights, class PayOf, class Pooled>
    static DrawnMean MeanOf(const Weights& weights, std::uint64_t range, PayOf pay, Pooled pooled) {
        double coins = 0.0;
        double poolCoins = 0.0;
        double total = 0.0;
        for (std::size_t k = 0; k < weights.size(); ++k) {
            // An entry of no weight adds nothing to either sum: its pay is not asked for.
            if (weights[k] == 0) continue;
            const std::int64_t paid = pay(k);
            const double weighted = static_cast<double>(weights[k]) * static_cast<double>(paid > 0 ? paid : 0);
            coins += weighted;
            if (pooled(k)) poolCoins += weighted;
            total += static_cast<double>(weights[k]);
        }
        if (range > 0) total = static_cast<double>(range);
        if (total <= 0.0) return {};
        return {.Coins = coins / total, .PoolCoins = poolCoins / total, .Any = true};
    }
    // What a draw of `mean` adds to the `drawn` coins.
    void Hear(const DrawnMean& mean, std::int64_t drawn, bool drawnPooled) {
        if (!mean.Any) return;
        const double was = static_cast<double>(drawn > 0 ? drawn : 0);
        Reckon(mean.Coins - was, mean.PoolCoins - (drawnPooled ? was : 0.0));
    }

    // The means ReckonDrawnKept keeps, by a hash of their table and bets (a later one takes an earlier one's slot).
    static constexpr int KeptBits = 4;
    struct KeptMean {
        const void* Table = nullptr;
        int Variant = 0;
        std::int64_t Bet = 0;
        std::int64_t OtherBet = 0;
        DrawnMean Mean;
        bool Set = false;
    };
    std::vector<KeptMean> kept_;
};

// Every pool at its base: the pools of `tiers` tiers, type 0 the smallest.
class BasePools final : public ChipJackpots {
public:
    explicit BasePools(int tiers) : tiers_(tiers) {}
    std::int64_t Pay(std::int32_t type, std::int64_t bet) override {
        const int first = static_cast<int>(PoolBases.size()) - tiers_;
        if (type < 0 || type >= tiers_ || first < 0) return 0;
        return AtBet(PoolBases[static_cast<std::size_t>(first + type)], bet);
    }

private:
    int tiers_;
};

// A machine's own pools, `tiers` of them from their bases. Each paid spin adds `share` ten-thousandths of its
// bet to every pool, counted at PoolBet (a spin at bet b adds share * b / 10,000 coins, which are worth share *
// PoolBet / 10,000 at PoolBet), so that a jackpot paid as shown (Shown: the pool at the jackpot's bet) returns in
// the long run `share` of every bet whatever the bets played. A pool paid starts again from its base: the base is
// the house's, its cost part of the machine's return at its bases.
class GrowingPools final : public ChipJackpots {
public:
    GrowingPools(int tiers, std::int64_t share) : share_(share) {
        const int first = static_cast<int>(PoolBases.size()) - tiers;
        for (int tier = 0; tier < tiers && first >= 0; ++tier) {
            bases_.push_back(PoolBases[static_cast<std::size_t>(first + tier)]);
        }
        values_ = bases_;
    }
    const std::vector<std::int64_t>& Values() const { return values_; }
    // The most a stored pool may hold: far beyond any pool's growth, and far enough inside 64 bits that spins
    // add to it and a win at the top bet is counted without overflow.
    static constexpr std::int64_t MaxStoredValue = 1'000'000'000'000'000;
    // Takes up stored values; false (and the pools left as they were) for a list of another size or a value
    // below its base or above MaxStoredValue (a damaged store).
    bool Restore(const std::vector<std::int64_t>& values) {
        if (values.size() != bases_.size()) return false;
        for (std::size_t tier = 0; tier < values.size(); ++tier) {
            if (values[tier] < bases_[tier] || values[tier] > MaxStoredValue) return false;
        }
        values_ = values;
        return true;
    }
    // A paid spin's contribution to every pool.
    void Grow() {
        for (auto& value : values_) value += share_ * PoolBet / 10'000;
    }
    // Pays the pool as shown at the bet and sets it back to its base; what the shown value leaves out (the pool
    // below a whole coin at FirstBet) stays in the pool for the next win, so that no coin of the pool is lost.
    std::int64_t Pay(std::int32_t type, std::int64_t bet) override {
        if (type < 0 || static_cast<std::size_t>(type) >= values_.size()) return 0;
        const auto tier = static_cast<std::size_t>(type);
        const std::int64_t paid = Shown(values_[tier], bet);
        values_[tier] = bases_[tier] + Unshown(values_[tier]);
        return paid;
    }
    // The part of a pool of `value` that its shown value leaves out, less than PoolBet / FirstBet.
    static std::int64_t Unshown(std::int64_t value) { return value - Reported(value) * (PoolBet / FirstBet); }

private:
    std::int64_t share_;
    std::vector<std::int64_t> bases_;
    std::vector<std::int64_t> values_;
};

}  // namespace slotmaths

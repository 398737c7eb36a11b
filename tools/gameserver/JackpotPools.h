#pragma once
// The progressive jackpot pools of the local server. Two kinds:
//   machine pools  one set per pool command ("zorediJackpot", "bowlJackpot", ...), smallest first, growing by
//                  PoolGrowthPerBet of every paid bet served on the server;
//   general pools  the timed jackpot that a machine may carry (OpenGeneral): its kind (1: one pool, 2: three,
//                  3: four; tiers 0 grand, 1 major, 2 minor, 3 mini), its end time and its pools at multiplier 1.
//                  A paid bet on that machine while the jackpot runs adds ContributionPerTier of the bet to every
//                  pool; a bet at or above MinimumBet plays for it: each spin draws every tier (grandest first,
//                  with the odds of WinChances) and a win pays the pool times the bet's multiplier and sets that
//                  pool back to its base.
// The bet multipliers (BetOptions, ascending by bet) are what the room reply sends as the jackpot's bet_options:
// the first entry not below the bet applies; bets below MinimumBet have 0. Tests may force the next win
// (ForceNextWin). Runs on the server's io thread.

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "protocol/ProtoMessages.h"
#include "tools/gameserver/maths/ChipJackpots.h"

namespace gameserver {

class JackpotPools {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int Tiers = 4;
    // Bases at multiplier 1, grand first.
    static constexpr std::array<std::int64_t, Tiers> GeneralBase = {{5'000'000, 1'000'000, 200'000, 50'000}};
    // The most a pool grows to before it stops taking contributions.
    static constexpr std::array<std::int64_t, Tiers> GeneralMax = {{50'000'000, 10'000'000, 2'000'000, 500'000}};
    // One in this many qualifying spins wins the tier.
    static constexpr std::array<int, Tiers> WinChances = {{50'000, 10'000, 2'000, 500}};
    // Per tier, the share of a paid bet added to the pool, in hundredths.
    static constexpr std::int64_t ContributionPerTier = 1;
    static constexpr std::int64_t PoolGrowthPerBet = 1;
    static constexpr std::int32_t MinimumBet = 500;
    static constexpr std::array<std::pair<std::int32_t, double>, 7> BetOptions = {
        {{100, 0.0}, {200, 0.0}, {500, 1.0}, {1000, 2.0}, {2000, 4.0}, {5000, 10.0}, {10000, 20.0}}};

    struct Win {
        std::int32_t Tier = 0;
        std::int64_t Prize = 0;
    };

    explicit JackpotPools(std::uint64_t seed = 1) : random_(seed) {}

    // A timed jackpot of that kind on the machine, running for leftMs from now.
    void OpenGeneral(int machineId, std::int32_t type, std::int64_t leftMs);
    bool HasGeneral(int machineId) const;
    // Milliseconds the machine's timed jackpot still runs (0 when over or none).
    std::int64_t LeftMs(int machineId) const;
    static double Multiplier(std::int32_t bet);

    // The zone reply's view of a machine and the room reply's jackpot record.
    void Describe(int machineId, ProtoMessage::MachineInfo& info) const;
    void Describe(int machineId, ProtoMessage::JoinRoomResp& reply) const;

    // The general pools of the machine at multiplier 1 (as many as its kind has; none without a jackpot).
    std::vector<std::int64_t> GeneralValues(int machineId) const;
    // A machine pool command's values, `count` of them, smallest first.
    std::vector<std::int64_t> MachineValues(const std::string& command, int count);
    // Sets the pool `tier` (0 the smallest) of a machine pool command back to its base: a spin won it.
    void ResetMachinePool(const std::string& command, int count, int tier);

    // A paid bet was served on the machine. Returns the win it made, if any.
    std::optional<Win> Bet(int machineId, std::int32_t bet, bool jackpotAvailable);
    void ForceNextWin(std::int32_t tier) { forced_ = tier; }

private:
    struct General {
        std::int32_t Type = 0;
        Clock::time_point Ends;
        std::vector<std::int64_t> Pools;
    };
    static int TierCount(std::int32_t type) { return type == 1 ? 1 : type == 2 ? 3 : Tiers; }

    std::map<int, General> general_;
    std::map<std::string, std::vector<std::int64_t>> machine_;
    std::int64_t machineGrowth_ = 0;
    std::optional<std::int32_t> forced_;
    std::mt19937_64 random_;
};

// A machine pool command's pools as a hold-and-spin series pays them (slotmaths::ChipJackpots): a jackpot of a
// type is worth its pool's value now (its base when the spin has won that pool already), in proportion to the bet
// (ChipJackpots::AtBet). The pools it paid are set back to their base by Settle, once the spin that won them is
// stored; a spin not stored leaves them as they were.
class ChipPools final : public slotmaths::ChipJackpots {
public:
    ChipPools(JackpotPools& pools, std::string command, int tiers)
        : pools_(pools), command_(std::move(command)), tiers_(tiers) {}

    std::int64_t Pay(std::int32_t type, std::int64_t bet) override;
    void Settle();

private:
    JackpotPools& pools_;
    std::string command_;
    int tiers_;
    std::vector<std::int32_t> paid_;
};

}  // namespace gameserver

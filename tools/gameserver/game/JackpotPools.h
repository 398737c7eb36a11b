#pragma once
// The progressive jackpot pools of the local server. Two kinds:
//   machine pools  one set per machine with a pool command ("zorediJackpot", "bowlJackpot", ...), smallest
//                  first, growing by the machine's share of every paid bet on it (slotmaths::GrowingPools); a
//                  machine's pools not yet in use start from their bases or from what the round store kept;
//   general pools  the timed jackpot that a machine may carry (OpenGeneral): its kind (1: one pool, 2: three,
//                  3: four; tiers 0 grand, 1 major, 2 minor, 3 mini), its end time and its pools at multiplier 1
//                  (MinimumBet). A paid bet at or above MinimumBet on that machine while the jackpot runs plays
//                  for it: it adds GeneralShare ten-thousandths of its bet to every pool (counted at PoolBet, as a
//                  machine's pools grow), then draws every tier (grandest first, with the odds of WinChances); a
//                  win pays the pool as shown at the bet (the pool times the bet's multiplier, which is the bet
//                  over MinimumBet) and sets that pool back to its base, keeping the part of a coin the shown
//                  pool left out. The odds make each base cost GeneralShare of every bet too, so that a tier
//                  returns twice GeneralShare of what is bet on it, whatever the bet; a bet below MinimumBet
//                  neither feeds nor wins it.
// The bet multipliers (BetOptions, ascending by bet) are what the room reply sends as the jackpot's bet_options:
// the first entry not below the bet applies; bets below MinimumBet have 0. Tests may force the next win
// (ForceNextWin). Runs on the server's io thread.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "protocol/ProtoMessages.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/engine/PoolReplies.h"

namespace gameserver {

class JackpotPools {
public:
    // The game's server clock (SlotsGame::UseClock hands it in), so that a clock moved ahead ends a timed jackpot.
    using TimePoint = std::chrono::system_clock::time_point;
    using Clock = std::function<TimePoint()>;
    static constexpr int Tiers = 4;
    // Bases at multiplier 1, grand first.
    static constexpr std::array<std::int64_t, Tiers> GeneralBase = {{5'000'000, 1'000'000, 200'000, 50'000}};
    // The most a pool grows to before it stops taking contributions, at multiplier 1.
    static constexpr std::array<std::int64_t, Tiers> GeneralMax = {{50'000'000, 10'000'000, 2'000'000, 500'000}};
    // Per tier, the share of a bet played for the jackpot that the pool grows by, in ten-thousandths.
    static constexpr std::int64_t GeneralShare = slotmaths::PoolCommand::DefaultShare;
    // One in this many qualifying spins wins the tier: its base at the bet is then GeneralShare of the bets.
    static constexpr std::array<int, Tiers> WinChances = {{4'000'000, 800'000, 160'000, 40'000}};
    static constexpr std::int32_t MinimumBet = 500;
    static constexpr std::array<std::pair<std::int32_t, double>, 7> BetOptions = {
        {{100, 0.0}, {200, 0.0}, {500, 1.0}, {1000, 2.0}, {2000, 4.0}, {5000, 10.0}, {10000, 20.0}}};
    static_assert(
        [] {
            for (std::size_t t = 0; t < Tiers; ++t) {
                if (GeneralBase[t] * 10'000 != GeneralShare * MinimumBet * WinChances[t]) return false;
            }
            for (const auto& [bet, multiplier] : BetOptions) {
                const double shown = bet < MinimumBet ? 0.0 : static_cast<double>(bet / MinimumBet);
                if (multiplier != shown || (bet >= MinimumBet && bet % MinimumBet != 0)) return false;
            }
            return true;
        }(),
        "each base costs the share of the bets, and a pool shows at a bet in proportion to it");

    struct Win {
        std::int32_t Tier = 0;
        std::int64_t Prize = 0;
    };

    explicit JackpotPools(std::uint64_t seed = 1) : random_(seed) {}
    // The clock the timed jackpots read from now on (the system clock until then).
    void SetClock(Clock clock) { clock_ = std::move(clock); }

    // A timed jackpot of that kind on the machine, running for leftMs from now.
    void OpenGeneral(int machineId, std::int32_t type, std::int64_t leftMs);
    bool HasGeneral(int machineId) const;
    // Milliseconds the machine's timed jackpot still runs (0 when over or none).
    std::int64_t LeftMs(int machineId) const;
    static double Multiplier(std::int32_t bet);

    // The zone reply's view of a machine and the room reply's jackpot record.
    void Describe(int machineId, ProtoMessage::MachineInfo& info) const;
    void Describe(int machineId, ProtoMessage::JoinRoomResp& reply) const;

    // The general pools of the machine at multiplier 1 (as many as its kind has; none without a jackpot), as the
    // client shows them: whole coins.
    std::vector<std::int64_t> GeneralValues(int machineId) const;
    // The machine's own pools, `tiers` of them (made at their bases on first use), smallest first.
    slotmaths::GrowingPools& MachinePools(int machineId, int tiers);
    std::vector<std::int64_t> MachineValues(int machineId, int tiers) {
        return MachinePools(machineId, tiers).Values();
    }
    bool HasMachinePools(int machineId) const { return machine_.count(machineId) != 0; }

    // A paid bet was served on the machine. Returns the win it made, if any.
    std::optional<Win> Bet(int machineId, std::int32_t bet, bool jackpotAvailable);
    // The next draw wins that tier; a tier the jackpot does not have makes it win none.
    void ForceNextWin(std::int32_t tier) { forced_ = tier; }

private:
    // A pool at multiplier 1 is kept in units of this many to the coin, so that a spin's contribution, a share of
    // a bet counted at PoolBet, is kept whole.
    static constexpr std::int64_t Units = slotmaths::ChipJackpots::PoolBet / MinimumBet;
    struct General {
        std::int32_t Type = 0;
        TimePoint Ends;
        std::vector<std::int64_t> Pools;  // in Units
    };
    static int TierCount(std::int32_t type) { return type == 1 ? 1 : type == 2 ? 3 : Tiers; }

    std::map<int, General> general_;
    std::map<int, slotmaths::GrowingPools> machine_;
    std::optional<std::int32_t> forced_;
    std::mt19937_64 random_;
    Clock clock_ = &std::chrono::system_clock::now;
};

// A machine's pools as one spin or feature command moves them (slotmaths::ChipJackpots): a jackpot of a type is
// worth its pool as shown at the bet (its base when the spin has won that pool already); a paid spin adds its
// contribution (Grow). What it did stays apart (After) until Settle, once the spin is stored; a spin not stored
// leaves the pools as they were.
class ChipPools final : public slotmaths::ChipJackpots {
public:
    ChipPools(JackpotPools& pools, int machineId, int tiers)
        : pools_(pools), machineId_(machineId), tiers_(tiers), after_(pools.MachinePools(machineId, tiers)) {}

    std::int64_t Pay(std::int32_t type, std::int64_t bet) override { return after_.Pay(type, bet); }
    void Grow() { after_.Grow(); }
    const std::vector<std::int64_t>& After() const { return after_.Values(); }
    // The command or spin changed the pools.
    bool Moved() const { return after_.Values() != pools_.MachinePools(machineId_, tiers_).Values(); }
    void Settle() { pools_.MachinePools(machineId_, tiers_) = after_; }

private:
    JackpotPools& pools_;
    int machineId_;
    int tiers_;
    slotmaths::GrowingPools after_;
};

}  // namespace gameserver

#pragma once
// Five pools above a machine's reels (Diamond's and Davevu's, one per count of five to nine of their symbols),
// counted on the fixed step toward the server's answer (JackpotPoolTicker's lists). Unlike TierPoolTicker's tiers,
// such a pool is made of a seed that follows the bet and a growth that does not (SeedTarget: M x seed + growth, the
// last pool M x (seed + growth)), so the answer is kept and every target is rebuilt from it.
//
//   OnAnswer     the pool answer (growth JackpotList, seed JackpotIntialList) is kept; the first
//                one, or one after a jump was asked for, is shown at once; later ones are counted toward (a lower
//                value drops at once).
//   OnSpinList   a spin's jackpot_list (the growth the spin left, handed in once the reels have stopped and 1 s
//                has passed) replaces the kept growth and is counted toward; nothing before the first answer or
//                while a jump is pending.
//   OnBet        a new bet step (or the first bet): the first starts the pools (period from the configuration,
//                TierPoolTicker::DefaultRefreshSeconds when that is not above 0; a request
//                shown at once); later ones rebuild the targets: a pool at rest shows its new target at once, a
//                counting pool has its seed part rescaled (the last pool, and its step, by new / old).
//   Paid         a pool won: it shows the coins paid and stops counting (JackpotPoolTicker::Settle) until the
//                answer asked when the award closes.
//   AskJump      a broadcast or a closed award: the period is read again and a request goes out whose answer is
//                shown at once.
//   FixedStep    the periodic request every period of fixed time, held while Held() (its time keeps counting),
//                then the count-up.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ui/jackpot/JackpotPoolTicker.h"

class IEventData;
class JackpotResultEventData;

namespace ProtoMessage {
class JackpotResult;
class JoinRoomResp;
}

class SeedGrowthPools : public JackpotPoolTicker {
public:
    static constexpr std::size_t Tiers = 5;

    std::function<void()> Ask;
    std::function<void(std::size_t tier, double shown)> Show;
    // While true (an award pending or showing) the periodic request waits.
    std::function<bool()> Held;

    // The kept answer: growth and seed per pool.
    std::vector<std::int64_t> Growth, Seed;
    std::int32_t timeRefreshJackPot = 0;
    bool isJackPotRefreshNeed = false;
    std::int32_t JackPotBetIndex = 0;
    double JackPotBetMultiple = 1.0;

    void OnAnswer(const JackpotResultEventData& answer);
    // The pool answer event's payload: OnAnswer, or a warning naming `machine` when it holds no values.
    void OnAnswerEvent(const std::shared_ptr<IEventData>& data, const std::string& machine);
    void OnSpinList(std::span<const std::int64_t> growth);
    // multiple: the bet of the step over the room's first bet; refreshSeconds: the configuration's RefreshTime.
    void OnBet(std::int32_t betIndex, double multiple, std::int32_t refreshSeconds);
    void Paid(std::size_t tier, std::int64_t coins);
    // Paid for the first pool a spin's reply lists as won (its type the pool), if any.
    void Paid(std::span<const std::shared_ptr<ProtoMessage::JackpotResult>> won);
    void AskJump(double multiple, std::int32_t refreshSeconds);
    void FixedStep(float fixedSeconds);

    // The target of pool k from the kept answer at the current multiple.
    double PoolTarget(std::size_t k) const;
    // The target of pool k with growth G, seed S and the bet's multiple M: M x S[k] + G[k], the last pool
    // M x (S[k] + G[k]); a pool without a seed takes 0 for it.
    static double SeedTarget(std::span<const std::int64_t> growth, std::span<const std::int64_t> seed, std::size_t k,
                             double multiple);
    // The multiple of bet step `betIndex` of `room`: its bet over the first step's (1 without them).
    static double StepMultiple(const ProtoMessage::JoinRoomResp* room, std::int32_t betIndex);

private:
    std::vector<double> Targets() const;
    void Retargeted();
    void ShowTier(std::size_t tier) const;
    void SendAsk() const;
};

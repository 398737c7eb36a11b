#pragma once
// The jackpot pools a machine shows above its reels (mini, minor, major, grand: tier positions 0 to 3; a machine of
// three tiers shows minor, major and grand at positions 0 to 2), counted on the engine's fixed step toward the server's
// values times a per-tier multiple of the bet. The machine owns one, hands in how to ask the server (Ask) and how to
// rewrite a tier's text (Show), and forwards its "Bet" events, the pool replies and "JackpotBroadcastMessage"; what
// differs between machines is data: the bet options and the tiers with a floor.
//
//   Multiples   the multiple of a reference bet is the multiplier of the last bet option whose bet is at most it,
//               else 1 (also 1 with no options or no bet yet). Every tier takes the current bet's multiple; a tier
//               with a floor is raised to the multiple of its minimum bet when that is higher, so the major and
//               grand pools show at least at their size at their minimum bet.
//   Reply       the first TierCount() values times the tier's multiple: shown at once when no reply has been shown yet
//   or
//               a jump is pending (after the first bet or a broadcast), otherwise counted toward (a lower value
//               still drops at once). A short reply updates only the tiers it carries.
//   FixedStep   the periodic request every timeRefreshJackPot s of fixed time once replies arrive, then the
//               count-up of the moving tiers.
//   OnBet       a new bet step index (or the first bet) refreshes the multiples; the first bet starts the ticker
//               (period from the configuration, a request shown at once); later ones rescale the pools: a tier at
//               rest jumps to its rescaled value, a counting tier goes on from its rescaled value.
//   Paid        a pool of this machine won: the tier shows the coins paid and stops counting
//               (JackpotPoolTicker::Settle) until the next reply.
//   OnBroadcast a jackpot won anywhere: the multiples are refreshed and a request goes out whose reply jumps.
// What differs between machines' copies of the pools is set on the ticker before it starts (all off or unset: the
// plain copy above):
//   SinglePrecisionPools  each pool's target (multiple x value) is formed in single precision, then kept as a double:
//                         pools above 16,777,216 show rounded to single precision.
//   RetargetFromReply     a bet change recomputes every tier's target from the last reply (new multiple x value); a
//                         tier at rest shows it at once, a counting tier's shown value and step are rescaled.
//   RefreshHeld           while it returns true the periodic request waits; its time keeps counting, so the request
//                         goes out at the first fixed step after it returns false.
//   BroadcastHeld         while it returns true a broadcast does not refresh the pools (Broadcast still hears it).
//   Broadcast             hears every broadcast's payload (when it carries one) before the refresh.
//   Received              hears every reply's values as they came, before they are shown.
//   RefreshScale          the configuration's period is taken this many times (a machine whose pools are asked
//                         once in practice, at the first bet).
//   BroadcastAsks         false: a broadcast refreshes the multiples and makes the next reply jump, asking nothing.
//   SeedPart              a tier's target also takes this part of the reply's seed for it (its JackpotIntialList
//                         entry; a tier the seeds do not reach takes none): a machine whose pools are a seed that
//                         follows the bet over a growth that does not. With RetargetFromReply a bet change
//                         rebuilds it.
// A period from the configuration that is not above 0 is taken as DefaultRefreshSeconds (logged). A multiple that
// is not above 0 cannot be rescaled from: the ticker asks again and shows that reply at once. Main thread only.
//
// Listen puts the ticker on the bus for its machine: the machine's pool answer (a JackpotResultEventData; one
// without values is logged and skipped) and "JackpotBroadcastMessage", both with the configuration's period;
// the machine forwards its "Bet" events with OnBetStep and calls FixedStep from its FixedUpdate, and stops
// listening before it is destroyed.
//
//   TierPoolTicker pools;
//   pools.Ask = [&] { client.AskPools(slotdef::Rules_Zoredi::JackpotPools); };
//   pools.Show = [&](std::size_t tier, double value) { texts[tier]->text = TierPoolTicker::Text(value); };
//   pools.Listen("ZorediGetJackPot", "Zoredi", true);

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "protocol/ProtoMessageFwd.h"

class JackpotBroadcastEventData;
#include "ui/jackpot/JackpotPoolTicker.h"

class TierPoolTicker : public JackpotPoolTicker {
public:
    static constexpr std::size_t MaxTiers = 4;
    static constexpr std::int32_t DefaultRefreshSeconds = 30;

    struct BetOption {
        std::int64_t Bet = 0;
        double Multiplier = 1.0;
    };
    // The machine's jackpot information from the room reply; without it every multiple is 1.
    struct Info {
        std::vector<BetOption> BetOptions;
        // Per tier, the minimum bet whose multiple is the tier's floor (none: no floor).
        std::array<std::optional<std::int64_t>, MaxTiers> FloorBets{};
    };

    // A ticker of `tiers` pools (1 to MaxTiers; outside that range MaxTiers, logged).
    explicit TierPoolTicker(std::size_t tiers = MaxTiers);
    std::size_t TierCount() const { return tiers_; }

    std::function<void()> Ask;
    std::function<void(std::size_t tier, double shown)> Show;

    bool SinglePrecisionPools = false;
    bool RetargetFromReply = false;
    std::function<bool()> RefreshHeld;
    std::function<bool()> BroadcastHeld;
    std::function<void(const JackpotBroadcastEventData&)> Broadcast;
    std::function<void(std::span<const std::int64_t> values)> Received;
    std::int32_t RefreshScale = 1;
    bool BroadcastAsks = true;
    std::function<std::int64_t(std::int64_t seed)> SeedPart;

    std::optional<Info> JackpotInfo;
    // Per tier, the least multiple the tier takes (0: none).
    std::array<double, MaxTiers> MultipleFloors{};
    // Seconds between requests; 0 until the ticker has started.
    std::int32_t timeRefreshJackPot = 0;
    bool isJackPotRefreshNeed = false;
    std::int32_t JackPotBetIndex = 0;
    double JackPotBetMultiple = 1.0;
    std::vector<double> JackPotBetMultipleList;

    // The multiple of a reference bet (1 without information, options or a current bet).
    double JackPotBetMultipleGet(std::int64_t reference) const;
    void RefreshMultiples();

    void OnReply(std::span<const std::int64_t> values);
    // OnReply with the reply's seeds (SeedPart), kept until the next reply.
    void OnReply(std::span<const std::int64_t> values, std::span<const std::int64_t> seeds);
    void FixedStep(float fixedSeconds);
    // refreshSeconds: the configuration's RefreshTime.
    void OnBet(std::int32_t betIndex, std::int64_t bet, std::int32_t refreshSeconds);
    void OnBroadcast(std::int32_t refreshSeconds);
    void Paid(std::size_t tier, std::int64_t coins);

    // The bus glue of a machine's ticker, as rows of event names and handlers for its machine's table (the pools'
    // answer, then the broadcast of a pool won); machine names the machine in the log.
    std::vector<std::pair<std::string, Dispatcher::DispatchEventHandler>> Handlers(const std::string& poolsEvent,
                                                                                   const std::string& machine);
    // Registers (or removes) the rows of Handlers on the bus, for a ticker that has no machine's table.
    void Listen(const std::string& poolsEvent, const std::string& machine, bool on);
    // OnBet with the configuration's period.
    void OnBetStep(std::int32_t betIndex, std::int64_t bet);
    // The configuration's RefreshTime (0 when no configuration is loaded).
    static std::int32_t ConfiguredRefreshSeconds();

    // The information of a machine whose every tier takes the chosen bet over the first bet option's bet (at least
    // 1 below the first option): one multiple per bet option of the room. None without a room, its options or a
    // first bet above 0 (logged with `machine`): every multiple is then 1. The division is in single precision, or
    // with `inDouble` in double precision (a machine whose pools take the multiple so).
    static std::optional<Info> FirstOptionMultiples(const ProtoMessage::JoinRoomResp* room, const std::string& machine,
                                                    bool inDouble = false);
    // The information of the room's jackpot record (its first zoredi_jackpot_info: the multiple at each bet); none
    // without it, every multiple then 1.
    static std::optional<Info> RoomJackpotRecord(const ProtoMessage::JoinRoomResp* room);
    // "$" and the whole value with thousands separators: $1,234,568.
    static std::string Text(double value);

private:
    void Start(std::int32_t refreshSeconds);
    // The period of the configuration's RefreshTime, scaled (at most the largest 32-bit value).
    std::int32_t Period(std::int32_t refreshSeconds) const;
    void ShowTier(std::size_t tier) const;
    void SendAsk() const;
    // The target of a reply's value at the tier's multiple.
    double PoolTarget(std::size_t tier, std::int64_t value) const;

    std::size_t tiers_;
    std::optional<std::int64_t> bet_;
    // The values of the last reply, per tier it carried (RetargetFromReply).
    std::vector<std::int64_t> reply_;
    // The seeds of the last reply (SeedPart).
    std::vector<std::int64_t> seeds_;
};

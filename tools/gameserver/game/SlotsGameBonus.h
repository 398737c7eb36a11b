#pragma once
// The bonuses and the inbox of the local server: the daily bonus and its collect, the hourly bonus and hourly
// wheel, the rewarded-video and bankrupt bonuses, gift codes, and each player's inbox with its coin gifts.
// Coins are settled by "updatechips" before the answer they belong to. Runs on the server's io thread.
//
// Each player's bonus state (timers, claims left, gift codes used, inbox messages removed) is kept in the player
// store beside the account (PlayerStore::UpdateWithValue, under StateName), in the same transaction as the coins a
// claim pays, so that it outlives a restart of the server and a claim whose coins were not stored changes nothing.
//
// Timers, on the server's clock (Now):
//   daily    offered once a calendar day (UTC); "dailyBonus" picks the slot and the consecutive-day count (one
//            more when yesterday's was collected, else 0, at most 6); "dailyBonusCollect" credits the slot's amount
//            times that day's multiplier once; a spin on a day spun and not collected answers that day's slot and
//            count again (its Collect is still due), a spin or collect on a collected day is refused
//   hourly   five steps a cycle: steps 0 to 3 "hourlyBonus", step 4 "hourlyBonusSpin" (the wheel); each is ready
//            when the last one is a cycle old (at once for a player who has none yet) and refused before
//   video    VideoBonusCount claims a day, one per "claimVideoBonus"
//   bankrupt BankruptBonusCount claims a day, each only while the player's coins are below the bankrupt level
//   gift     each configured code once per player, within its validity (SlotsGameGiftCodes)
//   social   the social-binding bonus (SocialBindingBonus coins, a setting) once per account, at the first login
//            that verified a social-network id: stored with the account's state, then its coin update
//            ("facebookBindingBonus") goes before the zone reply; a bonus not stored is tried again at the next
//            such login. The zone reply offers the amount while the account has not had it, else 0.
// The zone reply carries the state (DescribeZone).

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/realtime/ParamObject.h"
#include "protocol/ProtoMessageFwd.h"
#include "tools/gameserver/game/SlotsGameGiftCodes.h"
#include "tools/gameserver/game/ZoneContext.h"

namespace gameserver {

class SlotsGameBonus {
public:
    static constexpr std::int64_t HourlyBonus = 10000;
    static constexpr std::int64_t VideoBonus = 20000;
    static constexpr std::int64_t BankruptBonus = 100000;
    static constexpr std::int32_t BankruptBonusCount = 3;
    static constexpr std::int64_t GiftCodeBonus = 50000;
    static constexpr std::int64_t InboxGift = 25000;
    // The social-binding bonus when the server is not told another amount.
    static constexpr std::int64_t DefaultSocialBindingBonus = 100000;
    // The zone reply carries the amount as a 32-bit number.
    static constexpr std::int64_t MaxSocialBindingBonus = std::numeric_limits<std::int32_t>::max();
    // The cause of its coin update.
    static constexpr const char* SocialBindingCause = "facebookBindingBonus";
    // Hours between two hourly bonuses, as the zone reply sends them (the client turns them into minutes).
    static constexpr std::int32_t HourlyBonusCycleHours = 1;
    // The wheels of the zone reply: the client opens a wheel only when it lists exactly 15 slots.
    static constexpr std::size_t WheelSlots = 15;
    static constexpr std::array<std::int32_t, WheelSlots> DailyWheel = {
        10000, 20000, 30000, 50000, 80000, 100000, 200000, 15000, 25000, 40000, 60000, 70000, 90000, 120000, 150000};
    static constexpr std::array<std::int32_t, WheelSlots> HourlyWheel = {
        10000, 20000, 30000, 40000, 50000, 15000, 25000, 35000, 45000, 55000, 12000, 22000, 32000, 42000, 60000};

    static constexpr std::int32_t VideoBonusCount = 5;
    static constexpr int HourlySteps = 5;
    static constexpr std::array<double, 7> DailyMultipliers = {1, 1, 1.5, 1.5, 2, 2, 3};
    // The bankrupt level of the built-in client configuration (its Bankrupt MinChip).
    static constexpr std::int64_t DefaultBankruptBelow = 1000;
    // The name of the bonus state in the player store.
    static constexpr const char* StateName = "bonus";
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // At a login, before the zone reply: the social-binding bonus when this login earns it.
    void OnLogin(ZoneContext& zone);
    // False when the command is not one of these.
    bool OnCommand(ZoneContext& zone, const std::string& command, const realtime::ParamObject& params);
    // The bonus fields of the zone reply for the logged-in player.
    void DescribeZone(ZoneContext& zone, ProtoMessage::JoinZoneResp& reply);
    // The server's clock (tests); the system clock by default.
    void SetClock(Clock now) { now_ = std::move(now); }
    // The gift codes honoured (none by default: every code is refused as invalid).
    void SetGiftCodes(std::vector<SlotsGameGiftCodes::Code> codes) { giftCodes_ = std::move(codes); }
    // A player counts as bankrupt below this many coins (the Bankrupt MinChip of the configuration served).
    void SetBankruptBelow(std::int64_t coins) { bankruptBelow_ = coins; }
    // The coins of the social-binding bonus, held to 0 .. MaxSocialBindingBonus (0 grants none).
    void SetSocialBindingBonus(std::int64_t coins) {
        socialBindingBonus_ = std::clamp<std::int64_t>(coins, 0, MaxSocialBindingBonus);
    }
    std::int64_t SocialBindingBonus() const { return socialBindingBonus_; }

private:
    struct PlayerState {
        // Days since the epoch of the last daily collect, and of the pending spin with its slot and day count.
        std::optional<std::int64_t> dailyCollectedDay;
        std::optional<std::int64_t> dailySpunDay;
        int dailyIndex = 0;
        int dailyStreak = 0;
        int dailyTurns = 0;
        int hourlyTurns = 0;
        int hourlyStep = 0;
        // Milliseconds since the epoch on the server's clock.
        std::optional<std::int64_t> hourlyReadyAt;
        std::int64_t videoDay = -1;
        std::int32_t videoLeft = VideoBonusCount;
        std::int64_t bankruptDay = -1;
        std::int32_t bankruptLeft = BankruptBonusCount;
        std::set<std::string> giftCodes;
        std::set<std::int32_t> inboxRemoved;
        // The account has had its social-binding bonus.
        bool socialBound = false;
        // The stored state did not read back: every claim is refused and the stored value is left as it is.
        bool damaged = false;
    };

    // The player's state as stored, with the day's counts renewed on a new day. A stored state that does not read
    // back is logged and read as damaged: no claim is left, and none is stored over it.
    PlayerState State(ZoneContext& zone) const;
    // Calls visit(key, field) for each field of the state (a PlayerState, const or not), by its key in the stored
    // form.
    template <class Fields, class Visit>
    static void EachField(Fields& state, Visit visit);
    // The stored form of the state.
    static std::string Stored(const PlayerState& state);
    // Stores the state, with the coins of the claim when change is not 0 (its coin update sent). False (logged,
    // the command answered with its error) when not stored.
    bool Keep(ZoneContext& zone, const std::string& command, const PlayerState& state, std::int64_t change = 0,
              const std::string& cause = {});
    std::vector<std::shared_ptr<ProtoMessage::InboxMessage>> Inbox(ZoneContext& zone, const PlayerState& state) const;
    std::int64_t Today() const;
    std::int64_t NowMillis() const;
    bool HourlyReady(const PlayerState& state) const;
    void HourlyDone(PlayerState& state) const;
    void DailySpin(ZoneContext& zone);
    void DailyCollect(ZoneContext& zone);
    void Hourly(ZoneContext& zone, bool wheel);
    void VideoClaim(ZoneContext& zone);
    void BankruptClaim(ZoneContext& zone);
    void InboxUpdate(ZoneContext& zone, const realtime::ParamObject& params);
    void GiftCode(ZoneContext& zone, const realtime::ParamObject& params);

    Clock now_ = [] { return std::chrono::system_clock::now(); };
    std::vector<SlotsGameGiftCodes::Code> giftCodes_;
    std::int64_t bankruptBelow_ = DefaultBankruptBelow;
    std::int64_t socialBindingBonus_ = DefaultSocialBindingBonus;
};

}  // namespace gameserver

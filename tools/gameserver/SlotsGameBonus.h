#pragma once
// The bonuses and the inbox of the local server: the daily bonus and its collect, the hourly bonus and hourly
// wheel, the rewarded-video and bankrupt bonuses, gift codes, and each player's inbox with its coin gifts.
// Coins are settled by "updatechips" before the answer they belong to. Runs on the server's io thread.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/realtime/ParamObject.h"
#include "protocol/ProtoMessageFwd.h"
#include "tools/gameserver/ZoneContext.h"

namespace gameserver {

class SlotsGameBonus {
public:
    static constexpr std::int64_t DailyBonus = 10000;
    static constexpr std::int64_t HourlyBonus = 10000;
    static constexpr std::int64_t VideoBonus = 20000;
    static constexpr std::int64_t BankruptBonus = 100000;
    static constexpr std::int32_t BankruptBonusCount = 3;
    static constexpr std::int64_t GiftCodeBonus = 50000;
    static constexpr std::int64_t InboxGift = 25000;
    // Hours between two hourly bonuses, as the zone reply sends them (the client turns them into minutes).
    static constexpr std::int32_t HourlyBonusCycleHours = 1;
    // The wheels of the zone reply: the client opens a wheel only when it lists exactly 15 slots. The daily
    // bonus always lands on slot 0, so that slot holds the coins the collect credits.
    static constexpr std::size_t WheelSlots = 15;
    static constexpr std::array<std::int32_t, WheelSlots> DailyWheel = {
        10000, 20000, 30000, 50000, 80000, 100000, 200000, 15000, 25000, 40000, 60000, 70000, 90000, 120000, 150000};
    static constexpr std::array<std::int32_t, WheelSlots> HourlyWheel = {
        10000, 20000, 30000, 40000, 50000, 15000, 25000, 35000, 45000, 55000, 12000, 22000, 32000, 42000, 60000};

    // False when the command is not one of these.
    bool OnCommand(ZoneContext& zone, const std::string& command, const realtime::ParamObject& params);

private:
    struct PlayerState {
        bool dailyCollected = false;
        int hourlyTurns = 0;
        std::int32_t bankruptLeft = BankruptBonusCount;
        std::set<std::string> giftCodes;
        bool inboxMade = false;
        std::vector<std::shared_ptr<ProtoMessage::InboxMessage>> inbox;
    };

    PlayerState& State(ZoneContext& zone);
    void InboxUpdate(ZoneContext& zone, const realtime::ParamObject& params);
    void GiftCode(ZoneContext& zone, const realtime::ParamObject& params);

    std::map<std::string, PlayerState> players_;
};

}  // namespace gameserver

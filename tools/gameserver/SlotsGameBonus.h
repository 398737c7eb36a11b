#pragma once
// The bonuses and the inbox of the local server: the daily bonus and its collect, the hourly bonus and hourly
// wheel, the rewarded-video and bankrupt bonuses, gift codes, and each player's inbox with its coin gifts.
// Coins are settled by "updatechips" before the answer they belong to. Runs on the server's io thread.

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

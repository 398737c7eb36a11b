#pragma once
// A machine's jackpot pools as a screen keeps them: time left, pool details, the bets that unlock them and the
// lowest bet at which the jackpot is open.

#include "app/bus/IEventData.h"
#include "protocol/ProtoMessageFwd.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class JackpotInfoEventData : public IEventData {
public:
    double LeftTime = 0;
    std::int32_t Type = 0;
    std::optional<std::vector<std::shared_ptr<ProtoMessage::JackpotDetail>>> JackpotDetails;
    std::optional<std::vector<std::shared_ptr<ProtoMessage::BetInfo>>> BetInfos;
    bool IsBetAvaiable = false;
    std::int32_t JackportBetIndex = 0;
    std::int32_t JackpotEnableMinIndex = 0;
    std::int32_t JackportEnableMinBet = 0;
    double JackportEnableMinMultiplier = 0;
    bool IsTimeGone = false;
};

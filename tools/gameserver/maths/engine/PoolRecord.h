#pragma once
// The room reply's jackpot record of a machine whose jackpots pay from pools (ChipJackpots): for each of the
// room's bets the pools' multiple there, bet / FirstBet (the pools are reported at the first bet step), so that the
// pools shown are what a jackpot won at that bet pays. The minimum bets are the caller's (0: none).

#include <memory>

#include "protocol/ProtoMessages.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"

namespace slotmaths {

inline std::shared_ptr<ProtoMessage::ZorediJackpotInfo> PoolRecord(const ProtoMessage::JoinRoomResp& reply) {
    auto info = std::make_shared<ProtoMessage::ZorediJackpotInfo>();
    if (!reply.bet_config) return info;
    for (const auto& option : reply.bet_config->bet_option) {
        if (!option) continue;
        auto bet = std::make_shared<ProtoMessage::BetInfo>();
        bet->bet = option->bet;
        bet->multiplier = static_cast<double>(option->bet) / static_cast<double>(ChipJackpots::FirstBet);
        info->bet_options.push_back(bet);
    }
    return info;
}

}  // namespace slotmaths

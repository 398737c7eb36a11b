#pragma once
// The sale wheel of the local server: one paid spin of a fifteen-prize wheel. The zone push carries the prizes
// (daily_bonus2) and whether a paid spin waits (daily_bonus_available2); the special-offer list carries the spin's
// offer (display scene "daily_bonus_sale", item WheelSaleItem). A confirmed purchase of that item gives the
// player one waiting spin; "dailyBonusPromote" plays a waiting spin (credits the sector's prize, then answers the
// sector, 0 to 14) and, without one, answers an error and credits nothing. Each player's waiting spins and turns
// are kept in the player store (under StateName): a paid spin is added in the purchase's own transaction and used
// in the one that stores its prize, so it outlives a restart and is played once. Runs on the server's io thread.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "protocol/ProtoMessageFwd.h"
#include "tools/gameserver/store/PlayerStore.h"
#include "tools/gameserver/game/ZoneContext.h"

namespace gameserver {

class SlotsGameWheelSale {
public:
    static constexpr std::int32_t WheelSaleItem = 103;
    static constexpr std::int32_t WheelSaleOfferId = 103;
    static constexpr std::size_t Sectors = 15;
    static constexpr std::array<std::int32_t, Sectors> Prizes = {
        20000, 50000, 30000, 100000, 40000, 60000, 25000, 250000, 35000, 80000, 45000, 70000, 30000, 150000, 55000};

    // The name of the wheel's state in the player store.
    static constexpr const char* StateName = "wheel_sale";

    // The spin's offer for the special-offer list.
    static std::shared_ptr<ProtoMessage::PromoteInfo> Offer();
    // The wheel's part of the zone push for `player`.
    static void Describe(const PlayerStore& players, const std::string& player, ProtoMessage::JoinZoneResp& reply);
    // The player's stored state with one more paid spin, to be stored with the purchase of the wheel's item.
    static std::string WithPaidSpin(const PlayerStore& players, const std::string& player);
    // "dailyBonusPromote".
    static void Spin(ZoneContext& zone);

private:
    struct State {
        int waiting = 0;
        int turns = 0;
    };
    static State Read(const PlayerStore& players, const std::string& player);
    static std::string Write(const State& state);
};

}  // namespace gameserver

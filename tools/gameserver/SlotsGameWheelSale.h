#pragma once
// The sale wheel of the local server: one paid spin of a fifteen-prize wheel. The zone push carries the prizes
// (daily_bonus2) and whether a paid spin waits (daily_bonus_available2); the special-offer list carries the spin's
// offer (display scene "daily_bonus_sale", item WheelSaleItem). A confirmed purchase of that item gives the
// player one waiting spin; "dailyBonusPromote" plays a waiting spin (credits the sector's prize, then answers the
// sector, 0 to 14) and, without one, answers an error and credits nothing. Waiting spins are kept per player for
// the server's run. Runs on the server's io thread.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "protocol/ProtoMessageFwd.h"
#include "tools/gameserver/ZoneContext.h"

namespace gameserver {

class SlotsGameWheelSale {
public:
    static constexpr std::int32_t WheelSaleItem = 103;
    static constexpr std::int32_t WheelSaleOfferId = 103;
    static constexpr std::size_t Sectors = 15;
    static constexpr std::array<std::int32_t, Sectors> Prizes = {
        20000, 50000, 30000, 100000, 40000, 60000, 25000, 250000, 35000, 80000, 45000, 70000, 30000, 150000, 55000};

    // The spin's offer for the special-offer list.
    static std::shared_ptr<ProtoMessage::PromoteInfo> Offer();
    // The wheel's part of the zone push for `player`.
    void Describe(const std::string& player, ProtoMessage::JoinZoneResp& reply) const;
    // A purchase of the wheel's item was credited to `player`.
    void OnPaid(const std::string& player);
    // "dailyBonusPromote".
    void Spin(ZoneContext& zone);
    bool SpinWaiting(const std::string& player) const;

private:
    std::map<std::string, int> waiting_;
    std::map<std::string, int> turns_;
};

}  // namespace gameserver

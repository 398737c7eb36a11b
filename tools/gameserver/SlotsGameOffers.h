#pragma once
// The special offers of the local server that the client's offer pages sell, and a way to play the bankrupt
// flow: the first-purchase tiers (promotions "firstoffer_0" to "firstoffer_5", their items in the store's extra
// list, and the tier weights of the offer reply) and the bankrupt offer's four tiers (promotions
// "bankruptoffer_spin_1_1" to "bankruptoffer_spin_1_4", sold at their items' coins). With a drain level set,
// every player who logs in with more coins than that is left with that many, so that a few spins take them
// below the bet and the next spin is refused. Runs on the server's io thread; set the level before the
// server starts.

#include <cstdint>
#include <optional>

#include "protocol/ProtoMessageFwd.h"
#include "tools/gameserver/ZoneContext.h"

namespace gameserver {

class SlotsGameOffers {
public:
    // The weight of each first-purchase tier, tier 0 first.
    static constexpr std::int32_t FirstOfferWeights[] = {10, 20, 30, 20, 10, 10};

    // Appends the offers to the store's lists.
    static void AddTo(ProtoMessage::ItemsResp& items, ProtoMessage::PromoteInfoResp& offers);

    // The coins a player logs in with at most; none leaves the coins alone. Not negative.
    void SetDrainTo(std::optional<std::int64_t> coins) { drainTo_ = coins; }
    std::optional<std::int64_t> DrainTo() const { return drainTo_; }
    // Drains the player's coins before the zone reply is made.
    void OnLogin(ZoneContext& zone) const;

private:
    std::optional<std::int64_t> drainTo_;
};

}  // namespace gameserver

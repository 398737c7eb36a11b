#pragma once
// The special offers of the local server that the client's offer pages sell, and a way to play the bankrupt
// flow: the first-purchase tiers (promotions "firstoffer_0" to "firstoffer_5", their items in the store's extra
// list, and the tier weights of the offer reply), the welcome offer the coin store shows on closing (promotion
// "welcomeoffer_closestore_1", sold at its item's coins, as its page shows them), the bankrupt offer's four tiers
// (promotions "bankruptoffer_spin_1_1" to "bankruptoffer_spin_1_4", sold at their items' coins), the challenges'
// paid offers (one "spin_collect", one "luckyeggs" and the card challenge's three "lumorachallenge", in the order
// its page shows them) and the festival store's three offers ("Festival"), listed only while that store runs.
// The festival offers share one bonus ladder: a player starts on its first step and climbs one step with each
// festival offer bought, staying on the top step once there. With a drain level set,
// every player who logs in with more coins than that is left with that many, so that a few spins take them
// below the bet and the next spin is refused. Runs on the server's io thread; set the level before the
// server starts.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "protocol/ProtoMessageFwd.h"
#include "tools/gameserver/game/ZoneContext.h"

namespace gameserver {

class SlotsGameOffers {
public:
    // The weight of each first-purchase tier, tier 0 first.
    static constexpr std::int32_t FirstOfferWeights[] = {10, 20, 30, 20, 10, 10};

    // The festival ladder: the bonus fraction of each step, the first step first.
    static constexpr double FestivalLadder[] = {0.3, 0.5, 0.8, 1.2, 2.0};

    // Appends the offers that are always listed to the store's lists, and the festival offers' items to the
    // extra item list.
    static void AddTo(ProtoMessage::ItemsResp& items, ProtoMessage::PromoteInfoResp& offers);
    // Appends the festival store's three offers, at the ladder step of a player who has bought `bought` festival
    // offers, each open for `leftMilliseconds`.
    static void AddFestival(ProtoMessage::PromoteInfoResp& offers, std::size_t bought, std::int64_t leftMilliseconds);
    // The ladder step of a player who has bought `bought` festival offers.
    static std::size_t FestivalStep(std::size_t bought);
    // True for the platform product of a festival offer.
    static bool IsFestivalProduct(const std::string& productId);

    // The coins a player logs in with at most; none leaves the coins alone. Not negative.
    void SetDrainTo(std::optional<std::int64_t> coins) { drainTo_ = coins; }
    std::optional<std::int64_t> DrainTo() const { return drainTo_; }
    // Drains the player's coins before the zone reply is made.
    void OnLogin(ZoneContext& zone) const;

private:
    std::optional<std::int64_t> drainTo_;
};

}  // namespace gameserver

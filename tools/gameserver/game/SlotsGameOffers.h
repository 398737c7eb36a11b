#pragma once
// The special offers of the local server that the client's offer pages sell, and a way to play the bankrupt
// flow: the first-purchase tiers (promotions "firstoffer_0" to "firstoffer_5", their items in the store's extra
// list, and the tier weights of the offer reply), the welcome offer the coin store shows on closing (promotion
// "welcomeoffer_closestore_1", sold at its item's coins, as its page shows them), the bankrupt offer's four tiers
// (promotions "bankruptoffer_spin_1_1" to "bankruptoffer_spin_1_4", sold at their items' coins), the challenges'
// paid offers (one "spin_collect", one "luckyeggs" and the card challenge's three "lumorachallenge", in the order
// its page shows them) and the festival store's three offers ("Festival"), listed only while that store runs.
// The festival offers share one bonus ladder: a player starts on its first step and climbs one step with each
// festival offer bought, staying on the top step once there.
// Each offer is sold on its terms (TermsOf): the first-purchase tiers together once (a purchase of one tier ends
// them all), the welcome offer, each challenge offer and each inbox message's offers once, the bankrupt tiers once
// for each bankruptcy the player reports (command "bankrupt" with a bet above the player's coins), and the festival
// offers' ladder only while the festival store runs. A paid receipt beyond an offer's terms is the player's money
// still: it is credited as the offer's plain pack (PlainCoins), never with the offer's bonus. With a drain level set,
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

    // How often an offer is sold with its bonus.
    enum class Sold {
        Always,         // no bound of its own (the sale wheel keeps its own)
        Once,           // once for each account, counted with the offers that share its Count
        PerBankruptcy,  // once for each bankruptcy the player reports
        InFestival,     // while the festival store runs
    };
    struct Terms {
        Sold sold = Sold::Always;
        // The offers that share one count of purchases (Sold::Once).
        std::string count;
    };
    // The terms of an offer of the special-offer list, by its display scene.
    static Terms TermsOf(const ProtoMessage::PromoteInfo& offer);
    // The coins of an offer's pack without the offer's bonus: the coin store's coins at its price where the pack's
    // discount is in its amount (the welcome offer, the bankrupt tiers), else its amount.
    static std::int64_t PlainCoins(const ProtoMessage::Item& item);

    // The player's value holding the bet of the bankruptcy the player reported last, until a bankrupt tier is bought.
    static constexpr const char* BankruptcyName = "bankruptcy";

    // The coins a player logs in with at most; none leaves the coins alone. Not negative.
    void SetDrainTo(std::optional<std::int64_t> coins) { drainTo_ = coins; }
    std::optional<std::int64_t> DrainTo() const { return drainTo_; }
    // Drains the player's coins before the zone reply is made.
    void OnLogin(ZoneContext& zone) const;

private:
    std::optional<std::int64_t> drainTo_;
};

}  // namespace gameserver

#pragma once
// The inbox a player of the local server starts with, one message of each kind the client shows, each naming its
// row template's "Inbox" bundle in `resource` ("<bundle>_<version>"): 1 a notice with a link, 2 the app's store
// page, 3 a coin gift collected with "inboxMessageUpdate", 4 a single coin offer (promotion SingleOfferId, one
// purchase), 5 an offer group (three records under GroupOfferId). The offers ride in the store's special-offer
// list (AddOffers) and are bought like every offer; a purchase names the message (`message_id`). A message's
// offers are sold once: once one of them is bought, the message is no longer listed (SoldOut).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/ProtoMessageFwd.h"

namespace gameserver {

class SlotsGameInbox {
public:
    static constexpr std::int32_t SingleOfferId = 401;
    static constexpr std::int32_t GroupOfferId = 402;
    static constexpr std::int32_t BundleVersion = 1;
    static constexpr std::int64_t MessageDays = 3;

    // Messages 1 (the notice) and 2 (the coin gift of `gift` coins) first, then the store page and the offers.
    static std::vector<std::shared_ptr<ProtoMessage::InboxMessage>> FirstMessages(std::int64_t gift);
    // Appends the inbox offers to the store's lists (their items to the extra item list).
    static void AddOffers(ProtoMessage::ItemsResp& items, ProtoMessage::PromoteInfoResp& offers);
    // True when one of `bought` (the platform products of the player's purchases) is an offer of the message whose
    // `promote_id` is `promoteId`.
    static bool SoldOut(std::int32_t promoteId, const std::vector<std::string>& bought);
};

}  // namespace gameserver

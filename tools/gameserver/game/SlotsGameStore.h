#pragma once
// The coin store of the local server: the item list, the special offers, the purchasing-problems check, the
// sale wheel and the purchase reports. Runs on the server's io thread.
//
// A purchase report is credited as a real server would: its purchase data must carry the platform store's
// signature under the store key (SetReceiptKeyPem; without a key no purchase is credited), it must be a completed
// purchase of the product that the reported item is sold as, and its order id (the one inside the signed data)
// is credited once across all accounts, kept in the player store so that a replayed receipt is refused after a
// restart too. A receipt must name the account it was bought for (AccountKey): it is credited to that account
// only, and one that names none is refused.
// The report's test flag grants nothing. The coins credited are the ones the store shows for the
// item: its amount times one plus its bonus fraction (a catalogue item's promotion, an offer's first promotion).
// An offer is listed and sold with its bonus only within its terms (SlotsGameOffers::TermsOf), kept with the
// account: the purchases credited count them, and a bankruptcy the player reports ("bankrupt") is kept until a
// bankrupt tier is bought. A receipt beyond them is credited once as the offer's plain pack, and the log says why.
// A pack bought with a spin in the wheel store is credited times the multiplier its order draws
// (SlotsGameWheelStore), and the confirmation names the segment.
// They are settled by "updatechips" before the confirmation, which carries the purchase's token so that the
// client can tell its pending purchases apart.
// Refusals answer an error and log the reason, never the receipt, signature or order id.
// The zone reply's payer status comes from the purchases credited to the account (DescribeZone): a payer, the number
// of purchases, and the total paid in the prices the store lists them at.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/realtime/ParamObject.h"
#include "protocol/ProtoMessageFwd.h"
#include "tools/gameserver/game/ReceiptVerifier.h"
#include "tools/gameserver/game/SlotsGamePurchasing.h"
#include "tools/gameserver/game/SlotsGameStoreSchedule.h"
#include "tools/gameserver/game/SlotsGameWheelSale.h"
#include "tools/gameserver/game/SlotsGameWheelStore.h"
#include "tools/gameserver/game/ZoneContext.h"

namespace gameserver {

class SlotsGameStore {
public:
    // The purchase data's field naming the account the purchase was made for (the platform store's obfuscated
    // account id).
    static constexpr const char* AccountKey = "obfuscatedAccountId";

    SlotsGameStore();
    ~SlotsGameStore();

    // The public key (PEM) that checks the platform store's receipt signatures. Set before the server starts;
    // throws std::runtime_error when the text holds no public key.
    void SetReceiptKeyPem(const std::string& publicKeyPem);

    // False when the command is not one of the store's.
    bool OnCommand(ZoneContext& zone, const std::string& command, const realtime::ParamObject& params);
    // The payer fields of the zone reply for the logged-in player: `is_pay_user`, `pay_times` and `total_pay`.
    void DescribeZone(ZoneContext& zone, ProtoMessage::JoinZoneResp& reply) const;
    // The time-limited store told in the item list.
    SlotsGameStoreSchedule& Schedule() { return schedule_; }
    // The wheel store's draws.
    SlotsGameWheelStore& WheelStore() { return wheelStore_; }
    // The purchasing-problems check ("cUCheck").
    SlotsGamePurchasing& Purchasing() { return purchasing_; }

private:
    void Order(ZoneContext& zone, const std::string& command, const realtime::ParamObject& params);
    // Keeps the bankruptcy the player reports, when the player's coins are below its bet.
    void Bankrupt(ZoneContext& zone, const realtime::ParamObject& params);
    // The special offers listed to the logged-in player: those whose purchases are not used up.
    ProtoMessage::PromoteInfoResp Listed(ZoneContext& zone) const;
    // How many of the orders bought an offer that counts its purchases under `count`.
    std::size_t Bought(const std::vector<PlayerStore::CreditedOrder>& orders, const std::string& count) const;
    // The price of the item sold as that platform product (a catalogue item or an offer's); none for one the store
    // does not sell.
    std::optional<double> PriceOf(const std::string& productId) const;
    // The festival offers the logged-in player has bought.
    std::size_t FestivalBought(ZoneContext& zone) const;

    std::shared_ptr<ProtoMessage::ItemsResp> items_;
    std::shared_ptr<ProtoMessage::PromoteInfoResp> offers_;
    std::unique_ptr<ReceiptVerifier> receipts_;
    SlotsGameStoreSchedule schedule_;
    SlotsGameWheelStore wheelStore_;
    SlotsGamePurchasing purchasing_;
};

}  // namespace gameserver

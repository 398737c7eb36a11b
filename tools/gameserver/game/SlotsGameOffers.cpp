#include "tools/gameserver/game/SlotsGameOffers.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/engine/core/Log.h"
#include "protocol/ProtoMessages.h"

namespace gameserver {

namespace {

struct Pack {
    int id;
    double price;
    int amount;
};

std::string ProductOf(const Pack& pack) { return "com.quintaro.slots.coins" + std::to_string(pack.id); }

std::shared_ptr<ProtoMessage::Item> ItemOf(const Pack& pack, double promotion) {
    auto item = std::make_shared<ProtoMessage::Item>();
    item->id = pack.id;
    item->iap_id = ProductOf(pack);
    item->desc = std::to_string(pack.amount) + " coins";
    item->price = pack.price;
    item->amount = pack.amount;
    item->promotion = promotion;
    return item;
}

constexpr std::int64_t kDayMilliseconds = 24LL * 3600 * 1000;

std::shared_ptr<ProtoMessage::PromoteInfo> OfferOf(const Pack& pack, const std::string& scene,
                                                   std::vector<double> promotion,
                                                   std::int64_t leftMilliseconds = kDayMilliseconds) {
    auto offer = std::make_shared<ProtoMessage::PromoteInfo>();
    offer->id = pack.id;
    offer->item = ItemOf(pack, promotion.empty() ? 0.0 : promotion.front());
    offer->display_secenes = {scene};
    offer->count = 1;
    offer->left_time = leftMilliseconds;
    offer->promotion_list = std::move(promotion);
    return offer;
}

// The welcome offer: its page shows the pack's coins without a bonus, and those are the coins sold. Its plain
// pack is the coin store's coins at its price.
constexpr Pack kWelcome = {101, 1.99, 600000};
constexpr std::int64_t kWelcomePlain = 200000;

// The challenges' paid offers: display scene, pack and bonus fraction, the card challenge's in its page's order.
constexpr struct {
    const char* scene;
    Pack pack;
    double bonus;
} kChallenge[] = {{"spin_collect", {501, 2.99, 900000}, 0.5},
                  {"luckyeggs", {511, 4.99, 1600000}, 0.5},
                  {"lumorachallenge", {521, 1.99, 500000}, 0.2},
                  {"lumorachallenge", {522, 4.99, 1400000}, 0.3},
                  {"lumorachallenge", {523, 9.99, 3000000}, 0.5}};

// The festival store's packs, in the store's order.
constexpr Pack kFestival[] = {{601, 2.99, 800000}, {602, 9.99, 3000000}, {603, 19.99, 6500000}};

// The first-purchase tiers: pack and bonus fraction.
constexpr struct {
    Pack pack;
    double bonus;
} kFirstOffer[] = {{{201, 0.99, 200000}, 1.0},  {{202, 1.99, 400000}, 1.5},    {{203, 4.99, 1000000}, 2.0},
                   {{204, 9.99, 2000000}, 2.5}, {{205, 19.99, 4000000}, 0.35}, {{206, 49.99, 10000000}, 3.0}};

// The bankrupt tiers: the display scene's last digit, the packs, sold at their coins, and the coins of the plain
// pack at the same price (the coin store's).
constexpr struct {
    int tier;
    Pack pack;
    std::int64_t plain;
} kBankrupt[] = {
    {1, {311, 1.99, 800000}, 200000}, {1, {312, 4.99, 2500000}, 600000}, {1, {313, 9.99, 6000000}, 1300000},
    {2, {321, 0.99, 500000}, 100000}, {2, {322, 2.99, 1600000}, 300000}, {2, {323, 4.99, 2800000}, 600000},
    {3, {331, 0.99, 700000}, 100000}, {4, {341, 1.99, 900000}, 200000},  {4, {342, 4.99, 2600000}, 600000}};

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

}  // namespace

void SlotsGameOffers::AddTo(ProtoMessage::ItemsResp& items, ProtoMessage::PromoteInfoResp& offers) {
    for (std::size_t n = 0; n < std::size(kFirstOffer); ++n) {
        const auto& tier = kFirstOffer[n];
        // The client sells a tier as the product of the store's lists.
        items.items1.push_back(ItemOf(tier.pack, 0.0));
        offers.promoteInfos.push_back(OfferOf(tier.pack, "firstoffer_" + std::to_string(n), {tier.bonus}));
    }
    offers.first_offer_config.assign(std::begin(FirstOfferWeights), std::end(FirstOfferWeights));
    offers.promoteInfos.push_back(OfferOf(kWelcome, "welcomeoffer_closestore_1", {}));
    for (const auto& offer : kBankrupt)
        offers.promoteInfos.push_back(OfferOf(offer.pack, "bankruptoffer_spin_1_" + std::to_string(offer.tier), {}));
    for (const auto& offer : kChallenge) offers.promoteInfos.push_back(OfferOf(offer.pack, offer.scene, {offer.bonus}));
    // The festival packs stay in the catalogue between festivals, so that a purchase made while one ran is known.
    for (const auto& pack : kFestival) items.items1.push_back(ItemOf(pack, 0.0));
}

void SlotsGameOffers::AddFestival(ProtoMessage::PromoteInfoResp& offers, std::size_t bought,
                                  std::int64_t leftMilliseconds) {
    const auto step = static_cast<std::int32_t>(FestivalStep(bought));
    for (const auto& pack : kFestival) {
        auto offer =
            OfferOf(pack, "Festival", {std::begin(FestivalLadder), std::end(FestivalLadder)}, leftMilliseconds);
        offer->promotion_index = step;
        offer->item->promotion = FestivalLadder[step];
        offers.promoteInfos.push_back(std::move(offer));
    }
}

std::size_t SlotsGameOffers::FestivalStep(std::size_t bought) {
    return std::min(bought, std::size(FestivalLadder) - 1);
}

bool SlotsGameOffers::IsFestivalProduct(const std::string& productId) {
    return std::any_of(std::begin(kFestival), std::end(kFestival),
                       [&](const Pack& pack) { return ProductOf(pack) == productId; });
}

SlotsGameOffers::Terms SlotsGameOffers::TermsOf(const ProtoMessage::PromoteInfo& offer) {
    const std::string scene = offer.display_secenes.empty() ? std::string() : offer.display_secenes.front();
    const std::string item = offer.item ? std::to_string(offer.item->id) : std::string();
    if (StartsWith(scene, "firstoffer_")) return {Sold::Once, "firstoffer"};
    if (StartsWith(scene, "bankruptoffer_spin_1_")) return {Sold::PerBankruptcy, {}};
    if (scene == "Festival") return {Sold::InFestival, {}};
    // An inbox message's offers share its one purchase.
    if (scene == "InboxMessage") return {Sold::Once, "inbox " + std::to_string(offer.id)};
    if (scene == "welcomeoffer_closestore_1" || scene == "spin_collect" || scene == "luckyeggs" ||
        scene == "lumorachallenge")
        return {Sold::Once, "item " + item};
    return {};
}

std::int64_t SlotsGameOffers::PlainCoins(const ProtoMessage::Item& item) {
    if (item.id == kWelcome.id) return kWelcomePlain;
    for (const auto& offer : kBankrupt) {
        if (offer.pack.id == item.id) return offer.plain;
    }
    return item.amount;
}

void SlotsGameOffers::OnLogin(ZoneContext& zone) const {
    if (!drainTo_) return;
    PlayerRecord player = zone.Player();
    if (player.Chips <= *drainTo_) return;
    const std::int64_t before = player.Chips;
    player.Chips = *drainTo_;
    if (!zone.Players().Update(player)) {
        engine::Debug::LogWarning("gameserver: the coins of player " + player.Id + " could not be drained");
        return;
    }
    engine::Debug::Log("gameserver: player " + player.Id + " drained from " + std::to_string(before) + " to " +
                       std::to_string(player.Chips) + " coins");
}

}  // namespace gameserver

// The store catalogue of the application root: products built from the game-server client's store lists, the
// purchase module started with them once, and look-ups by item id.
#include <memory>
#include <vector>

#include "app/log/Debugger.h"
#include "app/runtime/IAPSettings.h"
#include "app/scenes/MainController.h"
#include "app/services/IClientState.h"
#include "app/services/IPurchaseService.h"
#include "app/services/ServiceSlot.h"
#include "protocol/ProtoMessages.h"

namespace {

using Products = std::vector<std::shared_ptr<MarketProduct>>;

// The index is the zero-based position in the product's own source list, so numbering restarts
// with each list: the second entry of items and the second of items1 both get Index 1. Look-ups
// therefore go by Id.
std::shared_ptr<MarketProduct> ProductOf(const ProtoMessage::Item& item, std::int32_t index) {
    auto product = std::make_shared<MarketProduct>();
    product->Index = index;
    product->Id = item.id;
    // The server sends a single iap_id per item, and all eight store-specific ids are filled with
    // it, so an item must be registered under the same id in each store.
    product->IosStoreProductId = item.iap_id;
    product->MacStoreProductId = item.iap_id;
    product->SamsungProductId = item.iap_id;
    product->GooglePlayProductId = item.iap_id;
    product->AmazonProductId = item.iap_id;
    product->HuaWeiProductId = item.iap_id;
    product->WindowsStoreProductId = item.iap_id;
    product->WebGLProductId = item.iap_id;
    product->Type = store::ProductType::Consumable;
    product->Description = item.desc;
    product->Amount = static_cast<double>(item.amount);
    product->Promotion = item.promotion;
    product->HasSpinPromotion = item.has_spin;
    product->Price = item.price;
    product->Discount = item.discount;
    product->TagType = item.tag_type;
    return product;
}

// Keeps one product per source entry, in the same order, so that a product's place in the result
// matches its Index.
Products Build(const std::vector<std::shared_ptr<ProtoMessage::Item>>& items) {
    Products products;
    products.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // A decoded list holds no empty entries; one made in code gets an empty product in its place.
        products.push_back(items[i] ? ProductOf(*items[i], static_cast<std::int32_t>(i))
                                    : std::make_shared<MarketProduct>());
    }
    return products;
}

// Linear search in list order: when two products share an id the earlier one wins. A list that was
// never built gives null, and null entries, which the special list can hold, are stepped over.
std::shared_ptr<MarketProduct> FirstWithId(const std::optional<Products>& products, std::int32_t id) {
    if (!products) return nullptr;
    for (const auto& product : *products)
        if (product && product->Id == id) return product;
    return nullptr;
}

}  // namespace

// Both the first start and the later refresh come through here. Each reply replaces its own arrays
// only when it has entries, so an empty reply keeps the products built before.
void MainController::BuildIAPProducts(const ProtoMessage::ItemsResp& items,
                                      const ProtoMessage::PromoteInfoResp& offers) {
    // The items list decides for both arrays: items1 is read only when items has entries, and the
    // two are then replaced together.
    if (!items.items.empty()) {
        IAPProducts = Build(items.items);
        IAPProducts_Ex = Build(items.items1);
    }
    if (!offers.promoteInfos.empty()) {
        // Sized up front so that slot i stays matched to offer i; an offer without an item leaves
        // its slot null. With three offers, the second lacking an item, the result is product,
        // null, product, and the last has Index 2.
        Products special(offers.promoteInfos.size());
        for (std::size_t i = 0; i < offers.promoteInfos.size(); ++i) {
            const auto& offer = offers.promoteInfos[i];
            if (offer && offer->item) special[i] = ProductOf(*offer->item, static_cast<std::int32_t>(i));
        }
        IAPProducts_Special = std::move(special);
    }
}

// Starts the purchase module at most once. The null returned is the event's answer, not a sign of
// failure.
std::shared_ptr<IEventData> MainController::OnIAPIntial(const std::shared_ptr<IEventData>&) {
    AppUtilities::Debugger::Warn("IAPIntial ");
    if (IsIAPIntial) return nullptr;
    const std::shared_ptr<ProtoMessage::ItemsResp> items = ServiceSlot<IClientState>::Get().StoreItemsResp_N();
    const std::shared_ptr<ProtoMessage::PromoteInfoResp> offers = ServiceSlot<IClientState>::Get().PromoteInfoResp_N();
    // Both replies must have arrived. Leaving here keeps IsIAPIntial false, so a later event can
    // try again.
    if (!items || !offers) return nullptr;

    // Must run before the settings are filled, since they take their three lists from the members
    // set here.
    BuildIAPProducts(*items, *offers);

    auto settings = std::make_shared<IAPSettings>();
    settings->Products = IAPProducts;
    settings->Products_Ex = IAPProducts_Ex;
    settings->Products_Special = IAPProducts_Special;
    ServiceSlot<IPurchaseService>::Get().IAPInitialize(settings);

    IPurchaseService::IAPNotifications notifications;
    notifications.OnPurchasingDisabled = [] {};
    notifications.OnPurchaseFailed = [](const store::Product&, store::PurchaseFailureReason) {};
    notifications.OnProcessPurchase = [](const store::Product&) {};
    ServiceSlot<IPurchaseService>::Get().IAPSubscribe(notifications);

    // Set last, once the module has its products and handlers; from now on this handler returns
    // early and OnIAPIntialRefresh starts to act.
    IsIAPIntial = true;
    return nullptr;
}

// Rebuilds the catalogue after the start; before it there is nothing to refresh, as OnIAPIntial
// builds the lists itself. The rebuild makes new objects, so a product handed out earlier stays
// valid for its holder but keeps its old values.
std::shared_ptr<IEventData> MainController::OnIAPIntialRefresh(const std::shared_ptr<IEventData>&) {
    if (!IsIAPIntial) return nullptr;
    const std::shared_ptr<ProtoMessage::ItemsResp> items = ServiceSlot<IClientState>::Get().StoreItemsResp_N();
    const std::shared_ptr<ProtoMessage::PromoteInfoResp> offers = ServiceSlot<IClientState>::Get().PromoteInfoResp_N();
    // A list the client no longer holds leaves its arrays as they are.
    BuildIAPProducts(items ? *items : ProtoMessage::ItemsResp{}, offers ? *offers : ProtoMessage::PromoteInfoResp{});
    return nullptr;
}

std::shared_ptr<MarketProduct> MainController::MarketProductGet(std::int32_t id) const {
    // The main list gates the search: while it is missing or empty, the second list is not
    // consulted either.
    if (!IAPProducts || IAPProducts->empty()) return nullptr;
    if (auto product = FirstWithId(IAPProducts, id)) return product;
    return FirstWithId(IAPProducts_Ex, id);
}

// Offers are searched apart from the two regular lists, so an id found only among them is not
// returned by MarketProductGet.
std::shared_ptr<MarketProduct> MainController::MarketProductGet_Special(std::int32_t id) const {
    return FirstWithId(IAPProducts_Special, id);
}

/*
 * Starts the platform store when no purchase module overrides IAPInitialize. The three catalogues
 * are flattened into one list of product definitions, which goes to the current store together
 * with a listener that logs what the store reports back. No purchase is completed here.
 */
#include "app/services/IPurchaseService.h"

#include <optional>
#include <set>
#include <string>
#include <utility>

#include "app/log/Debugger.h"
#include "app/runtime/IAPSettings.h"
#include "app/scenes/MainController.h"
#include "platform/store/Store.h"

using AppUtilities::Debugger;

namespace {

// Listens to the platform store while no purchase module is installed: the set-up's outcome is logged, and a
// returned purchase stays pending in the store (nothing here can report it to the game server).
class StandInStoreListener : public store::StoreListener {
public:
    void OnInitialized(store::StoreController& controller) override {
        Debugger::Warn("IAP stand-in: the store is ready with {0} products", controller.products().size());
    }
    void OnInitializeFailed(store::InitializationFailureReason reason) override {
        Debugger::Warn("IAP stand-in: the store set-up failed: {0}", store::ToString(reason));
    }
    store::PurchaseProcessingResult ProcessPurchase(const store::Product& product) override {
        Debugger::Warn("IAP stand-in: purchase of {0} left pending", product.definition.id);
        // Pending rather than complete: the store keeps the purchase open, so a paid product is
        // not closed before it has been granted.
        return store::PurchaseProcessingResult::Pending;
    }
    void OnPurchaseFailed(const store::Product& product, store::PurchaseFailureReason reason) override {
        Debugger::Warn("IAP stand-in: purchase of {0} failed: {1}", product.definition.id, store::ToString(reason));
    }
};

// Appends to out and records ids in seen. The caller passes the same set for each catalogue, so an
// id is unique across all of them, not just within one list.
void AddDefinitions(const std::optional<std::vector<std::shared_ptr<MarketProduct>>>& products,
                    std::set<std::string>& seen, std::vector<store::ProductDefinition>& out) {
    if (!products) return;
    for (const auto& product : *products) {
        if (!product || !product->GooglePlayProductId || product->GooglePlayProductId->empty()) continue;
        const std::string& id = *product->GooglePlayProductId;
        // The first occurrence wins: an id in both Products and Products_Ex keeps the type given
        // in Products.
        if (!seen.insert(id).second) continue;
        out.push_back({id, id, product->Type});
    }
}

}  // namespace

// A missing app root counts as not built, so this can be asked before the root exists.
bool IPurchaseService::IsIAPIntial() const {
    return MainController::Instance != nullptr && MainController::Instance->IsIAPIntial;
}

void IPurchaseService::IAPInitialize(std::shared_ptr<IAPSettings> settings) {
    std::vector<store::ProductDefinition> definitions;
    std::set<std::string> seen;
    // Null settings still start the store, with an empty product list.
    if (settings) {
        AddDefinitions(settings->Products, seen, definitions);
        AddDefinitions(settings->Products_Ex, seen, definitions);
        AddDefinitions(settings->Products_Special, seen, definitions);
    }
    store::Store::Current().Initialize(std::make_shared<StandInStoreListener>(), std::move(definitions));
}

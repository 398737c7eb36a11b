/*
 * Forwards each call to the hook installed for it and takes a small fallback when that hook is
 * empty. The hooks are static members, so the whole program shares them, and a call's outcome
 * depends on whether the owner has installed its hook by then. The largest fallback is the store
 * set-up, which merges three catalogue lists into one list of definitions and passes it to the
 * platform store together with a listener that logs.
 */
#include "app/runtime/ShellHooks.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/scenes/ConfigSceneModel.h"
#include "app/log/Debugger.h"
#include "app/runtime/IAPSettings.h"
#include "platform/engine/SceneManager.h"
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
        return store::PurchaseProcessingResult::Pending;
    }
    void OnPurchaseFailed(const store::Product& product, store::PurchaseFailureReason reason) override {
        Debugger::Warn("IAP stand-in: purchase of {0} failed: {1}", product.definition.id, store::ToString(reason));
    }
};

// Appends the usable products to out. The caller passes the same seen set for each list, so an id
// is registered once across lists and its first occurrence decides the type: {a, b} followed by
// {b, c} gives a, b, c.
void AddDefinitions(const std::optional<std::vector<std::shared_ptr<MarketProduct>>>& products,
                    std::set<std::string>& seen, std::vector<store::ProductDefinition>& out) {
    if (!products) return;
    for (const auto& product : *products) {
        // The order of the tests matters: the slot is checked before its id is read, and the id's
        // presence before its text.
        if (!product || !product->GooglePlayProductId || product->GooglePlayProductId->empty()) continue;
        const std::string& id = *product->GooglePlayProductId;
        // insert reports false for an id already in the set, so one call both tests and records
        // it.
        if (!seen.insert(id).second) continue;
        out.push_back({id, id, product->Type});
    }
}

}  // namespace

bool ShellHooks::LobbyExists() {
    return LobbyExistsHook ? LobbyExistsHook() : engine::SceneManager::IsLoaded(ConfigSceneModel::Home);
}

void ShellHooks::UserLogUpload() {
    if (UserLogUploadHook) {
        UserLogUploadHook();
        return;
    }
    Debugger::Warn("UserLogUpload: no user-log collector is installed");
}

bool ShellHooks::UserLogUploadIsProcess() { return UserLogUploadIsProcessHook ? UserLogUploadIsProcessHook() : false; }

std::shared_ptr<ProtoMessage::ItemsResp> ShellHooks::StoreItemsResp_N() {
    return StoreItemsRespGetHook ? StoreItemsRespGetHook() : nullptr;
}

std::shared_ptr<ProtoMessage::PromoteInfoResp> ShellHooks::PromoteInfoResp_N() {
    return PromoteInfoRespGetHook ? PromoteInfoRespGetHook() : nullptr;
}

void ShellHooks::IAPInitialize(std::shared_ptr<IAPSettings> settings) {
    if (IAPInitializeHook) {
        IAPInitializeHook(std::move(settings));
        return;
    }
    std::vector<store::ProductDefinition> definitions;
    std::set<std::string> seen;
    // Null settings still start the store, with an empty list of definitions.
    if (settings) {
        AddDefinitions(settings->Products, seen, definitions);
        AddDefinitions(settings->Products_Ex, seen, definitions);
        AddDefinitions(settings->Products_Special, seen, definitions);
    }
    store::Store::Current().Initialize(std::make_shared<StandInStoreListener>(), std::move(definitions));
}

void ShellHooks::IAPSubscribe(const IAPNotifications& notifications) {
    if (IAPSubscribeHook) IAPSubscribeHook(notifications);
}

// Assigning nullptr empties a std::function, so the tests above choose the fallbacks again. A
// store set-up already started is not undone.
void ShellHooks::ResetAll() {
    LobbyExistsHook = nullptr;
    UserLogUploadHook = nullptr;
    UserLogUploadIsProcessHook = nullptr;
    StoreItemsRespGetHook = nullptr;
    PromoteInfoRespGetHook = nullptr;
    IAPInitializeHook = nullptr;
    IAPSubscribeHook = nullptr;
}

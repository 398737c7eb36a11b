#pragma once
// The purchase manager: the one place where a real-money purchase passes through the platform store and is
// reported to the game server.
//
// Initialize (once per process) registers the catalogue with the platform store: every product of Products under
// the decimal text of its item id with its Google Play id (a repeated id too), then those of Products_Ex and
// Products_Special whose id is not registered yet. Purchase starts buying one product, bound to the player's
// account (the store's obfuscated account id is the user id the server gave; with none yet nothing is bought and
// the purchasing-error guide shows), with the guide's "Contacting Store" overlay up; the store's answer ends the
// attempt with "PurchasingEnd". A purchase the store
// returns is turned into the order report "androidOrder" (the shared ClientBase::OrderReq completed with the
// receipt's order id, purchase data, signature, test flag, version and return time) and stays pending with the
// store until the server's confirmation "Svr_StoreBuySucess" names it; then it is confirmed, total_pay grows by
// its price and the purchase is reported for attribution (not for a test device).
//
// A returned purchase that no buy button started (one left open by an earlier run) takes the restore path: its
// report is made afresh with the entrance "Restore" and the item found by the receipt's product id.
//
// Purchases stay apart by their order: each report kept here remembers the store purchase it came from, and a
// confirmation settles the one whose purchase token it carries (else the oldest of its item), so two pending
// purchases of one product are confirmed one by one.
//
// A purchase that cannot be reported does not count as a success: a receipt from another store than Google Play
// (nothing is sent; the store returns it again at the next start) and a purchase returned while the player is
// not logged in (sent as soon as the client is) end with "PurchasingEnd" false, and the player is shown the
// purchasing-error guide once no other guide is up. A product the platform store does not know ends the attempt
// at once, so the buy buttons are not blocked.
//
// A report the server refuses ("androidOrder" answered with an error: the purchase could not be stored, an unknown
// item, another product's receipt) settles the oldest report sent: it is no longer awaited and the player is shown
// the purchasing-error guide. Its store purchase stays unconfirmed, so the store returns it again at the next start
// and no coins are lost; one the server has already credited ("order already credited") is confirmed instead.
//
// The receipt, the purchase data, the signature and the order id never reach a log line.
//
// Main thread only: bus delivery, buy buttons and the store's callbacks all run there.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/bus/IEventData.h"
#include "app/runtime/IAPSettings.h"
#include "app/runtime/MarketProduct.h"
#include "platform/store/StoreController.h"
#include "platform/store/StoreListener.h"
#include "protocol/ProtoMessageFwd.h"

namespace AppUtilities {

class IAPManager {
public:
    // Receives the platform store's callbacks for its manager.
    class StoreListener : public store::StoreListener {
    public:
        explicit StoreListener(IAPManager& manager) : manager_(manager) {}
        void OnInitialized(store::StoreController& controller) override;
        void OnInitializeFailed(store::InitializationFailureReason reason) override;
        void OnInitializeFailed(store::InitializationFailureReason reason, const std::string& message);
        store::PurchaseProcessingResult ProcessPurchase(const store::Product& purchaseEvent) override;
        void OnPurchaseFailed(const store::Product& product, store::PurchaseFailureReason reason) override;
        void OnDeferredPurchase(const store::Product& product) override;
        void OnDeferredPurchaseAction(const store::Product& product);
        void OnRestoreTransactions(bool result);
        void ConfirmPendingPurchase(const store::Product& product);

    private:
        IAPManager& manager_;
    };

    using PurchasingDisabledHandler = std::function<void()>;
    using PurchaseFailedHandler = std::function<void(const store::Product&, store::PurchaseFailureReason)>;
    using ProcessPurchaseHandler = std::function<void(const store::Product&)>;

    // Made by Initialize and kept for the rest of the process (ResetAll ends it).
    static inline IAPManager* Instance = nullptr;
    static inline bool Initialized = false;
    static inline bool InitializedComplete = false;
    static inline bool IsPurchasing = false;

    // Creates the manager and starts the platform store's set-up; later calls do nothing. Throws
    // std::invalid_argument naming "settings.Products" when the settings carry no Products.
    static void Initialize(std::shared_ptr<IAPSettings> settings);
    // Disposes of the manager and gives the statics their first values (a new process; tests between cases).
    static void ResetAll();

    IAPManager();
    ~IAPManager();
    IAPManager(const IAPManager&) = delete;
    IAPManager& operator=(const IAPManager&) = delete;
    // Removes the bus registration and the frame step.
    void Dispose();

    // Subscription lists: Add returns the handler's number, which Remove takes.
    int AddOnPurchasingDisabled(PurchasingDisabledHandler handler);
    void RemoveOnPurchasingDisabled(int handler);
    int AddOnPurchaseFailed(PurchaseFailedHandler handler);
    void RemoveOnPurchaseFailed(int handler);
    int AddOnProcessPurchase(ProcessPurchaseHandler handler);
    void RemoveOnProcessPurchase(int handler);

    // Starts buying one product. `payload` is what every caller passes, the empty text: the store stand-in takes
    // none. The outcome arrives as "PurchasingEnd", then "Svr_StoreBuySucess".
    void Purchase(const std::shared_ptr<MarketProduct>& marketProduct, const std::string& payload);
    // The bus handler of "Svr_StoreBuySucess".
    std::shared_ptr<IEventData> OnPurchaseComfirm(std::shared_ptr<IEventData> eventData);
    // The bus handler of "Svr_CommandRefused" (an order report refused).
    std::shared_ptr<IEventData> OnOrderRefused(std::shared_ptr<IEventData> eventData);

    std::vector<store::Product> GetProducts() const;
    // The store's product registered under `id` (the decimal text of an item id); null when none.
    const store::Product* GetProduct(const std::string& id) const;
    // The store's product whose store-specific id is `id`; null when none.
    const store::Product* GetProduct_SpecificID(const std::string& id) const;
    // The catalogue product whose Google Play id is `id`: Products, then Products_Ex, then Products_Special.
    std::shared_ptr<MarketProduct> GetMarketProduct_SpecificID(const std::string& id) const;
    static std::string ProductId_ByMarketProduct(const std::shared_ptr<MarketProduct>& marketProduct);

    // The order reports returned by the store and not yet confirmed, and how many wait to be sent.
    std::size_t PendingOrderCount() const { return pending_.size(); }
    std::size_t UnsentOrderCount() const;

private:
    // A store purchase and the report made of it, kept until the server confirms it.
    struct PendingOrder {
        store::Product purchase;
        std::shared_ptr<ProtoMessage::OrderReq> order;
        std::string purchaseToken;
        bool restore = false;
        bool sent = false;
    };

    template <class Handler>
    using Subscribers = std::vector<std::pair<int, Handler>>;

    void StartStore();
    void OnStoreInitialized(store::StoreController& controller);
    void OnStoreInitializeFailed(store::InitializationFailureReason reason, const std::string* message);
    store::PurchaseProcessingResult OnStorePurchase(const store::Product& purchaseEvent);
    void OnStorePurchaseFailed(const store::Product& product, store::PurchaseFailureReason reason);
    // Completes the report of a returned Google Play purchase; false when it cannot be made (logged).
    bool MakeOrder(const store::Product& purchaseEvent, bool isSandBox, PendingOrder& pending);
    // Sends the report through the game-server client; false when the client is not logged in.
    bool SendOrder(PendingOrder& pending);
    void EndPurchase(bool success);
    // Frame step: sends the reports that waited for a login, and shows the purchasing-error guide once no guide is
    // up when the player is to be told of a purchase that did not go through.
    void Step();
    void TellPlayer();
    static void ShowPurchasingError();
    std::vector<PendingOrder>::iterator FindPending(const ProtoMessage::OrderResp& reply, std::int32_t productId);

    std::shared_ptr<IAPSettings> _settings;
    std::shared_ptr<StoreListener> _listener;
    store::StoreController* _storeController = nullptr;
    Subscribers<PurchasingDisabledHandler> OnPurchasingDisabled;
    Subscribers<PurchaseFailedHandler> OnPurchaseFailed;
    Subscribers<ProcessPurchaseHandler> OnProcessPurchase;
    int nextHandler_ = 1;
    // The store id of the product that the buy in flight asked for.
    std::string purchasingStoreId_;
    std::vector<PendingOrder> pending_;
    bool tellPlayer_ = false;
    int frameStep_ = 0;
    bool registered_ = false;
};

}  // namespace AppUtilities

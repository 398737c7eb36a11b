#pragma once
// A platform store without a device. The driver or a test decides what the store sells (AddStoreProduct), how
// the set-up ends (succeeds, fails with a reason, or waits for CompleteInitialize) and how each purchase ends
// (succeeds, fails with a reason, or stays deferred until ResolveDeferredPurchase). Every answer reaches the
// listener during the next frame, on the main thread, as the real store's callbacks do.
//
// Set-up: the products asked for are matched by their store id against the store's own list; a match is
// available to purchase with the store's metadata, the others are listed but unavailable. When none matches the
// set-up fails with NoProductsAvailable. Purchases left unfinished by an earlier run (QueueUnfinishedPurchase)
// are returned right after a successful set-up.
//
// A returned purchase carries a receipt in the store's JSON form:
//   {"Store":<receiptStore>,"TransactionID":<order id>,"Payload":<text of {"json":<purchase data text>,
//    "signature":<signature>}>}
// with the purchase data {"orderId","productId" (the store id),"purchaseTime","purchaseState":0,
// "purchaseToken"}. A purchase the listener keeps pending stays so until ConfirmPendingPurchase.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/Store.h"

namespace store {

class HeadlessStore : public Store, public StoreController {
public:
    struct Outcome {
        enum class Kind { Succeed, Fail, Defer };
        Kind kind = Kind::Succeed;
        PurchaseFailureReason reason = PurchaseFailureReason::Unknown;

        static Outcome Succeed() { return {}; }
        static Outcome Fail(PurchaseFailureReason why) { return {Kind::Fail, why}; }
        static Outcome Defer() { return {Kind::Defer, PurchaseFailureReason::Unknown}; }
    };

    HeadlessStore();
    ~HeadlessStore() override;
    HeadlessStore(const HeadlessStore&) = delete;
    HeadlessStore& operator=(const HeadlessStore&) = delete;

    // ---- the store's side, set by the driver or a test
    std::string receiptStore = "GooglePlay";
    std::string signature = "headless-signature";

    void AddStoreProduct(const std::string& storeSpecificId, ProductMetadata metadata = {});
    void SetInitializeFailure(std::optional<InitializationFailureReason> reason) { initializeFailure_ = reason; }
    // While deferred, a set-up answers only when CompleteInitialize is called.
    void SetInitializeDeferred(bool deferred) { initializeDeferred_ = deferred; }
    void CompleteInitialize();
    void SetPurchaseOutcome(const std::string& id, Outcome outcome) { purchaseOutcomes_[id] = outcome; }
    void SetDefaultPurchaseOutcome(Outcome outcome) { defaultOutcome_ = outcome; }
    // Ends a deferred purchase of the product with the app's id.
    void ResolveDeferredPurchase(const std::string& id, Outcome outcome);
    // A purchase of an earlier run, returned after the next successful set-up.
    void QueueUnfinishedPurchase(const std::string& id) { unfinished_.push_back(id); }

    // ---- what the app did
    int initializeCount() const { return initializeCount_; }
    const std::vector<ProductDefinition>& requestedProducts() const { return requested_; }
    bool isInitialized() const { return initialized_; }
    // Ids of purchases returned and not yet confirmed.
    std::vector<std::string> pendingPurchases() const;
    // Ids of purchases confirmed or completed, in order.
    const std::vector<std::string>& finishedPurchases() const { return finished_; }

    // ---- Store
    void Initialize(std::shared_ptr<StoreListener> listener, std::vector<ProductDefinition> products) override;

    // ---- StoreController
    const std::vector<Product>& products() const override { return products_; }
    const Product* WithID(const std::string& id) const override;
    void InitiatePurchase(const std::string& id) override;
    void ConfirmPendingPurchase(const std::string& id) override;

private:
    enum class PurchaseState { Ordered, Deferred, Returned };

    void Post(std::function<void()> call);
    void Deliver();
    void FinishInitialize();
    void Apply(const std::string& id, Outcome outcome);
    void Return(const std::string& id);
    Product* Find(const std::string& id);

    std::shared_ptr<StoreListener> listener_;
    std::map<std::string, ProductMetadata> catalogue_;
    std::vector<ProductDefinition> requested_;
    std::vector<Product> products_;
    std::optional<InitializationFailureReason> initializeFailure_;
    bool initializeDeferred_ = false;
    bool initializeWaiting_ = false;
    bool initialized_ = false;
    int initializeCount_ = 0;
    std::map<std::string, Outcome> purchaseOutcomes_;
    Outcome defaultOutcome_;
    std::map<std::string, PurchaseState> purchases_;
    std::vector<std::string> unfinished_;
    std::vector<std::string> finished_;
    int orderNumber_ = 0;
    std::deque<std::function<void()>> queue_;
    int frameStep_ = 0;
};

}  // namespace store

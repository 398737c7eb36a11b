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
// "purchaseToken"}, and "obfuscatedAccountId" when the purchase was started with one. A purchase the listener keeps
// pending stays so until ConfirmPendingPurchase.
//
// Signing: with a signing key (PEM of an RSA private key, handed in by the driver: never part of the source) the
// signature is the store's own form, base64 of the RSA PKCS#1 v1.5 signature over SHA-1 of the purchase data
// text exactly as it stands in the receipt, which a server checks with the matching public key; without one it is
// the placeholder text `signature`, which no server accepts.
//
// Purchases are told apart by their order id: a product may have one purchase open at a time (a second is refused
// with ExistingPurchasePending, as the Google Play store does for an unconsumed product) unless
// allowRepeatPurchases is set, and a confirmation settles the purchase its product's transaction id names.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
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
    std::string signingKeyPem;
    bool allowRepeatPurchases = false;
    // The store sells every product the app asks for; one it was not given (AddStoreProduct) has no metadata, so
    // the app shows its own price for it.
    bool sellsEveryProduct = false;

    void AddStoreProduct(const std::string& storeSpecificId, ProductMetadata metadata = {});
    void SetInitializeFailure(std::optional<InitializationFailureReason> reason) { initializeFailure_ = reason; }
    // While deferred, a set-up answers only when CompleteInitialize is called.
    void SetInitializeDeferred(bool deferred) { initializeDeferred_ = deferred; }
    void CompleteInitialize();
    void SetPurchaseOutcome(const std::string& id, Outcome outcome) { purchaseOutcomes_[id] = outcome; }
    void SetDefaultPurchaseOutcome(Outcome outcome) { defaultOutcome_ = outcome; }
    // Ends a deferred purchase of the product with the app's id.
    void ResolveDeferredPurchase(const std::string& id, Outcome outcome);
    // A purchase of an earlier run (bought for the account `obfuscatedAccountId` names), returned after the next
    // successful set-up.
    void QueueUnfinishedPurchase(const std::string& id, const std::string& obfuscatedAccountId = {}) {
        unfinished_.emplace_back(id, obfuscatedAccountId);
    }

    // ---- what the app did
    int initializeCount() const { return initializeCount_; }
    const std::vector<ProductDefinition>& requestedProducts() const { return requested_; }
    bool isInitialized() const { return initialized_; }
    // Ids of purchases returned and not yet confirmed, oldest first (an id once for each open purchase).
    std::vector<std::string> pendingPurchases() const;
    // Ids of purchases confirmed or completed, in order, and their order ids.
    const std::vector<std::string>& finishedPurchases() const { return finished_; }
    const std::vector<std::string>& finishedOrders() const { return finishedOrders_; }

    // ---- Store
    void Initialize(std::shared_ptr<StoreListener> listener, std::vector<ProductDefinition> products) override;

    // ---- StoreController
    const std::vector<Product>& products() const override { return products_; }
    const Product* WithID(const std::string& id) const override;
    void InitiatePurchase(const std::string& id, const std::string& obfuscatedAccountId = {}) override;
    void ConfirmPendingPurchase(const std::string& id) override;
    void ConfirmPendingPurchase(const Product& product) override;

private:
    enum class PurchaseState { Ordered, Deferred, Returned };
    struct Purchase {
        std::string id;
        std::string order;    // empty until returned
        std::string account;  // the obfuscated account id it was bought for; empty for none
        PurchaseState state = PurchaseState::Ordered;
    };

    void Post(std::function<void()> call);
    void Deliver();
    void FinishInitialize();
    void Apply(std::size_t purchase, Outcome outcome);
    void Return(std::size_t purchase);
    void Finish(std::size_t purchase);
    std::string Sign(const std::string& data) const;
    Product* Find(const std::string& id);
    // The open purchase of the product in that state (the oldest), or purchases_.size() for none.
    std::size_t OpenPurchase(const std::string& id, std::optional<PurchaseState> state = std::nullopt) const;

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
    std::vector<Purchase> purchases_;
    std::vector<std::pair<std::string, std::string>> unfinished_;
    std::vector<std::string> finished_;
    std::vector<std::string> finishedOrders_;
    int orderNumber_ = 0;
    std::deque<std::function<void()>> queue_;
    int frameStep_ = 0;
};

}  // namespace store

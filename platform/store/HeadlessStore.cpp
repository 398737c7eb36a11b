/*
 * Plays a platform store in memory and answers through a queue that a frame step drains.
 * Initialize and InitiatePurchase post closures, and Deliver runs them in order, so set-ups end
 * and purchases are decided there. An open purchase sits in purchases_ as Ordered, Deferred or
 * Returned: Apply acts on its outcome, Return builds the receipt and hands it to the listener, and
 * Finish removes it once it is completed or confirmed. Indexes into purchases_ shift when an entry
 * is erased, so queued work looks its purchase up again by id.
 */
#include "platform/store/HeadlessStore.h"

#include <cstdio>
#include <utility>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <nlohmann/json.hpp>

#include "platform/engine/core/Base64.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/FrameServices.h"

namespace store {

HeadlessStore::HeadlessStore() {
    // The step captures `this`, so the destructor has to remove it before the object goes away.
    frameStep_ = engine::FrameServices::Add([this] { Deliver(); });
}

HeadlessStore::~HeadlessStore() { engine::FrameServices::Remove(frameStep_); }

void HeadlessStore::AddStoreProduct(const std::string& storeSpecificId, ProductMetadata metadata) {
    catalogue_[storeSpecificId] = std::move(metadata);
}

void HeadlessStore::Initialize(std::shared_ptr<StoreListener> listener, std::vector<ProductDefinition> products) {
    ++initializeCount_;
    listener_ = std::move(listener);
    requested_.clear();
    for (auto& definition : products) {
        bool seen = false;
        // The app's id is the key for every later lookup, so of several definitions with the same
        // id only the first is kept.
        for (const auto& kept : requested_) seen = seen || kept.id == definition.id;
        if (!seen) requested_.push_back(std::move(definition));
    }
    initialized_ = false;
    products_.clear();
    if (initializeDeferred_) {
        initializeWaiting_ = true;
        return;
    }
    Post([this] { FinishInitialize(); });
}

void HeadlessStore::CompleteInitialize() {
    if (!initializeWaiting_) return;
    // Cleared before posting, so a repeated call does not queue a second answer.
    initializeWaiting_ = false;
    Post([this] { FinishInitialize(); });
}

void HeadlessStore::FinishInitialize() {
    if (!listener_) return;
    // Read at delivery, so a failure set after Initialize but before the frame still counts. It
    // also stays in force for later set-ups until it is set to nullopt.
    if (initializeFailure_) {
        listener_->OnInitializeFailed(*initializeFailure_);
        return;
    }
    products_.clear();
    bool any = false;
    for (const auto& definition : requested_) {
        Product product;
        product.definition = definition;
        // The catalogue is keyed by the store's id, while Find, WithID and the purchase calls use
        // the app's id.
        const auto found = catalogue_.find(definition.storeSpecificId);
        if (found != catalogue_.end()) {
            product.metadata = found->second;
            product.availableToPurchase = true;
            any = true;
        } else if (sellsEveryProduct) {
            product.availableToPurchase = true;
            any = true;
        }
        products_.push_back(std::move(product));
    }
    // An empty request ends here too. Unfinished purchases stay queued on this path and wait for a
    // set-up that succeeds.
    if (!any) {
        products_.clear();
        listener_->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
        return;
    }
    initialized_ = true;
    listener_->OnInitialized(*this);
    for (const auto& [id, account] : unfinished_) {
        // Passes over a product that was not asked for or that already has an open purchase in any
        // state.
        if (Find(id) == nullptr || OpenPurchase(id) < purchases_.size()) continue;
        purchases_.push_back({id, {}, account, PurchaseState::Ordered});
        // Goes straight to Return, so the configured purchase outcomes do not apply to purchases
        // of an earlier run.
        Return(purchases_.size() - 1);
    }
    unfinished_.clear();
}

const Product* HeadlessStore::WithID(const std::string& id) const {
    for (const auto& product : products_)
        if (product.definition.id == id) return &product;
    return nullptr;
}

Product* HeadlessStore::Find(const std::string& id) {
    for (auto& product : products_)
        if (product.definition.id == id) return &product;
    return nullptr;
}

std::size_t HeadlessStore::OpenPurchase(const std::string& id, std::optional<PurchaseState> state) const {
    // New purchases are appended and erasing keeps the order, so the first match is the oldest.
    for (std::size_t i = 0; i < purchases_.size(); ++i) {
        if (purchases_[i].id == id && (!state || purchases_[i].state == *state)) return i;
    }
    return purchases_.size();
}

void HeadlessStore::InitiatePurchase(const std::string& id, const std::string& obfuscatedAccountId) {
    // The checks run at delivery, not at the call. A purchase started right after a non-deferred
    // Initialize therefore works, as the set-up stands ahead of it in the queue.
    Post([this, id, obfuscatedAccountId] {
        if (!listener_) return;
        Product* product = Find(id);
        // Gives the listener a product carrying at least the requested id when the list has no
        // such product.
        Product unknown;
        unknown.definition.id = id;
        if (!initialized_) {
            listener_->OnPurchaseFailed(product ? *product : unknown, PurchaseFailureReason::PurchasingUnavailable);
            return;
        }
        if (product == nullptr || !product->availableToPurchase) {
            listener_->OnPurchaseFailed(product ? *product : unknown, PurchaseFailureReason::ProductUnavailable);
            return;
        }
        // A deferred purchase blocks a new one just as a returned one does.
        if (!allowRepeatPurchases && OpenPurchase(id) < purchases_.size()) {
            listener_->OnPurchaseFailed(*product, PurchaseFailureReason::ExistingPurchasePending);
            return;
        }
        purchases_.push_back({id, {}, obfuscatedAccountId, PurchaseState::Ordered});
        const auto found = purchaseOutcomes_.find(id);
        Apply(purchases_.size() - 1, found != purchaseOutcomes_.end() ? found->second : defaultOutcome_);
    });
}

void HeadlessStore::ResolveDeferredPurchase(const std::string& id, Outcome outcome) {
    const std::size_t deferred = OpenPurchase(id, PurchaseState::Deferred);
    if (deferred == purchases_.size()) return;
    // Changed at once rather than at delivery, so a second call in the same frame cannot settle
    // this purchase again.
    purchases_[deferred].state = PurchaseState::Ordered;
    Post([this, id, outcome] {
        const std::size_t ordered = OpenPurchase(id, PurchaseState::Ordered);
        if (ordered < purchases_.size()) Apply(ordered, outcome);
    });
}

void HeadlessStore::Apply(std::size_t purchase, Outcome outcome) {
    Product* product = Find(purchases_[purchase].id);
    // A new set-up may have replaced the product list while the purchase was deferred; it is then
    // dropped without a callback.
    if (product == nullptr) {
        purchases_.erase(purchases_.begin() + static_cast<std::ptrdiff_t>(purchase));
        return;
    }
    switch (outcome.kind) {
    case Outcome::Kind::Defer:
        purchases_[purchase].state = PurchaseState::Deferred;
        listener_->OnDeferredPurchase(*product);
        return;
    case Outcome::Kind::Fail:
        // Erased first, so the product has no open purchase from this order when the listener
        // hears of the failure.
        purchases_.erase(purchases_.begin() + static_cast<std::ptrdiff_t>(purchase));
        listener_->OnPurchaseFailed(*product, outcome.reason);
        return;
    case Outcome::Kind::Succeed: Return(purchase); return;
    }
}

std::string HeadlessStore::Sign(const std::string& data) const {
    if (signingKeyPem.empty()) return signature;
    std::string result;
    BIO* pem = BIO_new_mem_buf(signingKeyPem.data(), static_cast<int>(signingKeyPem.size()));
    EVP_PKEY* key = pem ? PEM_read_bio_PrivateKey(pem, nullptr, nullptr, nullptr) : nullptr;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    std::size_t size = 0;
    std::string raw;
    // The first EVP_DigestSign has a null buffer and only reports the largest size; the second
    // signs and sets the real size, hence the second resize. A 2048-bit RSA key gives 256 bytes,
    // which become 344 base64 characters.
    if (key && context && EVP_DigestSignInit(context, nullptr, EVP_sha1(), nullptr, key) == 1 &&
        EVP_DigestSign(context, nullptr, &size, reinterpret_cast<const unsigned char*>(data.data()), data.size()) ==
            1) {
        raw.resize(size);
        if (EVP_DigestSign(context, reinterpret_cast<unsigned char*>(raw.data()), &size,
                           reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1) {
            raw.resize(size);
            result = engine::Base64::Encode(raw);
        }
    }
    // These free functions accept null, so a failure at any earlier step can fall through to here.
    EVP_MD_CTX_free(context);
    EVP_PKEY_free(key);
    BIO_free(pem);
    if (result.empty())
        engine::Debug::LogError("HeadlessStore: the signing key does not sign; the receipt is unsigned");
    return result;
}

void HeadlessStore::Return(std::size_t purchase) {
    const std::string id = purchases_[purchase].id;
    Product* product = Find(id);
    if (product == nullptr || !listener_) return;
    ++orderNumber_;
    char order[32];
    // The first order is "GPA.0000-0001". The counter is never reset, so order ids stay distinct
    // across set-ups.
    std::snprintf(order, sizeof order, "GPA.0000-%04d", orderNumber_);
    nlohmann::json data = {{"orderId", order},
                           {"productId", product->definition.storeSpecificId},
                           {"purchaseTime", orderNumber_},
                           {"purchaseState", 0},
                           {"purchaseToken", std::string("token-") + std::to_string(orderNumber_)}};
    if (!purchases_[purchase].account.empty()) data["obfuscatedAccountId"] = purchases_[purchase].account;
    // Dumped once, and this same text is both signed and embedded, because a signature covers
    // exact bytes. A reader parses three levels: the receipt, its Payload text, then the json text
    // inside that.
    const std::string dataText = data.dump();
    const nlohmann::json payload = {{"json", dataText}, {"signature", Sign(dataText)}};
    const nlohmann::json receipt = {{"Store", receiptStore}, {"TransactionID", order}, {"Payload", payload.dump()}};
    product->transactionID = order;
    product->receipt = receipt.dump();
    purchases_[purchase].order = order;
    // Must be set before ProcessPurchase, since both confirm methods accept only a Returned
    // purchase and the listener may confirm from inside the call.
    purchases_[purchase].state = PurchaseState::Returned;
    // A copy, because the listener may call Initialize, which clears products_, or confirm, which
    // clears the live product's transaction id. The copy still names the order to confirm.
    const Product returned = *product;
    if (listener_->ProcessPurchase(returned) == PurchaseProcessingResult::Complete) ConfirmPendingPurchase(returned);
}

void HeadlessStore::Finish(std::size_t purchase) {
    const Purchase done = purchases_[purchase];
    purchases_.erase(purchases_.begin() + static_cast<std::ptrdiff_t>(purchase));
    finished_.push_back(done.id);
    finishedOrders_.push_back(done.order);
    Product* product = Find(done.id);
    // With repeat purchases the product may show a newer order: if 0001 and 0002 are open and 0001
    // is finished, the receipt of 0002 stays.
    if (product == nullptr || product->transactionID != done.order) return;
    // The product shows the next open purchase of it, if any.
    product->transactionID.clear();
    product->receipt.reset();
}

void HeadlessStore::ConfirmPendingPurchase(const std::string& id) {
    const std::size_t open = OpenPurchase(id, PurchaseState::Returned);
    if (open == purchases_.size()) {
        engine::Debug::LogWarning("HeadlessStore: no pending purchase of " + id + " to confirm");
        return;
    }
    Finish(open);
}

void HeadlessStore::ConfirmPendingPurchase(const Product& product) {
    for (std::size_t i = 0; i < purchases_.size(); ++i) {
        if (purchases_[i].state == PurchaseState::Returned && purchases_[i].id == product.definition.id &&
            purchases_[i].order == product.transactionID) {
            Finish(i);
            return;
        }
    }
    engine::Debug::LogWarning("HeadlessStore: no pending purchase of " + product.definition.id +
                              " with that order to confirm");
}

std::vector<std::string> HeadlessStore::pendingPurchases() const {
    std::vector<std::string> ids;
    for (const auto& purchase : purchases_)
        if (purchase.state == PurchaseState::Returned) ids.push_back(purchase.id);
    return ids;
}

void HeadlessStore::Post(std::function<void()> call) { queue_.push_back(std::move(call)); }

void HeadlessStore::Deliver() {
    // Most frames have nothing to deliver (and a deque allocates as it is made).
    if (queue_.empty()) return;
    std::deque<std::function<void()>> batch;
    // Swapping first means calls posted during delivery land in the emptied queue_ and wait for
    // the next Deliver, and the loop's iterators stay valid.
    batch.swap(queue_);
    for (auto& call : batch) call();
}

}  // namespace store

#include "platform/store/HeadlessStore.h"

#include <cstdio>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/core/Log.h"
#include "platform/engine/time/FrameServices.h"

namespace store {

HeadlessStore::HeadlessStore() {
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
    initializeWaiting_ = false;
    Post([this] { FinishInitialize(); });
}

void HeadlessStore::FinishInitialize() {
    if (!listener_) return;
    if (initializeFailure_) {
        listener_->OnInitializeFailed(*initializeFailure_);
        return;
    }
    products_.clear();
    bool any = false;
    for (const auto& definition : requested_) {
        Product product;
        product.definition = definition;
        const auto found = catalogue_.find(definition.storeSpecificId);
        if (found != catalogue_.end()) {
            product.metadata = found->second;
            product.availableToPurchase = true;
            any = true;
        }
        products_.push_back(std::move(product));
    }
    if (!any) {
        products_.clear();
        listener_->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
        return;
    }
    initialized_ = true;
    listener_->OnInitialized(*this);
    for (const auto& id : unfinished_) {
        if (Find(id) == nullptr || purchases_.contains(id)) continue;
        purchases_[id] = PurchaseState::Ordered;
        Return(id);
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

void HeadlessStore::InitiatePurchase(const std::string& id) {
    Post([this, id] {
        if (!listener_) return;
        Product* product = Find(id);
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
        if (purchases_.contains(id)) {
            listener_->OnPurchaseFailed(*product, PurchaseFailureReason::ExistingPurchasePending);
            return;
        }
        purchases_[id] = PurchaseState::Ordered;
        const auto found = purchaseOutcomes_.find(id);
        Apply(id, found != purchaseOutcomes_.end() ? found->second : defaultOutcome_);
    });
}

void HeadlessStore::ResolveDeferredPurchase(const std::string& id, Outcome outcome) {
    const auto found = purchases_.find(id);
    if (found == purchases_.end() || found->second != PurchaseState::Deferred) return;
    found->second = PurchaseState::Ordered;
    Post([this, id, outcome] { Apply(id, outcome); });
}

void HeadlessStore::Apply(const std::string& id, Outcome outcome) {
    Product* product = Find(id);
    if (product == nullptr) {
        purchases_.erase(id);
        return;
    }
    switch (outcome.kind) {
    case Outcome::Kind::Defer: purchases_[id] = PurchaseState::Deferred; return;
    case Outcome::Kind::Fail:
        purchases_.erase(id);
        listener_->OnPurchaseFailed(*product, outcome.reason);
        return;
    case Outcome::Kind::Succeed: Return(id); return;
    }
}

void HeadlessStore::Return(const std::string& id) {
    Product* product = Find(id);
    if (product == nullptr || !listener_) return;
    ++orderNumber_;
    char order[32];
    std::snprintf(order, sizeof order, "GPA.0000-%04d", orderNumber_);
    const nlohmann::json data = {{"orderId", order},
                                 {"productId", product->definition.storeSpecificId},
                                 {"purchaseTime", orderNumber_},
                                 {"purchaseState", 0},
                                 {"purchaseToken", std::string("token-") + std::to_string(orderNumber_)}};
    const nlohmann::json payload = {{"json", data.dump()}, {"signature", signature}};
    const nlohmann::json receipt = {{"Store", receiptStore}, {"TransactionID", order}, {"Payload", payload.dump()}};
    product->transactionID = order;
    product->receipt = receipt.dump();
    purchases_[id] = PurchaseState::Returned;
    const Product returned = *product;
    if (listener_->ProcessPurchase(returned) == PurchaseProcessingResult::Complete) ConfirmPendingPurchase(id);
}

void HeadlessStore::ConfirmPendingPurchase(const std::string& id) {
    const auto found = purchases_.find(id);
    if (found == purchases_.end() || found->second != PurchaseState::Returned) {
        engine::Debug::LogWarning("HeadlessStore: no pending purchase of " + id + " to confirm");
        return;
    }
    purchases_.erase(found);
    finished_.push_back(id);
    if (Product* product = Find(id)) {
        product->transactionID.clear();
        product->receipt.reset();
    }
}

std::vector<std::string> HeadlessStore::pendingPurchases() const {
    std::vector<std::string> ids;
    for (const auto& [id, state] : purchases_)
        if (state == PurchaseState::Returned) ids.push_back(id);
    return ids;
}

void HeadlessStore::Post(std::function<void()> call) { queue_.push_back(std::move(call)); }

void HeadlessStore::Deliver() {
    std::deque<std::function<void()>> batch;
    batch.swap(queue_);
    for (auto& call : batch) call();
}

}  // namespace store

/*
 * Gives access to the current store and turns the two failure reasons into text. Current and
 * Install both go through engine::Installed with the same type pair, Store and HeadlessStore, so
 * they work on the same installed implementation.
 */
#include "platform/store/Store.h"

#include <utility>

#include "platform/engine/core/Installed.h"
#include "platform/store/HeadlessStore.h"

namespace store {

Store& Store::Current() { return engine::Installed<Store, HeadlessStore>::Current(); }

void Store::Install(std::shared_ptr<Store> store) {
    engine::Installed<Store, HeadlessStore>::Install(std::move(store));
}

const char* ToString(InitializationFailureReason reason) {
    switch (reason) {
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    // Leaves the switch for the return below, which also covers a value outside the enum.
    case InitializationFailureReason::PurchasingUnavailable: break;
    }
    return "PurchasingUnavailable";
}

const char* ToString(PurchaseFailureReason reason) {
    // With no default label, compilers that check enum switches can report a newly added reason
    // that has no case here.
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: break;
    }
    return "Unknown";
}

}  // namespace store

#pragma once
// The records of the platform's in-app purchase service: products as the app defines them and as the store
// returns them, and the reasons a set-up or a purchase fails.

#include <optional>
#include <string>

namespace store {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

// A product the app sells: its own id and the id the platform store knows it by.
struct ProductDefinition {
    std::string id;
    std::string storeSpecificId;
    ProductType type = ProductType::Consumable;
};

// What the platform store tells about a product, in the player's currency.
struct ProductMetadata {
    std::string localizedPriceString;
    std::string localizedTitle;
    std::string localizedDescription;
    std::string isoCurrencyCode;
    double localizedPrice = 0;
};

struct Product {
    ProductDefinition definition;
    ProductMetadata metadata;
    bool availableToPurchase = false;
    // Set while the product has a purchase that is returned or pending.
    std::string transactionID;
    std::optional<std::string> receipt;

    bool hasReceipt() const { return receipt.has_value(); }
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};

// The app's answer to a returned purchase: done with it, or keep it pending until the app confirms it.
enum class PurchaseProcessingResult { Complete, Pending };

const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);

}  // namespace store

#pragma once
// The initialised store: the products it knows and the purchase operations.

#include <string>
#include <vector>

#include "platform/store/StoreTypes.h"

namespace store {

class StoreController {
public:
    virtual ~StoreController() = default;

    virtual const std::vector<Product>& products() const = 0;
    // The product with the app's id; null when none.
    virtual const Product* WithID(const std::string& id) const = 0;
    // Starts buying the product with the app's id; the outcome reaches the listener. The purchase is bound to
    // the account `obfuscatedAccountId` names (the billing flow's obfuscated account id), which its purchase data
    // then carries under that key, signed with the rest; an empty one binds it to none.
    virtual void InitiatePurchase(const std::string& id, const std::string& obfuscatedAccountId = {}) = 0;
    // Ends a purchase that the listener kept pending: the oldest open one of the product with the app's id, or
    // exactly the one whose order the product's transaction id names.
    virtual void ConfirmPendingPurchase(const std::string& id) = 0;
    virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

}  // namespace store

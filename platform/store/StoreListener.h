#pragma once
// What the app hears from the platform store, always on the main thread during a frame.

#include "platform/store/StoreController.h"
#include "platform/store/StoreTypes.h"

namespace store {

class StoreListener {
public:
    virtual ~StoreListener() = default;

    virtual void OnInitialized(StoreController& controller) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    // A purchase the store returns: one just made, or one left unfinished by an earlier run.
    virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
    // A purchase waits for the player's payment outside the app; it is returned or fails later.
    virtual void OnDeferredPurchase(const Product& /*product*/) {}
};

}  // namespace store

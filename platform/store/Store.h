#pragma once
// The platform's in-app purchase service. Initialize asks the store for the app's products; the listener hears
// the outcome and, once initialised, every purchase. The program and the tests install the implementation at
// start (Install); until then a HeadlessStore with its defaults answers.

#include <memory>
#include <vector>

#include "platform/store/StoreListener.h"
#include "platform/store/StoreTypes.h"

namespace store {

class Store {
public:
    virtual ~Store() = default;

    virtual void Initialize(std::shared_ptr<StoreListener> listener, std::vector<ProductDefinition> products) = 0;

    static Store& Current();
    // Replaces the current implementation; null restores a fresh HeadlessStore.
    static void Install(std::shared_ptr<Store> store);
};

}  // namespace store

#pragma once
// What the purchase module is started with: the three catalogues of the application root (the store's items,
// the extra items and the special offers, whose empty slots are null).

#include <memory>
#include <optional>
#include <vector>

#include "app/runtime/MarketProduct.h"

class IAPSettings {
public:
    // Asks the store's Amazon configuration for its sandbox product list; the store stand-in has none to ask.
    bool SandboxEnabled = false;
    std::optional<std::vector<std::shared_ptr<MarketProduct>>> Products;
    std::optional<std::vector<std::shared_ptr<MarketProduct>>> Products_Ex;
    std::optional<std::vector<std::shared_ptr<MarketProduct>>> Products_Special;
};

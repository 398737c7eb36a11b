#pragma once
// One product the store pages can sell: the server's item as the purchase module knows it. A new product is
// empty: zero numbers, no texts, a consumable. Coins shown and credited: Amount x (Promotion + 1).

#include <cstdint>
#include <optional>
#include <string>

#include "platform/store/StoreTypes.h"

class MarketProduct {
public:
    std::int32_t Index = 0;
    std::int32_t Id = 0;
    std::optional<std::string> IosStoreProductId;
    std::optional<std::string> MacStoreProductId;
    std::optional<std::string> SamsungProductId;
    std::optional<std::string> HuaWeiProductId;
    std::optional<std::string> AmazonProductId;
    std::optional<std::string> GooglePlayProductId;
    std::optional<std::string> WindowsStoreProductId;
    std::optional<std::string> WebGLProductId;
    store::ProductType Type = store::ProductType::Consumable;
    std::optional<std::string> Description;
    double Amount = 0;
    double Promotion = 0;
    bool HasSpinPromotion = false;
    double Price = 0;
    double Discount = 0;
    std::int32_t TagType = 0;

    // The price as en-US currency text: a dollar sign, grouped digits and two decimals ("$1,234.50").
    std::string GetFormattedPriceString() const;
};

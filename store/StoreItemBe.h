#pragma once
// One row of the coin store: a catalogue product with its coin picture, its coins (Amount x (Promotion + 1)),
// its corner tag, its price and its buy button. The price is the one the platform store quotes for the product
// in the player's currency; a product the store quotes no price for reads "$" and its catalogue price with
// grouped digits and two decimals. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "app/runtime/MarketProduct.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

class StoreItemBe : public engine::Component {
public:
    static constexpr const char* EntranceHome = "Home";
    static constexpr const char* EntranceRestore = "Restore";
    // The entrance word of the orders the rows start.
    static inline std::string Entrance = EntranceHome;
    // The row the last purchase was started from; kept until the next buy, also after the store closes.
    static inline engine::Ref<StoreItemBe> StoreItemBe_N;

    // Where the coin picture sits in the row; the largest picture stands 16 units higher.
    static constexpr float CoinImaX = -375.0f;
    static constexpr float CoinImaTopY = 16.0f;
    static constexpr int TopCoinSprIndex = 5;
    static constexpr float TagFadeDelay = 1.0f;
    static constexpr float TagFadeSeconds = 1.4f;

    std::int32_t Index = 0;
    std::shared_ptr<MarketProduct> CurMarketProduct;
    std::int32_t CoinSprIndex = 0;
    std::shared_ptr<engine::Sprite> CoinSpr;
    engine::Ref<engine::Image> CoinIma;
    engine::Ref<engine::Text> AmountTex;
    std::shared_ptr<engine::Sprite> TagIcon_Hot, TagIcon_BestValue, TagIcon_MostPopular;
    engine::Ref<engine::Image> TagIcon;
    engine::Ref<engine::Text> PriceTex;
    engine::Ref<engine::Button> BuyBtn;

    // The coin picture (0 to 5) for a row selling `totalCoins`.
    static std::int32_t CoinSprIndexOf(double totalCoins);
    // The coins a product shows and credits: Amount x (Promotion + 1).
    static double TotalCoins(const MarketProduct& product);
    // The price text of a product (see the header comment).
    static std::string PriceText(const MarketProduct& product);

    // Takes the row's widgets from its children named "CoinIma", "AmountTex", "TagIcon", "PriceTex" and "BuyBtn"
    // (a row copied from the template finds its own ones this way); a missing child leaves its field.
    void FindWidgets();
    // Fills the row with the product at catalogue position `inIndex` (CoinSprIndex and CoinSpr set first).
    virtual void Intial(std::int32_t inIndex, std::shared_ptr<MarketProduct> inMarketProduct);
    // The buy button.
    virtual void OnBuy();
};

/*
 * Fills a store row from a catalogue product and starts the purchase when its button is clicked.
 * The list calls FindWidgets, sets the coin picture and then calls Intial, which writes the
 * widgets and connects the button to OnBuy. OnBuy leaves the row in the static StoreItemBe_N,
 * where the store scene finds the place its coins fly from. The static helpers work on a product
 * alone and need no row.
 */
#include "store/StoreItemBe.h"

#include "app/text/NumberFormatter.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/Transform.h"
#include "platform/store/StoreTypes.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TweenManager.h"
#include "store/purchase/IAPManager.h"
#include "store/purchase/StoreOrder.h"
#include "store/timelimit/StoreSpecialTimeLimitControllers.h"

namespace {

// The smallest total coins of pictures 1 to 5.
constexpr double kCoinSteps[] = {1500000.0, 3000000.0, 7000000.0, 20000000.0, 60000000.0};

}  // namespace

// Counts the steps that the total reaches, a step itself included: 1,499,999 gives 0, 7,000,000
// gives 3, and 60,000,000 or more gives 5, the highest. A new step would also need another picture
// and a new TopCoinSprIndex.
std::int32_t StoreItemBe::CoinSprIndexOf(double totalCoins) {
    std::int32_t index = 0;
    for (double step : kCoinSteps)
        if (totalCoins >= step) ++index;
    return index;
}

double StoreItemBe::TotalCoins(const MarketProduct& product) { return product.Amount * (product.Promotion + 1.0); }

std::string StoreItemBe::PriceText(const MarketProduct& product) {
    if (const auto* manager = AppUtilities::IAPManager::Instance) {
        // The platform store knows the product by its catalogue number written as text. A missing
        // manager, product or price text falls through to the catalogue price.
        const store::Product* quoted = manager->GetProduct(std::to_string(product.Id));
        if (quoted != nullptr && !quoted->metadata.localizedPriceString.empty())
            return quoted->metadata.localizedPriceString;
    }
    return product.GetFormattedPriceString();
}

namespace {

template <class T>
void TakeChild(engine::Transform* row, const char* name, engine::Ref<T>& field) {
    if (engine::Transform* child = row->Find(name)) {
        // A child that lacks the wanted component also leaves the field as it was.
        if (T* widget = child->gameObject()->GetComponent<T>()) field = widget;
    }
}

}  // namespace

void StoreItemBe::FindWidgets() {
    engine::Transform* row = transform();
    TakeChild(row, "CoinIma", CoinIma);
    TakeChild(row, "AmountTex", AmountTex);
    TakeChild(row, "TagIcon", TagIcon);
    TakeChild(row, "PriceTex", PriceTex);
    TakeChild(row, "BuyBtn", BuyBtn);
}

void StoreItemBe::Intial(std::int32_t inIndex, std::shared_ptr<MarketProduct> inMarketProduct) {
    CurMarketProduct = std::move(inMarketProduct);
    Index = inIndex;
    if (CoinIma != nullptr) {
        auto* rect = CoinIma->gameObject()->GetComponent<engine::RectTransform>();
        if (rect == nullptr) rect = CoinIma->gameObject()->AddComponent<engine::RectTransform>();
        rect->anchoredPosition = {CoinImaX, CoinSprIndex == TopCoinSprIndex ? CoinImaTopY : 0.0f};
        CoinIma->transform()->SetLocalScale(engine::Vector3::one());
        CoinIma->sprite = CoinSpr;
        // The size is taken from the sprite, so the sprite has to be assigned first.
        CoinIma->SetNativeSize();
    }
    // Without a product the row keeps its coin picture, but its texts, tag and button stay
    // untouched.
    if (CurMarketProduct == nullptr) return;
    if (AmountTex != nullptr) {
        // Rounded, not cut: 2,800,000 x 1.4 comes out a hair below 3,920,000.
        AmountTex->text = NumberFormatter::Format(TotalCoins(*CurMarketProduct), "N0");
    }
    if (TagIcon != nullptr) {
        std::shared_ptr<engine::Sprite> tag;
        switch (CurMarketProduct->TagType) {
        case 1: tag = TagIcon_Hot; break;
        case 2: tag = TagIcon_BestValue; break;
        case 3: tag = TagIcon_MostPopular; break;
        default: break;
        }
        // An earlier fade is stopped before the tag is made transparent, or it would go on raising
        // the alpha of a refilled row.
        tween::TweenManager::Kill(TagIcon.get());
        TagIcon->color.a = 0.0f;
        // The tag is hidden for a TagType outside 1 to 3, and also when the matching sprite isn't
        // set.
        TagIcon->gameObject()->SetActive(tag != nullptr);
        if (tag != nullptr) {
            TagIcon->sprite = tag;
            tween::FadeTo(TagIcon.get(), 1.0f, TagFadeSeconds)
                ->SetEase(tween::Ease::OutQuart)
                .SetDelay(TagFadeDelay)
                .SetUpdate(true);
        }
    }
    if (PriceTex != nullptr) PriceTex->text = PriceText(*CurMarketProduct);
    if (BuyBtn != nullptr) {
        // Intial can run again on the same row; without the removal one click would then call
        // OnBuy twice.
        BuyBtn->onClick.RemoveAllListeners();
        BuyBtn->onClick.AddListener([this] { OnBuy(); });
    }
}

void StoreItemBe::OnBuy() {
    if (AppUtilities::IAPManager::IsPurchasing || CurMarketProduct == nullptr) return;
    // Set before the order starts, so that the row is already known whenever the purchase is
    // confirmed. It stays set when Buy returns false.
    StoreItemBe_N = this;
    if (!StoreOrder::Buy(CurMarketProduct, Entrance)) return;
    if (CoinIma != nullptr) {
        StoreSpecialTimeLimitControllers::SourceRectTransform =
            CoinIma->gameObject()->GetComponent<engine::RectTransform>();
    }
}

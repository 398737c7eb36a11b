#pragma once
// What the machine controller's presentation asks of the screens above the slot engine: the top bar's level-up
// display, the rating page, the interstitial advertisement, the guide page's bankrupt bonus and the store pages
// of the refused spin. Installed by the game scene when it wakes (ServiceSlot<ISlotMachineServices>) and
// uninstalled when it is destroyed. Main thread only.
//
// Without an owner: no top bar (the controller ends the level-up step itself), no rating page, no interstitial,
// no store page showing; scenes open through the app root when there is one.

#include <memory>
#include <string>
#include <vector>

#include "protocol/ProtoMessageFwd.h"

class MarketProduct;
class PromoteConfig;

class ISlotMachineServices {
public:
    // One bankrupt offer slot: the promotion entry and its store product.
    struct Offer {
        std::shared_ptr<ProtoMessage::PromoteInfo> Info;
        std::shared_ptr<MarketProduct> Product;
    };
    // The special store page's four bankrupt offer sets (slots _1_1 to _4_3) and their configuration.
    struct BankruptOffers {
        std::vector<Offer> Set1, Set2, Set3, Set4;
        std::shared_ptr<PromoteConfig> Config;
    };

    virtual ~ISlotMachineServices() = default;

    // A top bar shows the level-up and answers "LevelUpEffect" with "LevelUpEffectEnd".
    virtual bool HasTopBar() const { return false; }

    // Opens a scene by name ("Rate", "Guide", "Store", "StoreSpecial").
    virtual void OpenScene(const std::string& sceneName);

    // The rating page (RateControllers.IsShow): set before the page opens, cleared by the page when it closes.
    virtual void SetRatePageShow(bool /*show*/) {}
    virtual bool IsRatePageShow() const { return false; }

    // IronSourceAdManager::InterstitialShow().
    virtual void InterstitialShow() {}

    // The store pages: the coin store and the special-offer store showing (StoreControllers.IsShow,
    // StoreSpecialControllers.IsShow), and the special page's bankrupt offers with their page kind.
    virtual bool IsStoreShow() const { return false; }
    virtual bool IsStoreSpecialShow() const { return storeSpecialShow_; }
    virtual void SetStoreSpecialShow(bool show) { storeSpecialShow_ = show; }
    virtual void SetBankruptOffers(const BankruptOffers& /*offers*/, const std::string& /*storeSpecialType*/) {}
    // Opens the special-offer store on the bankrupt page while its art (`config`) or the purchase catalogue is
    // still on its way: the store shows its background as the wait and chooses the offers (or the coin store)
    // once both are in. True when the store took it; false (the default, without a store) leaves the spin to the
    // coin store.
    virtual bool OpenBankruptOfferPending(const std::shared_ptr<PromoteConfig>& /*config*/) { return false; }

private:
    bool storeSpecialShow_ = false;
};

/*
 * Decides whether a closing store leads on to the special-offer scene, and hands that scene its
 * data through static fields of StoreSpecialControllers. The checks go from the client's list to
 * the configuration, the bundle cache and the product, and the first one that fails returns false.
 * The caller takes false as the sign to use AskCloseShopInterstitial instead.
 */
#include "store/StoreClosing.h"

#include <algorithm>
#include <cctype>

#include "app/config/ConfigSettingModel.h"
#include "app/configrecords/PromoteConfig.h"
#include "app/player/UserModel.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/MainController.h"
#include "app/services/IBundleService.h"
#include "app/services/ServiceSlot.h"
#include "app/text/LowerCase.h"
#include "net/ClientGameSlot.h"
#include "protocol/ProtoMessages.h"
#include "store/offers/StoreSpecialControllers.h"
#include "ui/topbar/TopBar.h"

std::string StoreClosing::BundleName(const std::string& promoteName) { return LowerCase(promoteName); }

bool StoreClosing::OpenWelcomeOffer() {
    ClientGameSlot* client = ClientGameSlot::Instance.get();
    if (client == nullptr) return false;
    const auto offers = client->PromoteInfoGet(std::string(WelcomeOfferScene));
    if (offers.size() != 1 || offers.front() == nullptr) return false;
    const auto config = ConfigSettingModel::PromoteConfigGet(std::string(WelcomeOffer));
    if (config == nullptr) return false;
    // Runs before the cache check, so the player record is asked for the promotion even when this
    // call then returns false.
    if (const auto user = UserModel::Instance()) user->PromoteDataGet(config->PromoteName);
    const std::string name = config->PromoteName.value_or("");
    if (!ServiceSlot<IBundleService>::Get().IsVersionCached("Promote", BundleName(name), config->PromoteVersion))
        return false;
    const auto& offer = offers.front();
    std::shared_ptr<MarketProduct> product;
    if (MainController* root = MainController::Instance; root != nullptr && offer->item != nullptr) {
        product = root->MarketProductGet(offer->item->id);
        if (product == nullptr) product = root->MarketProductGet_Special(offer->item->id);
    }
    // These three are written before the product check, so a call that fails on the product still
    // replaces their values. StoreSpecialType changes only when the scene is really opened.
    StoreSpecialControllers::PromoteInfo_WelcomeOffer = offer;
    StoreSpecialControllers::MarketProduct_WelcomeOffer = product;
    StoreSpecialControllers::PromoteConfig_WelcomeOffer = config;
    if (product == nullptr || MainController::Instance == nullptr) return false;
    StoreSpecialControllers::StoreSpecialType = WelcomeOffer;
    // Comes last, so that all four static fields are in place before the scene change begins.
    MainController::Instance->NavigateTo(ConfigSceneModel::StoreSpecial);
    return true;
}

void StoreClosing::AskCloseShopInterstitial() {
    if (TopBar* bar = TopBar::Instance.get()) bar->ShowInterstitial(CloseShopPlacement, 0, CloseShopWait);
}

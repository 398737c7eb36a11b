/*
 * Passes the machine's requests on to the ad and store services, looking the service up through
 * ServiceSlot on every call and keeping no pointer of its own. Only HasTopBar is answered without
 * a service, from TopBar::Instance.
 */
#include "slots/scene/GamePlayServices.h"

#include "app/services/IInterstitialAds.h"
#include "app/services/ServiceSlot.h"
#include "slots/scene/IStoreScenes.h"
#include "ui/topbar/TopBar.h"

bool GamePlayServices::HasTopBar() const { return TopBar::Instance != nullptr; }

void GamePlayServices::InterstitialShow() { ServiceSlot<IInterstitialAds>::Get().InterstitialShow(); }

bool GamePlayServices::IsStoreShow() const { return ServiceSlot<IStoreScenes>::Get().IsStoreShow(); }

bool GamePlayServices::IsStoreSpecialShow() const { return ServiceSlot<IStoreScenes>::Get().IsStoreSpecialShow(); }

void GamePlayServices::SetStoreSpecialShow(bool show) { ServiceSlot<IStoreScenes>::Get().SetStoreSpecialShow(show); }

void GamePlayServices::SetBankruptOffers(const BankruptOffers& offers, const std::string& storeSpecialType) {
    ServiceSlot<IStoreScenes>::Get().SetBankruptOffers(offers, storeSpecialType);
}

// The store's answer goes back to the machine unchanged; nothing is decided or remembered here.
bool GamePlayServices::OpenBankruptOfferPending(const std::shared_ptr<PromoteConfig>& config) {
    return ServiceSlot<IStoreScenes>::Get().OpenBankruptOfferPending(config);
}

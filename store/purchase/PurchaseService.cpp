/*
 * Holds no state and passes each call on to the purchase manager or the store scenes' statics, so
 * calls can come whether or not a store scene is open. Subscribing has an effect only after
 * initialization has produced a manager.
 */
#include "store/purchase/PurchaseService.h"

#include <stdexcept>

#include "app/log/Debugger.h"
#include "app/services/ServiceSlot.h"
#include "store/offers/StoreSpecialControllers.h"
#include "store/purchase/IAPManager.h"
#include "store/timelimit/StoreSpecialTimeLimitControllers.h"

using AppUtilities::IAPManager;

void PurchaseService::Awake() { ServiceSlot<IPurchaseService>::Install(this); }

void PurchaseService::OnDestroy() { ServiceSlot<IPurchaseService>::Uninstall(this); }

void PurchaseService::IAPInitialize(std::shared_ptr<IAPSettings> settings) {
    try {
        IAPManager::Initialize(std::move(settings));
    } catch (const std::invalid_argument& e) {
        // The exception's text is logged as the name of what is missing. It stops here, so the
        // caller gets no sign of the failure.
        AppUtilities::Debugger::Error("IAPManager Initialize: missing {0}", e.what());
    }
}

void PurchaseService::IAPSubscribe(const IAPNotifications& notifications) {
    const auto& manager = IAPManager::Instance;
    // Without a manager the callbacks are dropped, not queued, so the caller has to subscribe
    // again later.
    if (!manager) return;
    if (notifications.OnPurchasingDisabled) manager->AddOnPurchasingDisabled(notifications.OnPurchasingDisabled);
    if (notifications.OnPurchaseFailed) manager->AddOnPurchaseFailed(notifications.OnPurchaseFailed);
    if (notifications.OnProcessPurchase) manager->AddOnProcessPurchase(notifications.OnProcessPurchase);
}

void PurchaseService::PromoteDateIntial() { StoreSpecialControllers::PromoteDateIntial(); }

void PurchaseService::FestivalSet(const std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>>& offers,
                                  const std::shared_ptr<PromoteConfig>& config) {
    StoreSpecialTimeLimitControllers::FestivalSet(offers, config);
}

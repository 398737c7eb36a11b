#pragma once
// The store and purchase module (IAPManager, MainController's catalogue, the store's offer pages), as the shell's
// store catalogue and the game-server client's offer replies use it. The store's purchase service
// (PurchaseService, over IAPManager) implements it and installs itself (ServiceSlot<IPurchaseService>) when it
// wakes and uninstalls itself when it is destroyed; valid while it lives. Main thread only.
//
// Without a purchase module:
//   IAPInitialize      starts the platform store's set-up with the catalogues' products (their Google Play ids,
//                      each once, empty slots and products without an id left out); the outcome is logged
//   IAPSubscribe       nothing: no module to subscribe to
//   IsIAPIntial        whether the app root (MainController) exists and has built its purchase catalogue
//   PromoteDateIntial, FestivalSet: nothing

#include <functional>
#include <memory>
#include <vector>

#include "platform/store/StoreTypes.h"
#include "protocol/ProtoMessageFwd.h"

class IAPSettings;
class PromoteConfig;

class IPurchaseService {
public:
    // The purchase module's notification lists: purchasing disabled, a purchase failed (product and reason) and
    // a purchase to process. The subscriber owns these callbacks.
    struct IAPNotifications {
        std::function<void()> OnPurchasingDisabled;
        std::function<void(const store::Product&, store::PurchaseFailureReason)> OnPurchaseFailed;
        std::function<void(const store::Product&)> OnProcessPurchase;
    };

    virtual ~IPurchaseService() = default;

    // IAPManager::Initialize with the catalogue's settings.
    virtual void IAPInitialize(std::shared_ptr<IAPSettings> settings);
    virtual void IAPSubscribe(const IAPNotifications& /*notifications*/) {}

    // Whether the app root exists and has built its purchase catalogue.
    virtual bool IsIAPIntial() const;
    // StoreSpecialControllers::PromoteDateIntial.
    virtual void PromoteDateIntial() {}
    // The festival of the time-limited store page (StoreSpecialTimeLimitControllers): its three offers in list
    // order, each of which the store pairs with its catalogue product (MainController::MarketProductGet, else
    // MarketProductGet_Special), and its configuration entry.
    virtual void FestivalSet(const std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>>& /*offers*/,
                             const std::shared_ptr<PromoteConfig>& /*config*/) {}
};

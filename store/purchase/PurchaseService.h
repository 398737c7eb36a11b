#pragma once
// The store's side of the application shell's purchase service: a component of the first scene that installs
// itself (ServiceSlot<IPurchaseService>) when it wakes and uninstalls itself when it is destroyed. The shell's
// catalogue start reaches IAPManager::Initialize and its subscriptions through it, and the game-server client's
// offer replies reach the store scenes' statics (the bankrupt slots, the festival offers). Main thread only.

#include "app/services/IPurchaseService.h"
#include "platform/engine/objects/Component.h"

class PurchaseService : public engine::Component, public IPurchaseService {
public:
    void Awake() override;
    void OnDestroy() override;

    void IAPInitialize(std::shared_ptr<IAPSettings> settings) override;
    void IAPSubscribe(const IAPNotifications& notifications) override;
    void PromoteDateIntial() override;
    void FestivalSet(const std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>>& offers,
                     const std::shared_ptr<PromoteConfig>& config) override;
};

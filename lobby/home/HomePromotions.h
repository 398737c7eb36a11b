#pragma once
// The lobby's promotions: the wheel-sale and first-purchase offers that pop up in the special-offer scene
// "StoreSpecial" and the pre-downloads of their art and of the welcome and bankrupt offers' art (the time-limited
// stores are HomeTimeLimitStores'). The store routine of the after-login chain (HomeLoginChain)
// starts them; they read the configuration's PromoteConfig, the player's PromoteData, the server's promotion list
// and the catalogue, and open the scene through IHomeOfferPages. Main thread only; all waits are real time.
//
// Wheel-sale offer: with the zone reply's daily_bonus_available2, or a "daily_bonus_sale" promotion not yet popped
// up in this run, its art is fetched, the daily bonus collected, the special-offer scene and the lobby free; then
// it opens on the promotion's product (else the player's WheelSaleOfferItemId product), at most once per run unless
// daily_bonus_available2 holds. The offer is pending while it found a promotion or daily_bonus_available2 holds;
// WheelSaleSettled says its routine has ended.
//
// First-purchase offer: PromoteParams "L-N-...": for players of level L and above, at most N + 1 times a run
// (FirstOffer_HomeShowCount), once its art is fetched, the special-offer scene closed, the favourites strip shut
// and the lobby free.
//
// Waiting for art that never comes: a routine that waits for its bundle to be cached gives up after
// GiveUpSeconds and ends, so the chain behind it goes on.

#include <cstdint>
#include <memory>
#include <string>

#include "app/bus/Dispatcher.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/time/Routine.h"
#include "protocol/ProtoMessageFwd.h"

class HomeControllers;
class PromoteConfig;
class PromoteData;

class HomePromotions : public engine::Component {
public:
    // Half a minute: past it a player would no longer connect the pop-up with the lobby's opening.
    static constexpr float GiveUpSeconds = 30.0f;
    static constexpr float CachedSeconds = 0.2f;
    static constexpr float NotCachedSeconds = 0.6f;
    static constexpr float FreeSeconds = 0.2f;
    static constexpr float FirstOfferFavoSeconds = 0.3f;
    static constexpr float FirstOfferBusySeconds = 0.8f;
    static constexpr const char* WheelSaleScene = "daily_bonus_sale";
    static constexpr const char* WelcomeScene = "welcomeoffer_closestore_1";
    static constexpr const char* StoreSpecialScene = "StoreSpecial";

    std::shared_ptr<PromoteConfig> PromoteConfig_WheelSaleOffer, PromoteConfig_FirstOffer;
    std::shared_ptr<PromoteData> PromoteData_WheelSaleOffer, PromoteData_FirstOffer;
    std::shared_ptr<ProtoMessage::PromoteInfo> PromoteInfo_WheelSaleOffer;
    bool WheelSaleSettled = true;

    void Start() override;
    void OnDestroy() override;

    // The wheel-sale offer is pending: a promotion was found, or the zone reply's daily_bonus_available2 holds.
    bool WheelSaleOfferPending() const;
    // Starts the wheel-sale routine in place of a running one.
    void WheelSaleOfferStart();

    engine::Routine Promote_WheelSaleOffer_Intial();
    engine::Routine Promote_FirstOffer_Intial();
    engine::Routine Promote_WelcomeOffer_PreDownload();
    engine::Routine Promote_BankruptOffer_PreDownload();

    using Result = Dispatcher::DispatchEventHandler::Result;
    Result OnSvr_WheelSaleOfferRestore(std::shared_ptr<IEventData> data);

private:
    static HomeControllers* Home();
    // Tests the cache (CachedSeconds when cached, else NotCachedSeconds and again); false after GiveUpSeconds.
    static engine::Routine AwaitCached(std::string name, std::int32_t version, bool* cached);
    engine::Routine WheelSaleOfferRun();

    engine::Coroutine wheelSale_;
};

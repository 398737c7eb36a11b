#pragma once
// The lobby's pop-up chain after login. HomeControllers starts it on "LoginLoadingComplete" (Begin) and stops it
// on "LoginLoading"; once the loading scene is gone it starts, in this order and in one frame: the social-login
// bonus, the store data and offers, the time-limited store, the video bonus button, the bankrupt bonus and the
// new-machine and new-app notices (HomeEventNotices). The daily bonus wheel and the hourly bonus are the bonuses'
// (BonusLobby) and the bottom bar's. Each routine waits for its own data and for the lobby to be free, so that the
// pop-ups appear one at a time; a lobby panel raises the lobby's FrontCount in the step that opens it.
//
// Gift code ("Svr_BonusFreeCoinsCodeReceiver", from a deep link): redeemed ("freeCoins") only once logged in and
// the daily bonus is no longer offered; the reward panel shows the coins ("N0" + " COINS GIFT"), the error panel
// "You've already collected \nthis gift." or "This gift has expired.". A second code while one is being redeemed,
// or while a gift panel shows, is ignored.
//
// Store data and offers: "items" and "promoteInfo" once a lobby while the catalogue is not built; once built, the
// wheel-sale offer, then (when it is settled: shown, declined, ended, or its art never came) the first-purchase
// offer, the welcome-offer and bankrupt-offer pre-downloads, 1 s apart (HomePromotions).
//
// Bankrupt bonus: with coins below the configuration's Bankrupt MinChip and claims left, "claimBankruptBonus" once
// the lobby is free; the answer ("Svr_BonusBankruptCollect") opens the guide scene on "Bankrupt".
//
// A social-login bonus the server could not store (its refusal kept in the bonus record) is said instead, once the
// lobby is free: the refusal's line shows for RefusalNote::ShowSeconds.
//
// Coin flights: collecting the social-login bonus or a gift code flies its panel's coins
// (FacebookConnectedCoinRect, FreeCoinsRewardCoinRect) to the top bar's coin icon with the panel's burst, and the
// coins are credited ("Svr_ChipsUpdate") 1.4 s later.
//
// Panels, back key and connection loss: the social-login and gift panels take the back key as their button; a lost
// connection hides them. Main thread only; all waits are real time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/time/Routine.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine
class HomeControllers;
class HomeEventNotices;
class ParticlesCoinCollect;
class HomePromotions;
class HomeTimeLimitStores;

class HomeLoginChain : public engine::Component {
public:
    static constexpr float LoadingSeconds = 0.2f;
    static constexpr float TileBuildSeconds = 0.1f;
    static constexpr float FacebookBusySeconds = 0.4f;
    // Where the lobby says that the server could not credit the social-login bonus (RefusalNote).
    static constexpr const char* ShownRefusal = "HomeLoginChain/RefusalNote";
    static constexpr float CollectFlightSeconds = 1.4f;
    static constexpr float CollectAfterSeconds = 1.0f;
    static constexpr float GiftStepSeconds = 0.2f;
    static constexpr float GiftErrorSeconds = 0.4f;
    static constexpr float CatalogueSeconds = 0.2f;
    static constexpr float StoreStepSeconds = 1.0f;
    static constexpr float TimeLimitSeconds = 0.2f;
    static constexpr float TimeLimitStateSeconds = 1.0f;
    static constexpr float VideoButtonSeconds = 2.0f;
    static constexpr float BankruptBusySeconds = 0.8f;
    static constexpr int CoinFlightFlyers = 12;
    static constexpr const char* GiftAlreadyCollected = "You've already collected \nthis gift.";
    static constexpr const char* GiftExpired = "This gift has expired.";
    static constexpr const char* CoinsGiftSuffix = " COINS GIFT";

    // ---- panels (laid out by the lobby scene)
    engine::Ref<engine::GameObject> FacebookBonusRect;
    engine::Ref<engine::RectTransform> FacebookBonusBgRect;
    engine::Ref<engine::Text> FacebookBonusAmountTex;
    engine::Ref<engine::GameObject> FacebookConnectedCoinRect;
    engine::Ref<ParticlesCoinCollect> CoinCollectEffect_Facebook;
    engine::Ref<engine::GameObject> FreeCoinsRewardRect;
    engine::Ref<engine::RectTransform> FreeCoinsRewardBgRect;
    engine::Ref<engine::Text> FreeCoinsRewardBonusAmountTex;
    engine::Ref<engine::GameObject> FreeCoinsRewardCoinRect;
    engine::Ref<ParticlesCoinCollect> CoinCollectEffect_FreeCoins;
    engine::Ref<engine::GameObject> FreeCoinsRewardErrorRect;
    engine::Ref<engine::RectTransform> FreeCoinsRewardBgErrorRect;
    engine::Ref<engine::Text> FreeCoinsRewardErrorTex;

    // ---- state
    bool OnBonusFreeCoinsing = false;
    bool IsToGetStoreData = false;
    HomePromotions* Promotions = nullptr;
    HomeEventNotices* Notices = nullptr;
    HomeTimeLimitStores* TimeLimitStores = nullptr;

    // Lays the three panels and the two coin bursts out under the lobby's front layer and adds the chain, its
    // promotions, its notices and its time-limited stores to the lobby root.
    static HomeLoginChain* Attach(engine::GameObject& homeRoot, engine::GameObject& front);

    void Start() override;
    void OnDestroy() override;

    // The after-login process (OnLoginEndProcess's routines).
    void Begin();
    // Stops every routine of the chain, its promotions, its notices and its time-limited stores.
    void Stop();
    // A lost connection: the panels close (the lobby zeroes FrontCount).
    void ClosePanels();
    // The back key's turn; true when a panel took it.
    bool BackKey();

    // Coins below the configuration's Bankrupt MinChip, claims left and a bonus to claim (zone reply).
    static bool BankruptClaimable();

    // Buttons.
    void OnBonusFacebookCollectBtn();
    void OnBonusFreeCoinsCollectBtn();
    void OnBonusFreeCoinsErrorOkBtn();

    engine::Routine OnLoginEndProcess();
    engine::Routine OnBonusFacebook();
    engine::Routine OnBonusFacebookCollect();
    engine::Routine OnStoreIntial();
    engine::Routine OnStoreSpecialTimeLimitIntial();
    engine::Routine OnBonusVideoDetect();
    engine::Routine OnBankruptDetectStart();
    engine::Routine OnBonusFreeCoins();
    engine::Routine OnBonusFreeCoinsCollect();
    engine::Routine OnSvr_BonusFreeCoinsError();

    using Result = Dispatcher::DispatchEventHandler::Result;
    Result OnSvr_BonusFreeCoinsCodeReceiver(std::shared_ptr<IEventData> data);
    Result OnSvr_BonusFreeCoinsAlreadyCollected(std::shared_ptr<IEventData> data);
    Result OnSvr_BonusFreeCoinsInvalid(std::shared_ptr<IEventData> data);
    // A gift code the server could not credit (its store refused the coins): the error panel says so.
    Result OnCommandRefused(std::shared_ptr<IEventData> data);
    Result OnBankruptEffect(std::shared_ptr<IEventData> data);

private:
    static HomeControllers* Home();
    static void ShowPanel(engine::GameObject* panel, engine::RectTransform* background);
    void FrontAdd(int change);

    struct Registration {
        const char* event;
        Dispatcher::DispatchEventHandler handler;
    };
    std::vector<Registration> registrations_;
    bool facebookCollecting_ = false;
    bool giftCollecting_ = false;
};

#pragma once
// The wheel-sale page of the special-offer scene: one paid spin of a wheel with fifteen coin prizes (the zone
// reply's daily_bonus2). The page shows only while the game-server client lives and there are exactly 15 prizes.
//
// Showing writes the prizes ("N0"), "for $<price>" on the buy button and "$<price>" on the last-chance tip, the
// largest prize on the tip and the arrow hint, resets the wheel, and pops the wheel in; 0.5 s later the host
// figure slides in. With a paid spin waiting (daily_bonus_available2) the spin starts 0.8 s after that and the
// buy button stays hidden; otherwise the arrow hint fills in and the buy button waits.
//
// Buying follows the store's buy contract (entrance "WheelSaleOffer"). Only the server's confirmation of this
// page's own product grants the spin: a confirmation of any other purchase (a restored one, another page's)
// leaves the wheel as it is. The spin: one frame and 1.6 s of effects, the light chase, then full speed; the
// request "dailyBonusPromote" goes out once the wheel turns and a paid spin is waiting; the wheel turns for at
// least StopStartDelaySet (4 s) and until the answer ("Svr_WheelSaleOfferSpin") is in, then slows down onto the
// answered sector (sector i rests at 24 x i degrees); the lights blink, the end sound plays 0.4 s later, and
// after CollectDelaySet, 0.1 s and 1.2 s the coins fly to the top bar, the spin's coin change is sent 1.6 s later
// and the scene closes 1 s after that. The coin change is sent once, also when the page goes away during the
// flight.
//
// No answer within ReplyTimeoutSet (20 s) of turning: the wheel stops, the page shows SpinFailTex with
// SpinFailText and the close button and the no-thanks action close the scene; the paid spin stays waiting on the
// server and plays the next time the page opens. An answer that arrives while that message shows takes the
// wheel round again onto its sector. A paid spin otherwise keeps the page open: the close button and the
// no-thanks action do nothing while it waits.
//
// The page takes its widgets from its own descendants named as its fields ("WheelRect", "MiddleGo" with the disc
// image, "BonusTexContainer" whose texts are the prizes in sector order, "SpinBtn", "SpinSaleBtn",
// "SpinSalePriceTex", "SpinMaskRect", "CloseBtn", "TipContainerRect", "TipRect", "TipAmountTex", "TipPriceTex",
// "TipBuyBtn", "TipNoThanksBtn", "TipCloseBtn", "ArrowTipRect", "ArrowTipIma", "ArrowTipContainer",
// "ArrowTipAmountTex", "PersonContainerRect", "PersonRect", "SpinBtnEffect", "SpinMaskEffect", "StopEffect",
// "ArrowTipEffect", "Lights" whose images are the lights in ring order, "SpinFailTex",
// "CoinGetEffectStartPlaceHolder", "SpinFastAs"). Every wait and animation runs on unscaled time. Main thread
// only.

#include <memory>
#include <string>
#include <vector>

#include "app/bus/IEventData.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "store/wheel/PrizeWheelDisc.h"
#include "ui/wheel/DeceleratingWheel.h"

class StoreSpecialControllers;

class StoreWheelSaleOffer : public engine::Component {
public:
    // The page while it lives.
    static inline StoreWheelSaleOffer* Instance = nullptr;
    static constexpr const char* Entrance = "WheelSaleOffer";
    static constexpr int Prizes = 15;
    static constexpr const char* SpinFailText =
        "The wheel got no answer from the server. Your spin is kept: open the wheel again to play it.";
    static constexpr float PopInSeconds = 0.4f;
    static constexpr float LightChaseSeconds = 0.067f;
    static constexpr float LightBlinkSeconds = 0.3f;
    static constexpr int LightTrain = 7;

    bool IsOnSvr_StoreBuySucess = false;
    engine::Ref<engine::RectTransform> PersonContainerRect, PersonRect;
    engine::Vector3 PersonIntialPos{-900.0f, 0.0f, 0.0f};
    engine::Vector3 PersonTarPos{-450.0f, 0.0f, 0.0f};
    engine::Ref<engine::RectTransform> TipContainerRect, TipRect;
    engine::Ref<engine::Text> TipAmountTex, TipPriceTex;
    bool IsDataGet = false;
    bool IsDataComplete = false;
    bool IsSpinStart = false;

    // The motion: 15 sectors, at least 4 s at full speed, 20 s at the most without an answer.
    DeceleratingWheel Wheel{{.Sectors = Prizes, .StopStartDelaySet = 4.0f, .ReplyTimeoutSet = 20.0f}};
    float StopStartDelaySet = 4.0f;
    float RotationSpeedSet = -2000.0f;
    float ReplyTimeoutSet = 20.0f;

    engine::Ref<engine::RectTransform> WheelRect;
    // The disc, its prize texts and its sounds.
    PrizeWheelDisc Disc;
    engine::Ref<engine::GameObject> SpinMaskRect;
    engine::Ref<engine::Button> SpinBtn, SpinSaleBtn, CloseBtn, TipBuyBtn, TipNoThanksBtn, TipCloseBtn;
    engine::Ref<engine::Text> SpinSalePriceTex;
    engine::Ref<engine::GameObject> SpinMaskEffect, SpinBtnEffect, StopEffect, ArrowTipEffect;
    engine::Ref<engine::RectTransform> ArrowTipRect, ArrowTipContainer;
    engine::Ref<engine::Image> ArrowTipIma;
    engine::Ref<engine::Text> ArrowTipAmountTex;
    // The message of a spin whose answer never came.
    engine::Ref<engine::Text> SpinFailTex;

    // 0 off, 1 chase, 2 blink.
    int lightType = 0;
    int lightHeader = 0;
    int lightTail = 0;
    bool lightStrongTag = false;
    float LightDelay = 0.0f;
    std::shared_ptr<engine::Sprite> LightOffSpr, LightOnSpr;
    std::vector<engine::Ref<engine::Image>> LightImas;

    float CollectDelaySet = 0.5f;
    float CollectDelay = 0.0f;
    bool IsCollectEffect = false;
    bool IsCollectEffectComplete = false;
    engine::Ref<engine::RectTransform> CoinGetEffectStartPlaceHolder;

    // Declares the page's template fields (once).
    static void DeclareTemplate();
    // Loads the page from its bundle into the scene and shows it; the scene's routine.
    static engine::Routine OpenIn(StoreSpecialControllers& scene);
    // The scene closes: destroys the page (sending a coin change it still holds) and unloads its bundle.
    static void Release();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void OnWheelSaleOfferPage(const std::shared_ptr<IEventData>& eventData);
    void OnSpinBuy();
    void OnTipBuy();
    void OnWheelClose();
    void OnTipNoThanks();
    void OnTipClose();
    void OnSpin();
    void OnWheelSaleOfferPageClose();

    std::shared_ptr<IEventData> OnPurchasingEnd(const std::shared_ptr<IEventData>& eventData);
    std::shared_ptr<IEventData> OnStoreBuySucessSpin(const std::shared_ptr<IEventData>& eventData);
    std::shared_ptr<IEventData> OnWheelSaleOfferSpin(const std::shared_ptr<IEventData>& eventData);

    // A paid spin is waiting on the server (the zone reply's daily_bonus_available2).
    static bool SpinWaiting();

private:
    void FindWidgets();
    void ShowStep();
    void WheelReset();
    void PopIn(engine::RectTransform* rect);
    void LightsUpdate(float dt);
    void SetLight(int index, bool on);
    engine::Routine Entrance_();
    engine::Routine SpinIntro();
    engine::Routine Payout();
    // Sends the spin's coin change if the payout holds it back; once.
    void SendHeldChipsUpdate();
    bool chipsUpdateHeld_ = false;
};

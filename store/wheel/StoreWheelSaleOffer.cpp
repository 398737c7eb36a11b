/*
 * Shows a wheel that spins when the player already has a spin or has just bought one, and that
 * turns before its result is known. ShowStep fills and resets the page, and Entrance_ then either
 * starts a waiting spin or points at the offer. A confirmed purchase also leads to OnSpin.
 * SpinIntro sets the wheel turning, Update then asks the server for the sector, and
 * OnWheelSaleOfferSpin hands the answer to Wheel. When the wheel has stopped, Payout plays the
 * coin effect, sends the held coin update and asks the scene to close.
 */
#include "store/wheel/StoreWheelSaleOffer.h"

#include <algorithm>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/PurchasingEndEventData.h"
#include "app/replies/Svr_StoreBuySucessEventData.h"
#include "app/replies/Svr_WheelSaleOfferSpinEventData.h"
#include "app/services/IBundleService.h"
#include "app/services/ServiceSlot.h"
#include "app/text/NumberFormatter.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "store/StoreClosing.h"
#include "store/StoreEvents.h"
#include "store/offers/StoreSpecialControllers.h"
#include "store/purchase/IAPManager.h"
#include "store/purchase/StoreOrder.h"
#include "store/timelimit/PageWidgets.h"
#include "store/timelimit/PromotePageBundle.h"
#include "store/timelimit/StoreSpecialTimeLimitTexts.h"
#include "ui/audio/AudioManager.h"
#include "ui/topbar/TopBar.h"

using AppUtilities::Debugger;

namespace {

constexpr const char* kPurchasingEnd = StoreEvents::PurchasingEnd;
constexpr const char* kBuySucess = NetEvents::Svr_StoreBuySucess;
constexpr const char* kSpinAnswer = NetEvents::Svr_WheelSaleOfferSpin;

void Show(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// Switches the game object that a component sits on. Widgets that are game objects themselves are
// passed with get(), which selects the overload above.
template <class T>
void Show(const engine::Ref<T>& widget, bool shown) {
    if (widget != nullptr) widget->gameObject()->SetActive(shown);
}

const ProtoMessage::JoinZoneResp* Zone() { return ClientBase::JoinZoneResp_N.get(); }

// The winning sector of the stored answer, if any.
std::optional<int> AnsweredSector() {
    // The sector is returned as received, without a range test; SetResult reports one that is not
    // on the wheel.
    const auto& answer = ClientBase::Svr_WheelSaleOfferSpinEventData_N;
    if (answer == nullptr || answer->DailyBonusResp_N == nullptr) return std::nullopt;
    return answer->DailyBonusResp_N->bonus_index;
}

}  // namespace

// True while the stored join reply says a spin is available. The page uses it to choose between
// spinning and selling, to allow the request in Update, and to refuse buying or closing.
bool StoreWheelSaleOffer::SpinWaiting() { return Zone() != nullptr && Zone()->daily_bonus_available2; }

void StoreWheelSaleOffer::DeclareTemplate() {
    using Page = StoreWheelSaleOffer;
    // Repeated calls find the name and leave the first declaration in place.
    if (engine::TemplateFields::Find("StoreWheelSaleOffer") != nullptr) return;
    engine::TemplateFields::Declare<Page>("StoreWheelSaleOffer", [](auto& f) {
        f.Field("StopStartDelaySet", &Page::StopStartDelaySet)
            .Field("RotationSpeedSet", &Page::RotationSpeedSet)
            .Field("ReplyTimeoutSet", &Page::ReplyTimeoutSet)
            .Field("CollectDelaySet", &Page::CollectDelaySet)
            .Field("LightDelay", &Page::LightDelay)
            .Field("PersonIntialPos", &Page::PersonIntialPos)
            .Field("PersonTarPos", &Page::PersonTarPos);
    });
}

// Loads the page under the scene and shows it. The load gives no object on failure, and an object
// without this component is destroyed rather than left in the scene.
engine::Routine StoreWheelSaleOffer::OpenIn(StoreSpecialControllers& scene) {
    engine::Ref<engine::GameObject> made;
    std::shared_ptr<IBundleLoad> request;
    // The scene's last two children stay above the page.
    const int place = std::max(0, scene.transform()->childCount() - 2);
    co_await scene.StartCoroutine(PromotePageBundle::Load(StoreSpecialControllers::PromoteConfig_WheelSaleOffer,
                                                          scene.transform(), place, &request, &made));
    if (made == nullptr) co_return;
    auto* page = made->GetComponent<StoreWheelSaleOffer>();
    if (page == nullptr) {
        Debugger::Warn("StoreWheelSaleOffer: the bundle has no wheel-sale page");
        engine::Object::Destroy(made.get());
        co_return;
    }
    page->OnWheelSaleOfferPage(nullptr);
}

void StoreWheelSaleOffer::FindWidgets() {
    engine::Transform* page = transform();
    Disc.FindWidgets(page);
    PageWidgets::Take(page, "WheelRect", WheelRect);
    PageWidgets::Take(page, "SpinBtn", SpinBtn);
    PageWidgets::Take(page, "SpinSaleBtn", SpinSaleBtn);
    PageWidgets::Take(page, "SpinSalePriceTex", SpinSalePriceTex);
    PageWidgets::Take(page, "SpinMaskRect", SpinMaskRect);
    PageWidgets::Take(page, "CloseBtn", CloseBtn);
    PageWidgets::Take(page, "TipContainerRect", TipContainerRect);
    PageWidgets::Take(page, "TipRect", TipRect);
    PageWidgets::Take(page, "TipAmountTex", TipAmountTex);
    PageWidgets::Take(page, "TipPriceTex", TipPriceTex);
    PageWidgets::Take(page, "TipBuyBtn", TipBuyBtn);
    PageWidgets::Take(page, "TipNoThanksBtn", TipNoThanksBtn);
    PageWidgets::Take(page, "TipCloseBtn", TipCloseBtn);
    PageWidgets::Take(page, "ArrowTipRect", ArrowTipRect);
    PageWidgets::Take(page, "ArrowTipIma", ArrowTipIma);
    PageWidgets::Take(page, "ArrowTipContainer", ArrowTipContainer);
    PageWidgets::Take(page, "ArrowTipAmountTex", ArrowTipAmountTex);
    PageWidgets::Take(page, "PersonContainerRect", PersonContainerRect);
    PageWidgets::Take(page, "PersonRect", PersonRect);
    PageWidgets::Take(page, "SpinBtnEffect", SpinBtnEffect);
    PageWidgets::Take(page, "SpinMaskEffect", SpinMaskEffect);
    PageWidgets::Take(page, "StopEffect", StopEffect);
    PageWidgets::Take(page, "ArrowTipEffect", ArrowTipEffect);
    PageWidgets::Take(page, "SpinFailTex", SpinFailTex);
    PageWidgets::Take(page, "CoinGetEffectStartPlaceHolder", CoinGetEffectStartPlaceHolder);
    engine::Ref<engine::GameObject> lights;
    PageWidgets::Take(page, "Lights", lights);
    PageWidgets::TakeChildren(lights.get(), LightImas);
    // The placeholders are used only when no picture was set before, so sprites that the page
    // brings with it are kept.
    if (LightOffSpr == nullptr) LightOffSpr = engine::Sprite::Placeholder("LightOff", 24.0f, 24.0f);
    if (LightOnSpr == nullptr) LightOnSpr = engine::Sprite::Placeholder("LightOn", 24.0f, 24.0f);
}

// Takes the page down in a fixed order: the held coin update goes out first, while the page still
// exists, then the object is switched off and destroyed, and only then is its bundle unloaded.
// Without a page it does nothing, so the bundle is left alone too.
void StoreWheelSaleOffer::Release() {
    StoreWheelSaleOffer* page = Instance;
    if (page == nullptr) return;
    Instance = nullptr;
    page->SendHeldChipsUpdate();
    page->gameObject()->SetActive(false);
    engine::Object::Destroy(page->gameObject());
    if (const auto& config = StoreSpecialControllers::PromoteConfig_WheelSaleOffer) {
        const std::string bundle = StoreClosing::BundleName(config->PromoteName.value_or(""));
        ServiceSlot<IBundleService>::Get().UnloadAssetBundle(bundle, true);
        Debugger::Warn("UnloadAssetBundle {0}", bundle);
    }
}

void StoreWheelSaleOffer::Awake() {
    Instance = this;
    FindWidgets();
    auto bind = [](engine::Button* button, auto action) {
        if (button == nullptr) return;
        // Listeners left from before are dropped, so one click runs one action.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(action);
    };
    bind(SpinSaleBtn.get(), [this] { OnSpinBuy(); });
    bind(TipBuyBtn.get(), [this] { OnTipBuy(); });
    bind(CloseBtn.get(), [this] { OnWheelClose(); });
    bind(TipNoThanksBtn.get(), [this] { OnTipNoThanks(); });
    bind(TipCloseBtn.get(), [this] { OnTipClose(); });
    // The handlers hold a plain pointer to this page, so each registration here needs its match in
    // OnDestroy, built from the same event, object and method. A handler added to one list must be
    // added to the other.
    Dispatcher::Register(kPurchasingEnd, Dispatcher::DispatchEventHandler(this, &StoreWheelSaleOffer::OnPurchasingEnd));
    Dispatcher::Register(kBuySucess,
                         Dispatcher::DispatchEventHandler(this, &StoreWheelSaleOffer::OnStoreBuySucessSpin));
    Dispatcher::Register(kSpinAnswer,
                         Dispatcher::DispatchEventHandler(this, &StoreWheelSaleOffer::OnWheelSaleOfferSpin));
}

void StoreWheelSaleOffer::OnDestroy() {
    Dispatcher::Unregister(kPurchasingEnd,
                           Dispatcher::DispatchEventHandler(this, &StoreWheelSaleOffer::OnPurchasingEnd));
    Dispatcher::Unregister(kBuySucess,
                           Dispatcher::DispatchEventHandler(this, &StoreWheelSaleOffer::OnStoreBuySucessSpin));
    Dispatcher::Unregister(kSpinAnswer,
                           Dispatcher::DispatchEventHandler(this, &StoreWheelSaleOffer::OnWheelSaleOfferSpin));
    // This covers a page that is destroyed while Payout waits to send the update. After Release
    // has sent it, the cleared flag makes this call do nothing.
    SendHeldChipsUpdate();
    if (Instance == this) Instance = nullptr;
}

void StoreWheelSaleOffer::OnWheelSaleOfferPage(const std::shared_ptr<IEventData>&) {
    const ProtoMessage::JoinZoneResp* zone = Zone();
    // ShowStep reads the join reply without testing it again, so this check must come before it. A
    // prize list of any other length leaves the page as it was.
    if (ClientGameSlot::Instance == nullptr || zone == nullptr || zone->daily_bonus2.size() != Prizes) {
        Debugger::Warn("StoreWheelSaleOffer: no wheel to show ({0} prizes)",
                       zone != nullptr ? zone->daily_bonus2.size() : 0);
        return;
    }
    gameObject()->SetActive(true);
    ShowStep();
}

void StoreWheelSaleOffer::WheelReset() {
    // The page's fields are copied on each reset, so values from the template are in the wheel
    // before SpinSintial prepares it.
    Wheel.RotationSpeedSet = RotationSpeedSet;
    Wheel.StopStartDelaySet = StopStartDelaySet;
    Wheel.ReplyTimeoutSet = ReplyTimeoutSet;
    Wheel.SpinSintial();
    Disc.Rest();
}

void StoreWheelSaleOffer::ShowStep() {
    const auto& prizes = Zone()->daily_bonus2;
    // The highest prize is what both the arrow tip and the buying tip advertise. Starting from 0
    // gives a defined text even if no prize is above it.
    std::int32_t largest = 0;
    for (std::size_t i = 0; i < prizes.size(); ++i) {
        if (i < Disc.BonusTexList.size() && Disc.BonusTexList[i] != nullptr)
            Disc.BonusTexList[i]->text = NumberFormatter::Format(prizes[i], "N0");
        largest = std::max(largest, prizes[i]);
    }
    if (const auto& product = StoreSpecialControllers::MarketProduct_WheelSaleOffer) {
        if (SpinSalePriceTex != nullptr)
            SpinSalePriceTex->text = "for " + StoreSpecialTimeLimitTexts::PriceText(product->Price);
        if (TipPriceTex != nullptr) TipPriceTex->text = StoreSpecialTimeLimitTexts::PriceText(product->Price);
    }
    const std::string top = NumberFormatter::Format(largest, "N0");
    if (ArrowTipAmountTex != nullptr) ArrowTipAmountTex->text = top;
    if (TipAmountTex != nullptr) TipAmountTex->text = top;

    // These flags allow one spin and one request for each showing, so they are cleared together
    // with the wheel and the collect state before Entrance_ can start a spin.
    IsDataGet = false;
    IsDataComplete = false;
    IsSpinStart = false;
    WheelReset();
    lightType = 0;
    for (std::size_t i = 0; i < LightImas.size(); ++i) SetLight(static_cast<int>(i), false);
    if (SpinBtn != nullptr) SpinBtn->interactable = true;
    if (SpinSaleBtn != nullptr) SpinSaleBtn->interactable = true;
    Show(SpinBtnEffect.get(), false);
    Show(StopEffect.get(), false);
    IsCollectEffect = false;
    IsCollectEffectComplete = false;
    CollectDelay = CollectDelaySet;

    // Exactly one of the two buttons is asked to show: the spin button when a spin is waiting, the
    // sale button otherwise.
    const bool waiting = SpinWaiting();
    Show(SpinBtn, waiting);
    Show(SpinSaleBtn, !waiting);
    Show(SpinMaskRect.get(), true);
    Show(ArrowTipRect, false);
    Show(ArrowTipContainer, false);
    Show(SpinMaskEffect.get(), false);
    Show(ArrowTipEffect.get(), false);
    Show(SpinFailTex, false);
    if (PersonRect != nullptr) {
        PersonRect->gameObject()->SetActive(false);
        // The person is put back at the start position while hidden, so that Entrance_ can slide
        // it in from there.
        PersonRect->anchoredPosition.x = PersonIntialPos.x;
    }
    Show(TipContainerRect, false);
    PopIn(WheelRect.get());
    StartCoroutine(Entrance_());
}

void StoreWheelSaleOffer::PopIn(engine::RectTransform* rect) {
    if (rect == nullptr) return;
    rect->gameObject()->SetActive(true);
    engine::Transform* transform = rect->transform();
    // An earlier pop may still be running, for instance when the tip is opened twice quickly, and
    // would fight over the scale.
    tween::TweenManager::Kill(transform);
    transform->SetLocalScale(engine::Vector3::one() * 0.00001f);
    tween::ScaleTo(transform, 1.0f, PopInSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
}

engine::Routine StoreWheelSaleOffer::Entrance_() {
    co_await engine::WaitForSecondsRealtime(0.5f);
    Show(PersonContainerRect, true);
    if (PersonRect != nullptr) {
        PersonRect->gameObject()->SetActive(true);
        PersonRect->anchoredPosition.x = PersonIntialPos.x;
        tween::AnchorPosXTo(PersonRect.get(), PersonTarPos.x, 0.4f)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    // Read after the first wait, so a purchase confirmed during that half second is seen here.
    // OnSpin ignores the second call if the confirmation has already started the spin.
    if (SpinWaiting()) {
        co_await engine::WaitForSecondsRealtime(0.8f);
        OnSpin();
        co_return;
    }
    // Without a spin the arrow appears 0.7 s after the start and fills for one second, and its
    // amount follows at 1.7 s.
    co_await engine::WaitForSecondsRealtime(0.2f);
    Show(ArrowTipRect, true);
    if (ArrowTipIma != nullptr) {
        ArrowTipIma->SetFillAmount(0.0f);
        tween::FillAmountTo(ArrowTipIma.get(), 1.0f, 1.0f)->SetUpdate(true);
    }
    Show(ArrowTipEffect.get(), true);
    co_await engine::WaitForSecondsRealtime(1.0f);
    Show(ArrowTipContainer, true);
    co_await engine::WaitForSecondsRealtime(1.5f);
}

void StoreWheelSaleOffer::OnSpinBuy() {
    using AppUtilities::IAPManager;
    const auto& product = StoreSpecialControllers::MarketProduct_WheelSaleOffer;
    // Buying is refused while a purchase runs, after one has succeeded, while a spin is waiting,
    // and when there is no product to order. The success flag covers the time between the end of
    // the purchase and the server's confirmation.
    if (IAPManager::IsPurchasing || IsOnSvr_StoreBuySucess || SpinWaiting() || product == nullptr) return;
    StoreOrder::Buy(product, Entrance);
}

void StoreWheelSaleOffer::OnTipBuy() { OnSpinBuy(); }

std::shared_ptr<IEventData> StoreWheelSaleOffer::OnPurchasingEnd(const std::shared_ptr<IEventData>& eventData) {
    const auto end = std::dynamic_pointer_cast<PurchasingEndEventData>(eventData);
    // A failed or cancelled purchase leaves the flag as it is, so the player can try again.
    if (end != nullptr && end->IsSucess) IsOnSvr_StoreBuySucess = true;
    return nullptr;
}

// The confirmation event can belong to any store purchase, so its item id is compared with this
// page's product. For a match, the page changes from selling to spinning and starts the spin at
// once.
std::shared_ptr<IEventData> StoreWheelSaleOffer::OnStoreBuySucessSpin(const std::shared_ptr<IEventData>& eventData) {
    const auto bought = std::dynamic_pointer_cast<Svr_StoreBuySucessEventData>(eventData);
    const auto& product = StoreSpecialControllers::MarketProduct_WheelSaleOffer;
    // Only this page's own product pays for the spin.
    if (bought == nullptr || bought->OrderResp_N == nullptr || product == nullptr ||
        bought->OrderResp_N->item_id != product->Id) {
        Debugger::Warn("StoreWheelSaleOffer: a confirmed purchase of item {0} is not the wheel's",
                       bought != nullptr && bought->OrderResp_N != nullptr ? bought->OrderResp_N->item_id : 0);
        return nullptr;
    }
    Show(TipContainerRect, false);
    // The stored reply is updated here so that SpinWaiting turns true. Update sends the spin
    // request only while it is true, and the close button is refused from now on.
    if (ClientBase::JoinZoneResp_N != nullptr) ClientBase::JoinZoneResp_N->daily_bonus_available2 = true;
    Show(SpinBtn, true);
    Show(SpinSaleBtn, false);
    Show(SpinMaskRect.get(), true);
    // The arrow may still be filling, so its tween is ended before it is hidden.
    if (ArrowTipIma != nullptr) tween::TweenManager::Kill(ArrowTipIma.get());
    Show(ArrowTipContainer, false);
    Show(ArrowTipRect, false);
    OnSpin();
    return nullptr;
}

void StoreWheelSaleOffer::OnSpin() {
    // Entrance_ and the purchase confirmation can both arrive here; the flag lets only the first
    // start the intro. ShowStep clears it.
    if (IsSpinStart) return;
    IsSpinStart = true;
    StartCoroutine(SpinIntro());
}

engine::Routine StoreWheelSaleOffer::SpinIntro() {
    co_await engine::NextFrame();
    Show(SpinBtnEffect.get(), true);
    Show(SpinMaskRect.get(), false);
    Show(SpinMaskEffect.get(), true);
    co_await engine::WaitForSecondsRealtime(1.6f);
    Show(SpinBtnEffect.get(), false);
    Show(SpinMaskEffect.get(), false);
    lightType = 1;
    co_await engine::NextFrame();
    // The wheel starts only after the 1.6 s button effect. Update waits for Wheel.IsSpin before it
    // asks the server, so the request is not sent during the intro.
    Wheel.OnSpin();
    Disc.SpinFast();
}

std::shared_ptr<IEventData> StoreWheelSaleOffer::OnWheelSaleOfferSpin(const std::shared_ptr<IEventData>&) {
    // Set even when the answer has no sector, so no further request is sent. The sector itself is
    // read from the stored answer, not from the event's argument.
    IsDataComplete = true;
    const std::optional<int> sector = AnsweredSector();
    if (!sector) return nullptr;
    if (Wheel.IsTimedOut) {
        // The answer came after all: round again onto it.
        Show(SpinFailTex, false);
        // The result is set after this restart, not before it, because the reset prepares the
        // wheel for a new spin. The collect state needs no reset, since a timed-out spin has not
        // reached Payout.
        WheelReset();
        Wheel.OnSpin();
        Disc.SpinFast();
        lightType = 1;
    }
    if (!Wheel.SetResult(*sector))
        Debugger::Warn("StoreWheelSaleOffer: answered sector {0} is not on the wheel", *sector);
    return nullptr;
}

void StoreWheelSaleOffer::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    // The wheel is already turning at full speed when the request goes out, which hides the wait
    // for the server. IsDataGet is set before the client is looked up, so this is tried once, even
    // if there is no client.
    if (!IsDataComplete && !IsDataGet && SpinWaiting() && Wheel.IsSpin) {
        IsDataGet = true;
        if (ClientGameSlot* client = ClientGameSlot::Instance.get()) client->Bonus_WheelSaleOfferSpin();
    }

    const DeceleratingWheel::Step step = Wheel.SpinUpdate(dt);
    if (step.FinalBand) Disc.FinalBand();
    if (step.Stopped) {
        Show(SpinBtnEffect.get(), true);
        lightType = 2;
        AudioManager::PlayOnShootDelay(Disc.SpinEndAu, 0.4f);
    }
    if (step.TimedOut) {
        Debugger::Warn("StoreWheelSaleOffer: no answer to the spin after {0} s", Wheel.ReplyTimeoutSet);
        Disc.StopFast();
        Disc.Rest();
        // Rest has just turned the disc to angle 0, so the wheel's own angle is drawn again after
        // it; in the other order the disc would jump to 0.
        Disc.Draw(Wheel.Rotation);
        lightType = 0;
        if (SpinFailTex != nullptr) {
            SpinFailTex->text = SpinFailText;
            SpinFailTex->gameObject()->SetActive(true);
        }
    }
    if (Wheel.IsSpin) Disc.Draw(Wheel.Rotation);

    if (Wheel.IsSpinComplete && !IsCollectEffect) {
        CollectDelay -= dt;
        if (CollectDelay <= 0.0f) {
            // Later frames still find the spin complete, and this flag keeps them from starting a
            // second payout.
            IsCollectEffect = true;
            StartCoroutine(Payout());
        }
    }
    LightsUpdate(dt);
}

void StoreWheelSaleOffer::SetLight(int index, bool on) {
    // An index outside the list or an empty entry is skipped, so callers need not test for either.
    if (index < 0 || static_cast<std::size_t>(index) >= LightImas.size() || LightImas[index] == nullptr) return;
    LightImas[index]->sprite = on ? LightOnSpr : LightOffSpr;
}

void StoreWheelSaleOffer::LightsUpdate(float dt) {
    const int count = static_cast<int>(LightImas.size());
    // Type 0 leaves the lights as they are, type 1 runs a chase and any other type blinks them
    // all.
    if (lightType == 0 || count == 0) return;
    LightDelay -= dt;
    if (LightDelay > 0.0f) return;
    if (lightType == 1) {
        // The delay is set anew rather than added to, so a long frame gives one step and not
        // several to catch up.
        LightDelay = LightChaseSeconds;
        SetLight(lightHeader, true);
        // At the start the tail waits at 0 until the head is LightTrain ahead; from then on both
        // move together. If LightTrain were 3, lights 0, 1 and 2 would come on first, and the next
        // step would light 3 and put out 0. A tail other than 0 always moves, because after the
        // head wraps to 0 the difference is negative.
        if (lightTail != 0 || lightHeader - lightTail >= LightTrain) {
            SetLight(lightTail, false);
            lightTail = (lightTail + 1) % count;
        }
        lightHeader = (lightHeader + 1) % count;
    } else {
        LightDelay = LightBlinkSeconds;
        // All lights take the same state, which is turned over on each blink.
        for (int i = 0; i < count; ++i) SetLight(i, !lightStrongTag);
        lightStrongTag = !lightStrongTag;
    }
}

engine::Routine StoreWheelSaleOffer::Payout() {
    co_await engine::WaitForSecondsRealtime(0.1f);
    Show(StopEffect.get(), true);
    co_await engine::WaitForSecondsRealtime(1.2f);
    StoreSpecialControllers* scene = StoreSpecialControllers::Instance;
    if (scene != nullptr) {
        if (ParticlesCoinCollect* effect = scene->CoinCollectEffect_SpecialOffer.get()) {
            // The effect's two ends are moved before it starts: the coins leave from the page's
            // placeholder and go to the coin picture in the top bar. Without either widget the
            // effect keeps that end where it was.
            if (effect->PlaceHolder0 != nullptr && CoinGetEffectStartPlaceHolder != nullptr)
                effect->PlaceHolder0->transform()->SetPosition(CoinGetEffectStartPlaceHolder->transform()->position());
            const TopBar* bar = TopBar::Instance.get();
            if (bar != nullptr && bar->CoinIma != nullptr && effect->PlaceHolder4 != nullptr)
                effect->PlaceHolder4->transform()->SetPosition(bar->CoinIma->transform()->position());
            effect->EffectStart();
        }
    }
    IsCollectEffectComplete = true;
    // From here the update is owed. Whichever comes first sends it: the call below after the
    // delay, or Release or OnDestroy if the page goes away during it.
    chipsUpdateHeld_ = true;
    co_await engine::WaitForSecondsRealtime(StoreSpecialControllers::ChipsUpdateDelay);
    SendHeldChipsUpdate();
    co_await engine::WaitForSecondsRealtime(StoreSpecialControllers::CloseDelay);
    OnWheelSaleOfferPageClose();
}

void StoreWheelSaleOffer::SendHeldChipsUpdate() {
    if (!chipsUpdateHeld_) return;
    // Cleared before the dispatch, so a handler that closes the page cannot make the update go out
    // twice.
    chipsUpdateHeld_ = false;
    const auto& answer = ClientBase::Svr_WheelSaleOfferSpinEventData_N;
    if (answer != nullptr && answer->Svr_ChipsUpdateEventData_N != nullptr)
        Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, answer->Svr_ChipsUpdateEventData_N);
}

void StoreWheelSaleOffer::OnWheelClose() {
    // After a timeout the spin can still be marked as waiting, so this test comes first; otherwise
    // the player could not leave. With a spin waiting, closing is ignored, and without one the tip
    // is shown before the page closes.
    if (Wheel.IsTimedOut) {
        OnWheelSaleOfferPageClose();
        return;
    }
    if (SpinWaiting()) return;
    Show(TipContainerRect, true);
    PopIn(TipRect.get());
}

void StoreWheelSaleOffer::OnTipNoThanks() {
    Show(TipContainerRect, false);
    // If a spin has become available while the tip was open, only the tip closes and the page
    // stays for the spin.
    if (!SpinWaiting() || Wheel.IsTimedOut) OnWheelSaleOfferPageClose();
}

void StoreWheelSaleOffer::OnTipClose() { Show(TipContainerRect, false); }

void StoreWheelSaleOffer::OnWheelSaleOfferPageClose() {
    // The page does not remove itself; it asks the scene to close, and Release does the removal.
    if (StoreSpecialControllers::Instance != nullptr) StoreSpecialControllers::Instance->OnClose();
}

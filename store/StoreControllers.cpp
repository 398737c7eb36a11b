/*
 * Ties the store pop-up to the message bus: a purchase event starts a routine that plays the coin
 * effect and later sends the coin change. IsNeedSvr_ChipsUpdate is shared by that routine and the
 * back key. Whichever comes first sends the change and clears the flag, and the other then finds
 * nothing to send.
 */
#include "store/StoreControllers.h"

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slots/scene/GamePlayControllers.h"
#include "store/StoreClosing.h"
#include "store/StoreItemBe.h"
#include "store/purchase/StoreOrder.h"
#include "ui/audio/AudioManager.h"

using AppUtilities::Debugger;

namespace {

constexpr const char* kBuySucess = NetEvents::Svr_StoreBuySucess;
// The panel's size before it pops open: not zero, so that its layout keeps a direction.
constexpr float kPanelClosedScale = 0.0000001f;

}  // namespace

void StoreControllers::Awake() {
    StoreSceneController::Awake();
    Dispatcher::Register(kBuySucess,
                         Dispatcher::DispatchEventHandler(this, &StoreControllers::OnSvr_StoreBuySucessCollect));
}

void StoreControllers::OnView() {
    BaseSceneController::OnView();
    if (bgGo != nullptr) {
        engine::Transform* panel = bgGo->transform();
        // A pop still running from an earlier view would overwrite the start size set next.
        tween::TweenManager::Kill(panel);
        panel->SetLocalScale(engine::Vector3::one() * kPanelClosedScale);
        const float full = GamePlayControllers::IsGameVertical ? PanelScaleVertical : 1.0f;
        tween::ScaleTo(panel, full, PanelOpenSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    AudioManager::PlayOnShoot(BuyCoinsAu, 1.0f);
}

std::shared_ptr<IEventData> StoreControllers::OnSvr_StoreBuySucessCollect(const std::shared_ptr<IEventData>&) {
    // The handler only starts the routine and returns, so the event's sender isn't held up while
    // the coins fly.
    StartCoroutine(OnStoreBuySucessCollectProcess());
    return nullptr;
}

engine::Routine StoreControllers::OnStoreBuySucessCollectProcess() {
    co_await engine::NextFrame();
    ParticlesCoinCollect* effect = CoinCollectEffect_BuySucess.get();
    if (effect != nullptr) {
        const StoreItemBe* row = StoreItemBe::StoreItemBe_N.get();
        // Without a row or its picture the effect still plays, from where the placeholder already
        // stands.
        if (row != nullptr && row->CoinIma != nullptr && effect->PlaceHolder0 != nullptr) {
            engine::Transform* start = effect->PlaceHolder0->transform();
            start->SetPosition(row->CoinIma->transform()->position());
            engine::Vector3 local = start->localPosition();
            // The world position is copied first and the local depth set to 0 after it, which puts
            // the start point on its parent's plane.
            local.z = 0.0f;
            start->SetLocalPosition(local);
        }
        effect->EffectStart();
    }
    IsNeedSvr_ChipsUpdate = true;
    Debugger::Log("OnStoreBuySucessCollectProcess IsNeedSvr_ChipsUpdate {0}", IsNeedSvr_ChipsUpdate);
    co_await engine::WaitForSecondsRealtime(ChipsUpdateDelay);
    // The back key may have sent it already.
    if (!IsNeedSvr_ChipsUpdate) co_return;
    StoreOrder::SendChipsUpdate();
    IsNeedSvr_ChipsUpdate = false;
}

void StoreControllers::OnBackKeyPressed() {
    // Done before Close, because the routine waiting to send the change belongs to this scene and
    // may not get to finish once it closes.
    if (IsNeedSvr_ChipsUpdate) {
        StoreOrder::SendChipsUpdate();
        IsNeedSvr_ChipsUpdate = false;
    }
    BaseSceneController::OnBackKeyPressed();
    Close();
    // True means the offer scene is opening, so the interstitial isn't asked for on top of it.
    if (StoreClosing::OpenWelcomeOffer()) return;
    StoreClosing::AskCloseShopInterstitial();
}

void StoreControllers::OnDestroy() {
    // Names the same event, object and method as in Awake; without this the bus would keep a
    // handler for a destroyed scene.
    Dispatcher::Unregister(kBuySucess,
                           Dispatcher::DispatchEventHandler(this, &StoreControllers::OnSvr_StoreBuySucessCollect));
    StoreSceneController::OnDestroy();
}

/*
 * Turns two bus events into a delayed coin presentation, and handles the opening and closing of
 * the scene. Each event handler only starts a coroutine, which waits a frame, plays the burst
 * through StartBurst, waits again and then passes the stored coin change on. The handlers ignore
 * their event argument: the data comes from the static records in ClientBase, and the burst's
 * place from the static CoinCollectEffect_Pos, which has to be written before the burst starts.
 */
#include "bonuses/inbox/InboxControllers.h"

#include "app/log/Debugger.h"
#include "app/replies/Svr_InboxMessageUpdateEventData.h"
#include "app/replies/Svr_StoreBuySucessEventData.h"
#include "bonuses/BonusTweens.h"
#include "net/ClientBase.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "slots/scene/ParticlesCoinCollect.h"
#include "ui/audio/AudioManager.h"

using AppUtilities::Debugger;

namespace {

// The pop starts from almost nothing; OutBack then carries the panel a little past full size
// before it settles at 1.
constexpr float kClosedScale = 1e-7f;
constexpr float kPopSeconds = 0.45f;

}  // namespace

void InboxControllers::Awake() {
    BaseSceneController::Awake();
    Instance = this;
    // Each registration here needs its twin in OnDestroy with the same name and method, or the bus
    // would keep a handler to a destroyed scene.
    Dispatcher::Register("Svr_InboxChipCollect",
                         Dispatcher::DispatchEventHandler(this, &InboxControllers::OnSvr_InboxChipCollect));
    Dispatcher::Register(NetEvents::Svr_StoreBuySucess,
                         Dispatcher::DispatchEventHandler(this, &InboxControllers::OnSvr_StoreBuySucess));
}

void InboxControllers::OnDestroy() {
    Dispatcher::Unregister("Svr_InboxChipCollect",
                           Dispatcher::DispatchEventHandler(this, &InboxControllers::OnSvr_InboxChipCollect));
    Dispatcher::Unregister(NetEvents::Svr_StoreBuySucess,
                           Dispatcher::DispatchEventHandler(this, &InboxControllers::OnSvr_StoreBuySucess));
    // A newer scene may already have put itself in Instance, and its entry must survive this one's
    // end.
    if (Instance.get() == this) Instance = nullptr;
}

void InboxControllers::OnView() {
    BaseSceneController::OnView();
    ViewEffect();
}

void InboxControllers::ViewEffect() {
    BonusTweens::Pop(bgGo.get(), kClosedScale, 1.0f, kPopSeconds, tween::Ease::OutBack);
}

void InboxControllers::OnBackKeyPressed() {
    BaseSceneController::OnBackKeyPressed();
    Close();
}

void InboxControllers::OnClose() {
    AudioManager::PlayOnShoot(AudioManager::ButtonClick, 1.0f);
    Close();
}

Dispatcher::DispatchEventHandler::Result InboxControllers::OnSvr_InboxChipCollect(std::shared_ptr<IEventData>) {
    StartCoroutine(OnInboxChipCollectProcess());
    return nullptr;
}

Dispatcher::DispatchEventHandler::Result InboxControllers::OnSvr_StoreBuySucess(std::shared_ptr<IEventData>) {
    StartCoroutine(OnStoreBuySucessProcess());
    return nullptr;
}

void InboxControllers::StartBurst(const char* what) {
    ParticlesCoinCollect* burst = CoinCollectEffect_InboxChip;
    if (burst != nullptr) {
        // Last among its siblings, so that the burst is drawn over the rest of the panel.
        burst->transform()->SetAsLastSibling();
        if (burst->PlaceHolder0 != nullptr) {
            burst->PlaceHolder0->transform()->SetPosition({CoinCollectEffect_Pos.x, CoinCollectEffect_Pos.y, 0.0f});
            // The stored point is a world position with z set to 0, which under a shifted or
            // scaled parent can give another local z. Flattening the local z keeps the burst in
            // its parent's plane.
            engine::Vector3 local = burst->PlaceHolder0->transform()->localPosition();
            local.z = 0.0f;
            burst->PlaceHolder0->transform()->SetLocalPosition(local);
        }
        burst->EffectStart();
    }
    // Reported even when the scene has no burst object, so the transcript follows the event and
    // not the effect.
    engine::ScreenListener::Get().Shown(ShownBurst, what);
    Debugger::Warn(what);
}

engine::Routine InboxControllers::OnInboxChipCollectProcess() {
    co_await engine::NextFrame();
    StartBurst("OnInboxChipCollectProcess");
    co_await engine::WaitForSecondsRealtime(ChipsUpdateSeconds);
    // The record is looked up after the wait, not kept from the event, so what is raised is
    // whatever is stored at that moment. An empty record raises nothing.
    if (const auto& record = ClientBase::Svr_InboxMessageUpdateEventData_N;
        record && record->Svr_ChipsUpdateEventData_N) {
        Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, record->Svr_ChipsUpdateEventData_N);
    }
    // The collect's record is used up here; the purchase process below leaves its own in place.
    ClientBase::Svr_InboxMessageUpdateEventData_N = nullptr;
}

engine::Routine InboxControllers::OnStoreBuySucessProcess() {
    co_await engine::NextFrame();
    StartBurst("OnStoreBuySucessProcess");
    co_await engine::WaitForSecondsRealtime(ChipsUpdateSeconds);
    if (const auto& record = ClientBase::Svr_StoreBuySucessEventData_N; record && record->Svr_ChipsUpdateEventData_N) {
        Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, record->Svr_ChipsUpdateEventData_N);
    }
}

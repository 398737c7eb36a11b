/*
 * Runs the pop-up's life: it publishes the controller, pops the panel in on each view and sends
 * the back key and the close button to the same Close.
 */
#include "bonuses/broadcast/BroadcastMessageControllers.h"

#include "bonuses/BonusTweens.h"
#include "ui/audio/AudioManager.h"

namespace {

constexpr float kClosedScale = 1e-7f;
constexpr float kPopSeconds = 0.45f;

}  // namespace

void BroadcastMessageControllers::Awake() {
    BaseSceneController::Awake();
    Instance = this;
}

void BroadcastMessageControllers::OnDestroy() {
    // A newer controller may already hold Instance, so only the current holder clears it.
    if (Instance.get() == this) Instance = nullptr;
}

void BroadcastMessageControllers::OnView() {
    BaseSceneController::OnView();
    ViewEffect();
}

void BroadcastMessageControllers::ViewEffect() {
    BonusTweens::Pop(bgGo.get(), kClosedScale, 1.0f, kPopSeconds, tween::Ease::OutBack);
}

void BroadcastMessageControllers::OnBackKeyPressed() {
    BaseSceneController::OnBackKeyPressed();
    Close();
}

void BroadcastMessageControllers::OnClose() {
    AudioManager::PlayOnShoot(AudioManager::ButtonClick, 1.0f);
    Close();
}

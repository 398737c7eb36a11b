/*
 * Gives pop-up effects their shared life cycle and clock: showing resets the clock, activates the
 * object and binds the chaining callbacks, while hiding and unloading undo the activation and the
 * initialized mark. Derived effects extend the virtual calls and advance the clock themselves.
 */
#include "ui/effects/popup/TipEffect.h"

#include <algorithm>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Time.h"

namespace Utils::Effect {

void TipEffect::Start() {
    if (IsActiveSelf) OnShow();
}

void TipEffect::OnDestroy() {
    if (!IsActiveSelf) return;
    OnHide(false);
    Unload(true);
}

void TipEffect::OnShow() {
    // A derived OnShow has to set its cycle length after calling this one, or it is lost here.
    totalTime = 0.0f;
    deltaTime = 0.0f;
    currentTime = 0.0f;
    gameObject()->SetActive(true);
    IsInitialized = true;
    // The callbacks hold a plain pointer to this effect, so they must not be called after it is
    // gone.
    OnShowComplete = [this](TipEffect* next) { OnShow(next); };
    OnHideComplete = [this](TipEffect* next, bool isEffect) { OnHide(next, isEffect); };
    UnloadComplete = [this](TipEffect* next, bool isReset) { Unload(next, isReset); };
}

void TipEffect::OnShow(TipEffect* tipEffect) {
    if (tipEffect != nullptr) tipEffect->OnShow();
}

void TipEffect::OnHide(bool isEffect) {
    if (!isEffect) gameObject()->SetActive(false);
}

void TipEffect::OnHide(TipEffect* tipEffect, bool isEffect) {
    if (tipEffect != nullptr) tipEffect->OnHide(isEffect);
}

void TipEffect::Unload(bool /*isReset*/) {
    resetTimes = 0;
    IsInitialized = false;
}

void TipEffect::Unload(TipEffect* tipEffect, bool isReset) {
    if (tipEffect != nullptr) tipEffect->Unload(isReset);
}

void TipEffect::UpdateTime() {
    const float step = IsTimeUnscale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    // A 0.3 s hitch advances the effect by only 0.05 s, so it does not skip ahead.
    deltaTime = std::min(step, kMaxStep);
    currentTime += deltaTime;
}

bool TipEffect::IsResetTime() {
    if (currentTime <= totalTime) return false;
    currentTime = 0.0f;
    return true;
}

}  // namespace Utils::Effect

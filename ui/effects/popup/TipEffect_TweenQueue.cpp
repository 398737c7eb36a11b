/*
 * Plays the queue in one pass on show, rects first and then the enabled alpha tracks, and passes
 * hiding and unloading on to the completion effects. PrepareTracks has to run before any target is
 * played.
 */
#include "ui/effects/popup/TipEffect_TweenQueue.h"

namespace Utils::Effect {

void TipEffect_TweenQueue::OnShow() {
    TipEffect::OnShow();
    PrepareTracks();
    for (std::size_t i = 0; i < Rects.size(); ++i) PlayRect(i);
    for (std::size_t i = 0; enableAlpha && i < Gps.size(); ++i) {
        if (Gps[i] != nullptr) PlayGraphic(i);
    }
    for (std::size_t i = 0; enableCgAlpha && i < Cgs.size(); ++i) {
        if (Cgs[i] != nullptr) PlayCanvasGroup(i);
    }
}

void TipEffect_TweenQueue::OnHide(bool isEffect) {
    TipEffect::OnHide(isEffect);
    // Completion effects are told to hide without an effect, even when isEffect is true.
    EachCompletion([](TipEffect& next) { next.OnHide(false); });
    RestorePositions();
}

void TipEffect_TweenQueue::Unload(bool isReset) {
    TipEffect::Unload(isReset);
    KillTargets();
    EachCompletion([](TipEffect& next) { next.Unload(true); });
}

}  // namespace Utils::Effect

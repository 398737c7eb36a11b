/*
 * Plays the tween queue in steps that a derived class can replace, and reports its end through
 * EffectComplete. InitialData clears the bookkeeping, the play steps fill it through Gather and
 * the alpha records, and ShowDelay and Unload read it later. This makes the order in OnShow
 * binding.
 */
#include "ui/effects/popup/TipEffect_TweenQueue_V1.h"

#include <algorithm>

#include "app/text/ExtensionCollections.h"

namespace Utils::Effect {

void TipEffect_TweenQueue_V1::OnShow() {
    TipEffect::OnShow();
    InitialData();
    InitialRects();
    InitialGps();
    InitialCgs();
    // Started last, because the routine works out its wait from the maxima gathered by the steps
    // above; EffectComplete must be set before the show.
    if (EffectComplete) StartCoroutine(ShowDelay());
}

void TipEffect_TweenQueue_V1::InitialData() {
    PrepareTracks();
    // Sized to the target lists so that RecordAlpha and RecordCgAlpha can write by index.
    originalAlpha.assign(Gps.size(), 0.0f);
    originalCgAlpha.assign(Cgs.size(), 0.0f);
    // Without this reset a longer track from an earlier show would stretch the wait of this one.
    for (float* maximum :
         {&curTimeScale, &curTimeLRotation, &curTimeLPos, &curTimeAnchor, &curTimeAlpha, &curTimeCgAlpha,
          &curDelayScale, &curDelayLRotation, &curDelayLPos, &curDelayAnchor, &curDelayAlpha, &curDelayCgAlpha}) {
        *maximum = 0.0f;
    }
}

void TipEffect_TweenQueue_V1::InitialRects() {
    for (std::size_t i = 0; i < Rects.size(); ++i) PlayRect(i);
}

void TipEffect_TweenQueue_V1::InitialGps() {
    for (std::size_t i = 0; enableAlpha && i < Gps.size(); ++i) {
        if (Gps[i] != nullptr) PlayGraphic(i);
    }
}

void TipEffect_TweenQueue_V1::InitialCgs() {
    for (std::size_t i = 0; enableCgAlpha && i < Cgs.size(); ++i) {
        if (Cgs[i] != nullptr) PlayCanvasGroup(i);
    }
}

void TipEffect_TweenQueue_V1::Gather(Track track, float time, float delay) {
    // The maxima serve only the computed wait, so nothing is gathered without a listener or with a
    // fixed total time.
    if (!EffectComplete || TotalEffectTime != 0.0f) return;
    float* longest = nullptr;
    float* latest = nullptr;
    switch (track) {
    case Track::Scale:
    case Track::VScale:
        longest = &curTimeScale;
        latest = &curDelayScale;
        break;
    case Track::LRotation:
        longest = &curTimeLRotation;
        latest = &curDelayLRotation;
        break;
    case Track::LPos:
        longest = &curTimeLPos;
        latest = &curDelayLPos;
        break;
    case Track::Anchor:
        longest = &curTimeAnchor;
        latest = &curDelayAnchor;
        break;
    case Track::Alpha:
        longest = &curTimeAlpha;
        latest = &curDelayAlpha;
        break;
    case Track::CgAlpha:
        longest = &curTimeCgAlpha;
        latest = &curDelayCgAlpha;
        break;
    }
    *longest = std::max(*longest, time);
    *latest = std::max(*latest, delay);
}

std::vector<float> TipEffect_TweenQueue_V1::TimeMaxima() const {
    return {curTimeScale, curTimeLRotation, curTimeLPos, curTimeAnchor, curTimeAlpha, curTimeCgAlpha};
}

std::vector<float> TipEffect_TweenQueue_V1::DelayMaxima() const {
    return {curDelayScale, curDelayLRotation, curDelayLPos, curDelayAnchor, curDelayAlpha, curDelayCgAlpha};
}

engine::Routine TipEffect_TweenQueue_V1::ShowDelay() {
    std::int32_t index = 0;
    // The sum is an upper bound for the gathered tweens: a 0.5 s scale without delay and a 0.1 s
    // fade delayed by 0.3 s give 0.5 + 0.3 = 0.8.
    const float wait = TotalEffectTime != 0.0f
                           ? TotalEffectTime
                           : Extension::Max(TimeMaxima(), index) + Extension::Max(DelayMaxima(), index);
    co_await engine::WaitForSecondsRealtime(wait);
    // Checked again because the callback may have been cleared during the wait.
    if (EffectComplete) EffectComplete(this);
}

void TipEffect_TweenQueue_V1::OnHide(bool isEffect) {
    TipEffect::OnHide(isEffect);
    EachCompletion([isEffect](TipEffect& next) { next.OnHide(isEffect); });
}

void TipEffect_TweenQueue_V1::Unload(bool isReset) {
    TipEffect::Unload(isReset);
    // Tweens stop before the values are put back below; a running one would overwrite them.
    KillTargets();
    EachCompletion([isReset](TipEffect& next) { next.Unload(isReset); });
    if (!isReset) return;
    RestorePositions();
    for (std::size_t i = 0; i < Gps.size() && i < alphaPlayed_.size(); ++i) {
        // Only played targets are restored: the others still hold the 0 from InitialData, which
        // would turn them transparent.
        if (alphaPlayed_[i] && Gps[i] != nullptr) Gps[i]->color.a = originalAlpha[i];
    }
    for (std::size_t i = 0; i < Cgs.size() && i < cgAlphaPlayed_.size(); ++i) {
        if (cgAlphaPlayed_[i] && Cgs[i] != nullptr) Cgs[i]->SetAlpha(originalCgAlpha[i]);
    }
}

}  // namespace Utils::Effect

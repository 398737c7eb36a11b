/*
 * Plays the banner's timeline in three steps: Show sets the parts moving in and starts a clock,
 * Update counts that clock and sends the parts out, and Hide waits and reports the end. The flag
 * isDelay links them, so nothing runs until Show has been called.
 */
#include "machines/wilds/RidaduvReSpinEffect.h"

#include "app/bus/Dispatcher.h"
#include "machines/kit/registry/ChildParts.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slots/engine/SlotEvents.h"

void RidaduvReSpinEffect::Awake() {
    if (!Cloud) Cloud = ChildParts::Part<engine::RectTransform>(transform(), "Cloud");
    if (!Title) Title = ChildParts::Part<engine::RectTransform>(transform(), "Title");
}

void RidaduvReSpinEffect::Show() {
    const struct {
        engine::Transform* Part;
        float From;
    } parts[] = {{Cloud ? Cloud->transform() : nullptr, PartOffset}, {Title ? Title->transform() : nullptr, -PartOffset}};
    for (const auto& [part, from] : parts) {
        if (part == nullptr) continue;
        part->SetLocalPosition(engine::Vector3(0.0f, from, 0.0f));
        // Ends a move still running from an earlier show, which would pull the part away from its
        // new start.
        tween::TweenManager::Kill(part);
        tween::LocalMoveYTo(part, 0.0f, MoveSeconds)->SetEase(tween::Ease::OutQuart).SetDelay(DelayTime).SetUpdate(true);
    }
    isDelay = true;
    delayTime = 0.0f;
}

void RidaduvReSpinEffect::Update() {
    if (!isDelay) return;
    delayTime += engine::Time::unscaledDeltaTime();
    // With the default 0.5 s delay the parts arrive at 1.15 s and leave after 1.5 s, so they rest
    // about 0.35 s.
    if (delayTime <= DelayTime + ShowSeconds) return;
    isDelay = false;
    delayTime = 0.0f;
    if (Cloud) tween::LocalMoveYTo(Cloud->transform(), -PartOffset, MoveSeconds)->SetEase(tween::Ease::OutCubic).SetUpdate(true);
    if (Title) tween::LocalMoveYTo(Title->transform(), PartOffset, MoveSeconds)->SetEase(tween::Ease::OutCubic).SetUpdate(true);
    StartCoroutine(Hide());
}

engine::Routine RidaduvReSpinEffect::Hide() {
    // The parts' move out, then the rest.
    co_await engine::WaitForSecondsRealtime(MoveSeconds);
    co_await engine::WaitForSecondsRealtime(HideSeconds);
    Dispatcher::Dispatch(SlotEvents::SpinReStartEndTip);
}

/*
 * Runs a reward picture's flight as a single coroutine, with a recursive name search to find where
 * it should land. Fly shows the group, waits out each stage in real time while tweens move and
 * scale it, then parks it and dispatches the completion event. Missing objects skip only their own
 * step, so the waits and the final event still happen.
 */
#include "events/ChallengeGetFlight.h"

#include "app/bus/Dispatcher.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "ui/audio/AudioManager.h"
#include "ui/topbar/TopBar.h"

engine::Transform* ChallengeGetFlight::FindNamed(engine::Transform& under, const std::string& name) {
    for (int i = 0; i < under.childCount(); ++i) {
        engine::Transform* child = under.GetChild(i);
        // A child is tested before its own descendants, and its whole subtree before the next
        // sibling, so with duplicate names the first in that order wins.
        if (child->gameObject()->name() == name) return child;
        if (engine::Transform* deeper = FindNamed(*child, name)) return deeper;
    }
    return nullptr;
}

// The strings are taken by value because the coroutine reads them after its waits, when a caller's
// temporaries would be gone.
engine::Routine ChallengeGetFlight::Fly(std::string target, std::string completeEvent, float delay,
                                        engine::Image* picture) {
    if (delay > 0.0f) co_await engine::WaitForSecondsRealtime(delay);
    if (Container != nullptr) {
        Container->gameObject()->SetActive(true);
        Container->transform()->SetLocalScale(engine::Vector3::zero());
        if (LightIma != nullptr) LightIma->transform()->SetLocalScale(engine::Vector3::one());
        if (picture != nullptr) picture->gameObject()->SetActive(true);
    }
    co_await engine::NextFrame();
    // Container is tested again after the suspension, as the object may have gone in the meantime.
    if (Container != nullptr) {
        Container->gameObject()->SetActive(true);
        engine::Transform* group = Container->transform();
        // Tweens left from an earlier flight would otherwise keep changing the scale and position
        // set below.
        tween::TweenManager::Kill(group);
        group->SetLocalScale(engine::Vector3::zero());
        Container->anchoredPosition = {0.0f, 0.0f};
        tween::ScaleTo(group, 1.0f, PopSeconds)->SetEase(tween::Ease::OutBounce).SetUpdate(true);
    }
    if (DiamondGetAu) AudioManager::PlayOnShoot(DiamondGetAu);
    co_await engine::WaitForSecondsRealtime(PopSeconds);
    co_await engine::WaitForSecondsRealtime(HoldSeconds);
    engine::Transform* icon = TopBar::Instance != nullptr ? FindNamed(*TopBar::Instance->transform(), target) : nullptr;
    if (icon != nullptr && Container != nullptr) {
        engine::Transform* group = Container->transform();
        tween::MoveTo(group, icon->position(), MoveSeconds)->SetEase(tween::Ease::Linear).SetUpdate(true);
        tween::ScaleTo(group, ShrinkScale, ShrinkSeconds)->SetEase(tween::Ease::OutQuart).SetUpdate(true);
    }
    // The 1 s wait covers the shrink and the shorter 0.5 s move, so both have run their time
    // before the group is hidden.
    co_await engine::WaitForSecondsRealtime(ShrinkSeconds);
    if (Container != nullptr) {
        tween::TweenManager::Kill(Container->transform());
        Container->gameObject()->SetActive(false);
        Container->anchoredPosition = {0.0f, ParkedY};
    }
    Dispatcher::Dispatch(completeEvent);
}

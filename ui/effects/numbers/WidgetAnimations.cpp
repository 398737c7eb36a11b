/*
 * Builds short scale, move and fade animations by handing tweens to the timing helper with
 * staggered delays, so a sequence needs no state of its own. Only the fade back uses a coroutine,
 * run by the owner passed in. The functions return right after scheduling, and later work reaches
 * its objects through references or callbacks.
 */
#include "ui/effects/numbers/WidgetAnimations.h"

#include <utility>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/curves/TweenTiming.h"

namespace WidgetAnimations {
namespace {

constexpr float kPulseGrowth = 0.18f;
constexpr auto kLinear = static_cast<std::int32_t>(tween::Ease::Linear);
constexpr auto kOutExpo = static_cast<std::int32_t>(tween::Ease::OutExpo);
constexpr float kPulseTime = 0.15f;
constexpr float kFadeBackThreshold = 0.01f;
constexpr int kAboveScreenOrder = 100;

void Fade(engine::CanvasGroup& group, float alpha, float time, float delay) {
    // Without a duration the delay is ignored too: the alpha changes in this call.
    if (time <= 0.0f) {
        group.SetAlpha(alpha);
    } else {
        effects::Timed(tween::FadeTo(&group, alpha, time), {time, delay, kLinear});
    }
}

engine::Routine FadeBack(engine::Ref<engine::CanvasGroup> group, float alphaBackTime, float alphaBack, float time,
                         float delay) {
    co_await engine::WaitForSecondsRealtime(alphaBackTime);
    // The group may be destroyed during the wait, so the reference is resolved again before use.
    if (engine::CanvasGroup* live = group.get()) Fade(*live, alphaBack, time, delay);
}

}  // namespace

void ScaleThrice(engine::Transform* target, float startDelay, float targetScale, float yoyoScale, float endScale,
                 float duration, std::function<void()> completed) {
    if (target == nullptr) return;
    // Earlier tweens on this target would otherwise keep writing its scale alongside the new ones.
    tween::TweenManager::Kill(target);
    effects::Timed(tween::ScaleTo(target, targetScale, duration), {duration, startDelay});
    effects::Timed(tween::ScaleTo(target, yoyoScale, duration), {duration, startDelay + duration});
    // With startDelay 0.5 and duration 0.4 the three parts start at 0.5, 0.9 and 1.3, and the last
    // ends at 1.5.
    auto last = effects::Timed(tween::ScaleTo(target, endScale, duration / 2.0f),
                               {duration / 2.0f, startDelay + 2.0f * duration});
    if (completed) last->OnComplete(std::move(completed));
}

void Pulse(engine::Transform* target) {
    if (target == nullptr) return;
    // The scale is read once at the call, and both tweens are built from that value.
    const engine::Vector3 c = target->localScale();
    const engine::Vector3 grown{c.x + kPulseGrowth, c.y + kPulseGrowth, c.z + kPulseGrowth};
    effects::Timed(tween::ScaleTo(target, grown, kPulseTime), {kPulseTime, 0.0f});
    effects::Timed(tween::ScaleTo(target, c, kPulseTime), {kPulseTime, kPulseTime});
}

void Fly(engine::GameObject* copy, float time, const engine::Vector3& endPos, std::function<void()> completed) {
    if (copy == nullptr) return;
    copy->AddComponent<engine::Canvas>()->sortingOrder = kAboveScreenOrder;
    engine::Ref<engine::GameObject> kept(copy);
    effects::Timed(tween::MoveTo(copy->transform(), endPos, time), {time, 0.0f, kOutExpo})
        ->OnComplete([kept, completed = std::move(completed)] {
            // The callback runs before the destruction, so it can still use the copy.
            if (completed) completed();
            engine::Object::Destroy(kept.get());
        });
}

void FadeGroup(engine::Component& owner, engine::CanvasGroup* group, float alpha, float time, float delay,
               float alphaBackTime, float alphaBack) {
    if (group == nullptr) return;
    Fade(*group, alpha, time, delay);
    // The wait counts from this call, not from the end of the first fade, and the delay applies
    // again: time 0.3, delay 0.2 and alphaBackTime 1 fade back from 1.2 to 1.5.
    if (alphaBackTime > kFadeBackThreshold) {
        owner.StartCoroutine(FadeBack(engine::Ref<engine::CanvasGroup>(group), alphaBackTime, alphaBack, time, delay));
    }
}

}  // namespace WidgetAnimations

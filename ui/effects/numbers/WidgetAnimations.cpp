#include "ui/effects/numbers/WidgetAnimations.h"

#include <utility>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "ui/effects/curves/EffectTweens.h"

namespace WidgetAnimations {
namespace {

constexpr float kPulseGrowth = 0.18f;
constexpr float kPulseTime = 0.15f;
constexpr float kFadeBackThreshold = 0.01f;
constexpr int kAboveScreenOrder = 100;

engine::Vector3 Uniform(float s) { return {s, s, s}; }

void Fade(engine::CanvasGroup& group, float alpha, float time, float delay) {
    if (time <= 0.0f) {
        group.SetAlpha(alpha);
    } else {
        effects::AlphaTo(&group, alpha, {time, delay, TweenEase::kLinear});
    }
}

engine::Routine FadeBack(engine::Ref<engine::CanvasGroup> group, float alphaBackTime, float alphaBack, float time,
                         float delay) {
    co_await engine::WaitForSecondsRealtime(alphaBackTime);
    if (engine::CanvasGroup* live = group.get()) Fade(*live, alphaBack, time, delay);
}

}  // namespace

void ScaleThrice(engine::Transform* target, float startDelay, float targetScale, float yoyoScale, float endScale,
                 float duration, std::function<void()> completed) {
    if (target == nullptr) return;
    effects::KillTweens(target);
    effects::LocalScaleTo(target, Uniform(targetScale), {duration, startDelay});
    effects::LocalScaleTo(target, Uniform(yoyoScale), {duration, startDelay + duration});
    auto last = effects::LocalScaleTo(target, Uniform(endScale), {duration / 2.0f, startDelay + 2.0f * duration});
    if (completed) last->OnComplete(std::move(completed));
}

void Pulse(engine::Transform* target) {
    if (target == nullptr) return;
    const engine::Vector3 c = target->localScale();
    const engine::Vector3 grown{c.x + kPulseGrowth, c.y + kPulseGrowth, c.z + kPulseGrowth};
    effects::LocalScaleTo(target, grown, {kPulseTime, 0.0f});
    effects::LocalScaleTo(target, c, {kPulseTime, kPulseTime});
}

void Fly(engine::GameObject* copy, float time, const engine::Vector3& endPos, std::function<void()> completed) {
    if (copy == nullptr) return;
    copy->AddComponent<engine::Canvas>()->sortingOrder = kAboveScreenOrder;
    engine::Ref<engine::GameObject> kept(copy);
    effects::PositionTo(copy->transform(), endPos, {time, 0.0f, TweenEase::kOutExpo})
        ->OnComplete([kept, completed = std::move(completed)] {
            if (completed) completed();
            engine::Object::Destroy(kept.get());
        });
}

void FadeGroup(engine::Component& owner, engine::CanvasGroup* group, float alpha, float time, float delay,
               float alphaBackTime, float alphaBack) {
    if (group == nullptr) return;
    Fade(*group, alpha, time, delay);
    if (alphaBackTime > kFadeBackThreshold) {
        owner.StartCoroutine(FadeBack(engine::Ref<engine::CanvasGroup>(group), alphaBackTime, alphaBack, time, delay));
    }
}

}  // namespace WidgetAnimations

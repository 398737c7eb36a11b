/*
 * Shows or hides the object by its scale and, while lit, restarts the strip's slide whenever the
 * countdown in LightDelay runs out. The countdown stands still while the light is off.
 */
#include "ui/effects/animators/LightEffectBe.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/curves/TweenTiming.h"

namespace {
constexpr float kSweepTime = 1.0f;
}  // namespace

void LightEffectBe::Update() {
    engine::Transform* self = transform();
    const engine::Vector3 shown = IsLight ? engine::Vector3::one() : engine::Vector3::zero();
    if (!(self->localScale() == shown)) self->SetLocalScale(shown);
    if (!IsLight) return;
    if (LightDelay > 0.0f) {
        LightDelay -= engine::Time::deltaTime();
        return;
    }
    // Reset before the strip test, so without a strip the next attempt comes a full delay later.
    LightDelay = lightDelaySet;
    engine::RectTransform* strip = lightRectTransform.get();
    if (strip == nullptr) return;
    // Comes before the jump because an earlier slide can still be running: at time scale 2 the 1.5
    // s countdown lasts 0.75 s of real time, less than the 1 s slide.
    tween::TweenManager::Kill(strip->transform());
    strip->anchoredPosition = {lightRectTransformLeftPos.x, lightRectTransformLeftPos.y};
    effects::Timed(tween::AnchorPosXTo(strip, lightRectTransformRightPos.x, kSweepTime), {kSweepTime});
}

#pragma once
// Ready-made effect tweens of scene objects, each started at once (its first step is the next frame's) and each
// naming its target so that KillTweens(target) stops them all without completing them:
// - transform and rectangle tweens name the object's Transform (a UI object's RectTransform included), so one kill
//   of the transform stops its scale, position, rotation and anchored-position tweens together;
// - alpha tweens name the canvas group or the graphic component.
// Every tween ends quietly when its object is destroyed.

#include <memory>

#include "platform/engine/core/Vector2.h"
#include "platform/engine/core/Vector3.h"
#include "platform/tween/Tween.h"
#include "ui/effects/curves/EffectTween.h"

namespace engine {
class Transform;
class RectTransform;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace effects {

using TweenHandle = std::shared_ptr<tween::Tween>;

TweenHandle LocalScaleTo(engine::Transform* transform, const engine::Vector3& end, const TweenTiming& timing);
TweenHandle LocalPositionTo(engine::Transform* transform, const engine::Vector3& end, const TweenTiming& timing);
TweenHandle PositionTo(engine::Transform* transform, const engine::Vector3& worldEnd, const TweenTiming& timing);
// The shorter way round on each axis (never more than half a turn), in degrees.
TweenHandle LocalRotationTo(engine::Transform* transform, const engine::Vector3& endAngles, const TweenTiming& timing);
TweenHandle AnchoredPositionTo(engine::RectTransform* rect, const engine::Vector2& end, const TweenTiming& timing);
TweenHandle AnchoredXTo(engine::RectTransform* rect, float endX, const TweenTiming& timing);
TweenHandle AlphaTo(engine::CanvasGroup* group, float end, const TweenTiming& timing);
TweenHandle AlphaTo(engine::Image* image, float end, const TweenTiming& timing);
TweenHandle AlphaTo(engine::Text* text, float end, const TweenTiming& timing);

// Stops the running tweens of `target` without completing them; returns how many.
int KillTweens(const void* target);

}  // namespace effects

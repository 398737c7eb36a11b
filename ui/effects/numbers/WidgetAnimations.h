#pragma once
// The canned animations that both sprite-glyph widgets offer, on real (unscaled) time:
// - ScaleThrice: kill the target's tweens, then scale uniformly to targetScale over duration after startDelay, to
//   yoyoScale over duration after startDelay + duration and to endScale over duration / 2 after
//   startDelay + 2 * duration, with the library's default ease; `completed` runs when the third ends;
// - Pulse: from its scale c, up to c + 0.18 on each axis over 0.15 s and back to c over 0.15 s;
// - FadeGroup: time <= 0 sets the group's alpha at once, else fades it linearly after delay; with
//   alphaBackTime > 0.01 the owner waits that long and fades to alphaBack with the same time and delay. A missing
//   group changes nothing;
// - Fly: a copy flies to a world position over `time` (out-expo), drawn above the screen (its own canvas, sorting
//   order 100); when it lands, `completed` runs and the copy is destroyed.

#include <functional>

#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/Component.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Transform;
}  // namespace engine

namespace WidgetAnimations {

void ScaleThrice(engine::Transform* target, float startDelay, float targetScale, float yoyoScale, float endScale,
                 float duration, std::function<void()> completed);
void Pulse(engine::Transform* target);
void Fly(engine::GameObject* copy, float time, const engine::Vector3& endPos, std::function<void()> completed);
void FadeGroup(engine::Component& owner, engine::CanvasGroup* group, float alpha, float time, float delay,
               float alphaBackTime, float alphaBack);

}  // namespace WidgetAnimations

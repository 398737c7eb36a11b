#pragma once
// The small pops the bonus pages and guides share: a part stops its running tweens, is set to a start scale and
// scales to an end scale on real time with an ease, so that it moves while a modal pop-up holds the game clock at
// time scale 0. Missing parts are skipped. Main thread only.

#include "platform/tween/Ease.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace BonusTweens {

// Scales `part` from `from` to `to` (all axes) in `seconds`; returns false when there is no part.
bool Pop(engine::Component* part, float from, float to, float seconds, tween::Ease ease);
bool Pop(engine::GameObject* part, float from, float to, float seconds, tween::Ease ease);

}  // namespace BonusTweens

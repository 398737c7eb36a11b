/*
 * Starts a scale animation from a known size; the component overload only forwards to the object
 * one, and both report false when there is nothing to scale.
 */
#include "bonuses/BonusTweens.h"

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

namespace BonusTweens {

bool Pop(engine::GameObject* part, float from, float to, float seconds, tween::Ease ease) {
    if (part == nullptr) return false;
    engine::Transform* transform = part->transform();
    // Stopped before the start scale is set, or a pop still running could write over it.
    tween::TweenManager::Kill(transform);
    transform->SetLocalScale(engine::Vector3{from, from, from});
    tween::ScaleTo(transform, to, seconds)->SetEase(ease).SetUpdate(true);
    return true;
}

bool Pop(engine::Component* part, float from, float to, float seconds, tween::Ease ease) {
    return part != nullptr && Pop(part->gameObject(), from, to, seconds, ease);
}

}  // namespace BonusTweens

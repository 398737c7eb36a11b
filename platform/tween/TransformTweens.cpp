#include "platform/tween/TransformTweens.h"

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TweenManager.h"

namespace tween {

std::shared_ptr<ValueTween<engine::Vector3>> ScaleTo(engine::Transform* transform, float endValue, float duration) {
    return ScaleTo(transform, engine::Vector3(endValue, endValue, endValue), duration);
}

std::shared_ptr<ValueTween<engine::Vector3>> ScaleTo(engine::Transform* transform, const engine::Vector3& endValue,
                                                     float duration) {
    const engine::Ref<engine::Transform> target(transform);
    auto getter = [target]() -> std::optional<engine::Vector3> {
        if (target == nullptr) return std::nullopt;
        return target.get()->localScale();
    };
    auto setter = [target](const engine::Vector3& scale) {
        engine::Transform* live = target.get();
        if (live == nullptr) return false;
        live->SetLocalScale(scale);
        return true;
    };
    auto tween = TweenManager::Create<ValueTween<engine::Vector3>>(getter, setter, endValue, duration);
    tween->SetTarget(transform);
    return tween;
}

}  // namespace tween

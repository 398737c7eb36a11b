/*
 * Builds the scene-object tweens on top of EffectTween. The public tween functions supply a getter
 * and a setter for one value, and Start, the common path, adds the liveness checks, has the
 * manager create the tween and tags it with the target that KillTweens looks for. A null object
 * gives a null handle, so callers must test before using it. Nothing here stops an earlier tween,
 * so two tweens of the same value both write it until one ends or is killed.
 */
#include "ui/effects/curves/EffectTweens.h"

#include <cmath>
#include <optional>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/tween/TweenManager.h"

namespace effects {
namespace {

// `owner` is the object whose life is watched, `target` only the key for killing; they differ for
// the anchored tweens, which watch the RectTransform but are killed through its Transform.
template <class T, class Owner, class Get, class Set>
TweenHandle Start(Owner* owner, const void* target, T end, const TweenTiming& timing, Get get, Set set) {
    if (owner == nullptr) return nullptr;
    engine::Ref<Owner> ref(owner);
    auto made = tween::TweenManager::Create<EffectTween<T>>(
        [ref, get]() -> std::optional<T> {
            // No value makes Apply return false, which ends the tween when the object went away
            // during the delay.
            if (ref == nullptr) return std::nullopt;
            return get(*ref.get());
        },
        [ref, set](const T& value) {
            // This is tested at each write, since the object can be destroyed between two steps.
            if (ref == nullptr) return false;
            set(*ref.get(), value);
            return true;
        },
        end, timing);
    made->SetTarget(target);
    return made;
}

// The angle of `to` nearest to `from` (differing by at most half a turn).
float Nearest(float from, float to) {
    // fmod keeps the sign of its first argument, so delta lies within one turn either way and a
    // single correction is enough. From 350 to 10 it is -340, then 20, and the result is 370: it
    // may leave 0..360 on purpose, so that interpolating takes the short way.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return from + delta;
}

template <class Graphic>
TweenHandle GraphicAlpha(Graphic* graphic, float end, const TweenTiming& timing) {
    return Start<float>(
        graphic, graphic, end, timing, [](Graphic& g) { return g.color.a; },
        [](Graphic& g, float a) { g.color.a = a; });
}

}  // namespace

TweenHandle LocalScaleTo(engine::Transform* transform, const engine::Vector3& end, const TweenTiming& timing) {
    return Start<engine::Vector3>(
        transform, transform, end, timing, [](engine::Transform& t) { return t.localScale(); },
        [](engine::Transform& t, const engine::Vector3& v) { t.SetLocalScale(v); });
}

TweenHandle LocalPositionTo(engine::Transform* transform, const engine::Vector3& end, const TweenTiming& timing) {
    return Start<engine::Vector3>(
        transform, transform, end, timing, [](engine::Transform& t) { return t.localPosition(); },
        [](engine::Transform& t, const engine::Vector3& v) { t.SetLocalPosition(v); });
}

TweenHandle PositionTo(engine::Transform* transform, const engine::Vector3& worldEnd, const TweenTiming& timing) {
    return Start<engine::Vector3>(
        transform, transform, worldEnd, timing, [](engine::Transform& t) { return t.position(); },
        [](engine::Transform& t, const engine::Vector3& v) { t.SetPosition(v); });
}

TweenHandle LocalRotationTo(engine::Transform* transform, const engine::Vector3& endAngles, const TweenTiming& timing) {
    // The tween runs a fraction from 0 to 1; the start angles and the shorter way are fixed on its first step.
    struct Way {
        bool taken = false;
        engine::Vector3 from;
        engine::Vector3 to;
    };
    // Shared rather than captured by value, so that copies of the setter work on the same recorded
    // angles.
    auto way = std::make_shared<Way>();
    return Start<float>(
        transform, transform, 1.0f, timing, [](engine::Transform&) { return 0.0f; },
        [way, endAngles](engine::Transform& t, float f) {
            // The setter is first called once the delay has run out, so the angles are those left
            // by whatever ran before. They are read only once; later steps interpolate between
            // fixed ends.
            if (!way->taken) {
                way->taken = true;
                way->from = t.localEulerAngles();
                way->to = {Nearest(way->from.x, endAngles.x), Nearest(way->from.y, endAngles.y),
                           Nearest(way->from.z, endAngles.z)};
            }
            // From 350 to an end of 10, f = 0.5 gives 360, halfway along the short way.
            t.SetLocalEulerAngles(way->from + (way->to - way->from) * f);
        });
}

TweenHandle AnchoredPositionTo(engine::RectTransform* rect, const engine::Vector2& end, const TweenTiming& timing) {
    // Needed although Start also tests for null: rect->transform() is evaluated before Start is
    // entered.
    if (rect == nullptr) return nullptr;
    return Start<engine::Vector2>(
        rect, rect->transform(), end, timing, [](engine::RectTransform& r) { return r.anchoredPosition; },
        [](engine::RectTransform& r, const engine::Vector2& v) { r.anchoredPosition = v; });
}

TweenHandle AnchoredXTo(engine::RectTransform* rect, float endX, const TweenTiming& timing) {
    if (rect == nullptr) return nullptr;
    // Only x is read and written, so y can be changed by others meanwhile.
    return Start<float>(
        rect, rect->transform(), endX, timing, [](engine::RectTransform& r) { return r.anchoredPosition.x; },
        [](engine::RectTransform& r, float x) { r.anchoredPosition.x = x; });
}

TweenHandle AlphaTo(engine::CanvasGroup* group, float end, const TweenTiming& timing) {
    return Start<float>(
        group, group, end, timing, [](engine::CanvasGroup& g) { return g.alpha(); },
        [](engine::CanvasGroup& g, float a) { g.SetAlpha(a); });
}

TweenHandle AlphaTo(engine::Image* image, float end, const TweenTiming& timing) {
    return GraphicAlpha(image, end, timing);
}

TweenHandle AlphaTo(engine::Text* text, float end, const TweenTiming& timing) {
    return GraphicAlpha(text, end, timing);
}

// Null is answered here because Graphic::Kill passes it for an empty graphic.
int KillTweens(const void* target) { return target == nullptr ? 0 : tween::TweenManager::Kill(target); }

}  // namespace effects

#pragma once
// Building blocks of the tweens of engine objects: a tween that reads and writes one value of a component
// through a weak handle, so that it ends quietly (without touching anything) once the component is destroyed,
// and that names `target` for TweenManager::Kill. A null component gives a tween that ends on its first step.

#include <memory>
#include <optional>
#include <utility>

#include "platform/engine/core/Ref.h"
#include "platform/tween/ShapeTween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"

namespace tween::detail {

// get(C&) -> T and set(C&, const T&) for the component's value.
template <class C, class Get, class Set>
auto Access(C* component, Get get, Set set) {
    using T = std::decay_t<decltype(get(*component))>;
    const engine::Ref<C> ref(component);
    auto getter = [ref, get]() -> std::optional<T> {
        C* live = ref.get();
        if (live == nullptr) return std::nullopt;
        return get(*live);
    };
    auto setter = [ref, set](const T& value) {
        C* live = ref.get();
        if (live == nullptr) return false;
        set(*live, value);
        return true;
    };
    return std::make_pair(std::move(getter), std::move(setter));
}

// A tween from the current value to `end`.
template <class C, class T, class Get, class Set>
std::shared_ptr<ValueTween<T>> ValueOf(C* component, const void* target, Get get, Set set, T end, float duration) {
    auto [getter, setter] = Access(component, get, set);
    auto tween = TweenManager::Create<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
    tween->SetTarget(target);
    return tween;
}

// A tween whose value is shape(start, t).
template <class C, class Get, class Set, class Shape>
auto ShapeOf(C* component, const void* target, Get get, Set set, Shape shape, float duration) {
    using T = std::decay_t<decltype(get(*component))>;
    auto [getter, setter] = Access(component, get, set);
    auto tween = TweenManager::Create<ShapeTween<T>>(std::move(getter), std::move(setter), std::move(shape), duration);
    tween->SetTarget(target);
    return tween;
}

}  // namespace tween::detail

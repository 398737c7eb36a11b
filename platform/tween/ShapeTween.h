#pragma once
// A tween whose value at each step is a function of its start value and the eased progress: rotations the short
// way round, jumps, punches and shakes. Like ValueTween it reads and writes through a getter and a setter and
// ends quietly once the animated object is gone.

#include <functional>
#include <utility>

#include "platform/tween/BoundTween.h"

namespace tween {

template <class T>
class ShapeTween final : public BoundTween<T> {
public:
    using typename BoundTween<T>::Getter;
    using typename BoundTween<T>::Setter;
    // The value at eased progress `t` (0 at the start, 1 at the end) of a tween that started at `start`.
    using Shape = std::function<T(const T& start, float t)>;

    ShapeTween(Getter getter, Setter setter, Shape shape, float duration)
        : BoundTween<T>(std::move(getter), std::move(setter), T{}, duration), shape_(std::move(shape)) {}

protected:
    bool Apply(float easedProgress) override { return this->Write(shape_(this->startValue(), easedProgress)); }

private:
    Shape shape_;
};

}  // namespace tween

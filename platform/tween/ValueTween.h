#pragma once
// A tween of any value that can be interpolated (a + (b - a) * t): float, engine::Vector2, engine::Vector3, ...
// through a getter and a setter. The getter gives no value and the setter returns false once the animated
// object is gone, which ends the tween without touching it.

#include <utility>

#include "platform/tween/BoundTween.h"

namespace tween {

template <class T>
class ValueTween final : public BoundTween<T> {
public:
    using typename BoundTween<T>::Getter;
    using typename BoundTween<T>::Setter;

    ValueTween(Getter getter, Setter setter, T endValue, float duration)
        : BoundTween<T>(std::move(getter), std::move(setter), endValue, duration), end_(endValue) {}

    const T& endValue() const { return end_; }

protected:
    bool Apply(float easedProgress) override {
        const T& start = this->startValue();
        return this->Write(start + (end_ - start) * easedProgress);
    }

private:
    T end_;
};

}  // namespace tween

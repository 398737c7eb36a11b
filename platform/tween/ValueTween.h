#pragma once
// A tween of any value that can be interpolated (a + (b - a) * t): float, engine::Vector2, engine::Vector3, ...
// through a getter and a setter. The getter gives no value and the setter returns false once the animated
// object is gone, which ends the tween without touching it.

#include <functional>
#include <optional>
#include <utility>

#include "platform/tween/Tween.h"

namespace tween {

template <class T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<std::optional<T>()>;
    using Setter = std::function<bool(const T&)>;

    ValueTween(Getter getter, Setter setter, T endValue, float duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(endValue), start_(endValue) {}

    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }

protected:
    void Begin() override {
        std::optional<T> current = getter_();
        if (current) {
            start_ = *current;
        } else {
            gone_ = true;
        }
    }

    bool Apply(float easedProgress) override {
        if (gone_) return false;
        return setter_(start_ + (end_ - start_) * easedProgress);
    }

private:
    Getter getter_;
    Setter setter_;
    T end_;
    T start_;
    bool gone_ = false;
};

}  // namespace tween

#pragma once
// A tween whose value at each step is a function of its start value and the eased progress: rotations the short
// way round, jumps, punches and shakes. Like ValueTween it reads and writes through a getter and a setter and
// ends quietly once the animated object is gone.

#include <functional>
#include <optional>
#include <utility>

#include "platform/tween/Tween.h"

namespace tween {

template <class T>
class ShapeTween final : public Tween {
public:
    using Getter = std::function<std::optional<T>()>;
    using Setter = std::function<bool(const T&)>;
    // The value at eased progress `t` (0 at the start, 1 at the end) of a tween that started at `start`.
    using Shape = std::function<T(const T& start, float t)>;

    ShapeTween(Getter getter, Setter setter, Shape shape, float duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), shape_(std::move(shape)) {}

    const T& startValue() const { return start_; }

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
        return setter_(shape_(start_, easedProgress));
    }

private:
    Getter getter_;
    Setter setter_;
    Shape shape_;
    T start_{};
    bool gone_ = false;
};

}  // namespace tween

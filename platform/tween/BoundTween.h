#pragma once
// The common part of the tweens that animate one value through a getter and a setter: the start value is read
// when the tween begins, and a getter that gives no value or a setter that returns false (the animated object is
// gone) ends the tween without touching anything.

#include <functional>
#include <optional>
#include <utility>

#include "platform/tween/Tween.h"

namespace tween {

template <class T>
class BoundTween : public Tween {
public:
    using Getter = std::function<std::optional<T>()>;
    using Setter = std::function<bool(const T&)>;

    const T& startValue() const { return start_; }

protected:
    BoundTween(Getter getter, Setter setter, T start, float duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), start_(std::move(start)) {}

    void Begin() override {
        std::optional<T> current = getter_();
        if (current) {
            start_ = *current;
        } else {
            gone_ = true;
        }
    }
    // Writes `value`; false once the object is gone.
    bool Write(const T& value) { return !gone_ && setter_(value); }

private:
    Getter getter_;
    Setter setter_;
    T start_;
    bool gone_ = false;
};

}  // namespace tween

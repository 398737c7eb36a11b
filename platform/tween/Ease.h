#pragma once
// Easing curves: progress in [0, 1] to eased progress (the back curves leave [0, 1] on the way).

namespace tween {

enum class Ease {
    Linear,
    InBack,   // pulls back first, then goes to the end
    OutBack,  // overshoots the end, then settles
};

// The eased value of `t` in [0, 1]; 0 gives 0 and 1 gives 1 for every curve.
float Evaluate(Ease ease, float t);

}  // namespace tween

#pragma once
// Easing curves: progress in [0, 1] to eased progress. The numbering is stored on scene objects and in templates,
// so it never changes: 0 unset (the library default, out-quad), 1 linear, 2 to 31 the standard curves in the order
// sine, quad, cubic, quart, quint, expo, circ, elastic, back, bounce, each as in, out and in-out, 32 to 35 the
// flash curves. Every curve gives 0 at 0 and 1 at 1; elastic and back leave [0, 1] on the way.

namespace tween {

enum class Ease {
    Unset = 0,
    Linear = 1,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    // Back and forth between start and end `kFlashCount` times (an odd count, so they end at the end value);
    // the in form speeds up, the out form slows down, the in-out form does both.
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

// The ease a tween has unless told otherwise (also what Unset stands for).
inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr int kFlashCount = 3;
inline constexpr int kEaseCount = 36;

// The ease stored as a number on a scene object; a number outside 0..35 gives the default ease.
Ease EaseFromCode(int code);

// The eased value of `t` in [0, 1].
float Evaluate(Ease ease, float t);

}  // namespace tween

#include "platform/tween/Ease.h"

namespace tween {
namespace {
constexpr float kOvershoot = 1.70158f;
}  // namespace

float Evaluate(Ease ease, float t) {
    switch (ease) {
    case Ease::InBack: return t * t * ((kOvershoot + 1.0f) * t - kOvershoot);
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return u * u * ((kOvershoot + 1.0f) * u + kOvershoot) + 1.0f;
    }
    case Ease::Linear: break;
    }
    return t;
}

}  // namespace tween

/*
 * The factor is clamped before it is compared, so setting 1.5 on a factor of 1 changes nothing.
 */
#include "ui/effects/material/MaterialEffects.h"

#include <algorithm>
#include <cmath>

namespace effects {

void MaterialEffect::SetEffectFactor(float factor) {
    const float kept = std::clamp(factor, 0.0f, 1.0f);
    if (std::fabs(kept - effectFactor_) < kIgnoredChange) return;
    effectFactor_ = kept;
}

}  // namespace effects

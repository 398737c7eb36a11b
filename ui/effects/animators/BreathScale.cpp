/*
 * Moves the scale one step per frame towards a target and swaps the target on arrival.
 */
#include "ui/effects/animators/BreathScale.h"

#include <algorithm>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Time.h"

void BreathScale::Update() {
    engine::Transform* self = transform();
    if (!IsEnable) {
        if (!(self->localScale() == engine::Vector3::one())) self->SetLocalScale(engine::Vector3::one());
        return;
    }
    const float step = ScaleSpeed * engine::Time::unscaledDeltaTime();
    // Exact float equality works here because the min and max below land CurScale on TarScale
    // itself. A swap takes one frame without movement: with the defaults the first Update only
    // sets the target to 0.9.
    if (TarScale == CurScale) {
        if (CurScale <= MinScale) {
            TarScale = MaxScale;
        } else if (CurScale >= MaxScale) {
            TarScale = MinScale;
        }
    } else if (TarScale > CurScale) {
        ScaleDirection = 1;
        CurScale = std::min(CurScale + step, TarScale);
    } else {
        ScaleDirection = -1;
        CurScale = std::max(CurScale - step, TarScale);
    }
    self->SetLocalScale({CurScale, CurScale, CurScale});
}

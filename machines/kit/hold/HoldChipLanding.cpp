/*
 * Decides whether a landing chip pulses and plays the pulse as two equal scale tweens.
 */
#include "machines/kit/hold/HoldChipLanding.h"

#include "platform/engine/objects/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

bool HoldChipLanding::Pulses(std::int32_t reel, std::int32_t chipsSoFar, std::int32_t reels) {
    if (reel < 0 || reel >= reels - 1) return false;
    // With 5 reels, reels 0 to 2 pass outright and reel 3 needs the count.
    return reel < reels - 2 || chipsSoFar >= ChipsForLateReel;
}

void HoldChipLanding::Pulse(engine::Transform* transform, float rest, float scale) {
    if (transform == nullptr) return;
    tween::TweenManager::Kill(transform, false);
    // A killed pulse can stop part-way, so the scale returns to rest first.
    transform->SetLocalScale(engine::Vector3(rest, rest, rest));
    auto pulse = tween::TweenManager::Create<tween::Sequence>();
    pulse->Append(tween::ScaleTo(transform, rest * scale, PulseSeconds * 0.5f));
    pulse->Append(tween::ScaleTo(transform, rest, PulseSeconds * 0.5f));
    pulse->SetTarget(transform);
}

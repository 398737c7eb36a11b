/*
 * Hands each flyer its timing, look and path, starts it, and then polls the flyers'
 * IsEffectComplete flags until the whole burst can hide. The settings are copied anew at each
 * start, so changes to the burst's fields or placeholders take effect on the next EffectStart, not
 * in mid-flight.
 */
#include "slots/scene/ParticlesCoinCollect.h"

#include "platform/engine/core/Random.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "ui/audio/AudioManager.h"

namespace {

// Local coordinates are handed to the flyers as they are, so placeholders and flyers must share
// one parent space. A missing placeholder counts as the origin.
engine::Vector2 LocalXY(const engine::GameObject* placeHolder) {
    if (placeHolder == nullptr) return {0.0f, 0.0f};
    const engine::Vector3& at = placeHolder->transform()->localPosition();
    return {at.x, at.y};
}

}  // namespace

void ParticlesCoinCollect::EffectStart() {
    gameObject()->SetActive(true);
    IsAllEffectComplete = false;
    AudioManager::PlayOnShoot(Type == 1 ? TokenCollectAu : CoinCollectAu);
    const engine::Vector2 start = LocalXY(PlaceHolder0);
    for (std::size_t i = 0; i < ParticleChipList.size(); ++i) {
        ParticleCoin* coin = ParticleChipList[i];
        // An empty entry still uses up its place in the row: the flyer at index 5 leaves after 0.6
        // s whether or not index 4 exists.
        if (coin == nullptr) continue;
        coin->Index = static_cast<std::int32_t>(i);
        coin->Delay = DelaySet * static_cast<float>(i);
        coin->BezierTime1Set = BezierTime1Set;
        coin->BezierTime2Set = BezierTime2Set;
        coin->ScaleSpeed1Set = ScaleSpeed1Set;
        coin->ScaleSpeed2Set = ScaleSpeed2Set;
        coin->AlphaSpeed1Set = AlphaSpeed1Set;
        coin->AlphaSpeed2Set = AlphaSpeed2Set;
        coin->ScaleIntialSet = ScaleIntialSet;
        coin->AlphaIntialSet = AlphaIntialSet;
        coin->ScaleSpeed = ScaleSpeed1Set;
        coin->CurScale = ScaleIntialSet;
        coin->CurAlpha = AlphaIntialSet;
        static engine::RandomSource jitter("coin collect jitter");
        const auto jitterX = static_cast<float>(jitter.Range(-JitterRange, JitterRange));
        const auto jitterY = static_cast<float>(jitter.Range(-JitterRange, JitterRange));
        coin->transform()->SetLocalPosition({start.x + jitterX, start.y + jitterY, 0.0f});
        // The path starts at the spot without jitter; the jitter only spreads the flyers while
        // they wait to leave.
        coin->B1Position0 = start;
        coin->B1Position1 = LocalXY(PlaceHolder1);
        coin->B1Position2 = LocalXY(PlaceHolder2);
        coin->B1Position3 = LocalXY(PlaceHolder3);
        coin->B1Position4 = LocalXY(PlaceHolder4);
        // Must come last, since it copies the start scale, alpha and speeds set above into the
        // running values.
        coin->EffectStart();
    }
}

void ParticlesCoinCollect::Update() {
    if (EffectEndDelay > 0.0f) {
        EffectEndDelay -= engine::Time::unscaledDeltaTime();
        return;
    }
    // Rearmed before the scan, so an unfinished flyer means another full wait. The burst can
    // therefore stay active for up to about a second after the last arrival; an empty list hides
    // at the first check.
    EffectEndDelay = CompletionCheckSeconds;
    for (const auto& coin : ParticleChipList)
        if (coin != nullptr && !coin->IsEffectComplete) return;
    IsAllEffectComplete = true;
    gameObject()->SetActive(false);
}

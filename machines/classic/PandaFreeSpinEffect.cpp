/*
 * Runs the intro on independent timelines: Start queues the panel slides and the sound, while
 * Update counts towards the effect's appearance and the end. With the default values the panels
 * arrive at 1.4 seconds, the animation shows at 2 and the intro ends at 5.
 */
#include "machines/classic/PandaFreeSpinEffect.h"

#include <string>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "ui/audio/AudioManager.h"

engine::Transform* PandaFreeSpinEffect::Panel(int i) const { return transform()->Find("L" + std::to_string(i)); }

void PandaFreeSpinEffect::Start() {
    for (int i = 0; i < Panels; ++i) {
        engine::Transform* panel = Panel(i);
        if (panel == nullptr) continue;
        if (static_cast<std::size_t>(i) < PandaPositions.size())
            panel->SetLocalPosition(PandaPositions[static_cast<std::size_t>(i)]);
        tween::LocalMoveYTo(panel, 0.0f, MoveSeconds)->SetDelay(DelayMoveTime).SetUpdate(true);
    }
    engine::Transform* shown = transform()->Find("Effect");
    effect = shown != nullptr ? shown->GetComponent<skeleton::SkeletonGraphic>() : nullptr;
    StartCoroutine(PlaySound());
}

engine::Routine PandaFreeSpinEffect::PlaySound() {
    co_await engine::WaitForSecondsRealtime(DelaySoundPlay);
    AudioManager::PlayOnShoot(Au_Sound, 1.0f);
}

void PandaFreeSpinEffect::Update() {
    engine::Transform* shown = transform()->Find("Effect");
    ++updateIndex;
    if (updateIndex == 1 && shown != nullptr) shown->gameObject()->SetActive(false);
    deltaCrossTime += engine::Time::unscaledDeltaTime();
    if (deltaCrossTime > DelayCrossTime) {
        if (shown != nullptr) shown->gameObject()->SetActive(true);
        // From -100 the counter would need another 102 seconds to pass the default delay of 2,
        // long after the intro has ended at 5, so this comes once.
        deltaCrossTime = Done;
    }
    deltaDestroyTime += engine::Time::unscaledDeltaTime();
    if (deltaDestroyTime > DelayDestroyTime) {
        deltaDestroyTime = Done;
        // The callback is optional and runs while the object and its panels still exist. The
        // tweens are killed before Destroy so that none goes on moving a destroyed panel.
        if (DestroyAction) DestroyAction();
        for (int i = 0; i < Panels; ++i) {
            if (engine::Transform* panel = Panel(i)) tween::TweenManager::Kill(panel);
        }
        engine::Object::Destroy(gameObject());
    }
}

#pragma once
// The free-spin intro of the Panda machine (shown as Rozaz): a copy of the machine's intro template that runs by itself
// once made. Its five panels, children "L0" to "L4", start at the places of the marked letters that triggered
// (PandaPositions) and after DelayMoveTime slide to the middle line (local y 0) in `MoveSeconds`; the sound plays after
// DelaySoundPlay; the skeletal animation (child "Effect") shows after DelayCrossTime; after DelayDestroyTime the intro
// runs DestroyAction once, stops its panels' tweens and destroys itself. With fewer than five positions the panels
// without one stay where the template put them; the intro still ends and calls back. Everything counts unscaled time,
// so the intro runs while a pop-up holds the game clock. Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/time/Routine.h"
#include "platform/skeleton/SkeletonGraphic.h"

class PandaFreeSpinEffect : public engine::Component {
public:
    static constexpr int Panels = 5;
    static constexpr float MoveSeconds = 0.4f;
    // Set past any delay once its moment has come, so that it comes once.
    static constexpr float Done = -100.0f;

    std::function<void()> DestroyAction;
    std::vector<engine::Vector3> PandaPositions;
    float DelayMoveTime = 1.0f;
    float DelayCrossTime = 2.0f;
    float DelayDestroyTime = 5.0f;
    std::shared_ptr<audio::AudioClip> Au_Sound;
    float DelaySoundPlay = 1.0f;
    float deltaDestroyTime = 0.0f;
    float deltaCrossTime = 0.0f;
    engine::Ref<skeleton::SkeletonGraphic> effect;
    int updateIndex = 0;

    void Start() override;
    void Update() override;

private:
    engine::Routine PlaySound();
    engine::Transform* Panel(int i) const;
};

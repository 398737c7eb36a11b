#pragma once
// Ridaduv's re-spin banner (a component of its own on the machine's child "RidaduvReSpinEffect"): Show places the cloud
// above and the title below and moves both in to the middle over `MoveSeconds` after DelayTime; DelayTime +
// `ShowSeconds` after the show both leave again (the cloud downwards, the title upwards, `MoveSeconds`), and
// `HideSeconds` after the title has gone the banner dispatches "SpinReStartEndTip". Its parts are the children "Cloud"
// and "Title" (either may be missing: the timing stays). Everything runs on real time, so the banner plays while the
// game clock is held. Main thread only.

#include "platform/engine/core/Ref.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"

class RidaduvReSpinEffect : public engine::Component {
public:
    static constexpr const char* ClassName = "RidaduvReSpinEffect";
    // Where the parts start from and leave to, and how long each move takes.
    static constexpr float PartOffset = 600.0f;
    static constexpr float MoveSeconds = 0.65f;
    // How long the banner stays after its delay, and how long after the parts have gone it signals the end.
    static constexpr float ShowSeconds = 1.0f;
    static constexpr float HideSeconds = 2.0f;

    engine::Ref<engine::RectTransform> Cloud, Title;
    float DelayTime = 0.5f;
    bool isDelay = false;
    float delayTime = 0.0f;

    void Awake() override;
    void Update() override;

    void Show();
    // Waits for the parts to leave and the rest after them, then signals the end.
    engine::Routine Hide();
};

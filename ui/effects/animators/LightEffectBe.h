#pragma once
// A light strip that sweeps across a button or banner: while IsLight is on the object shows (scale 1) and every
// 1.5 s of game time (the countdown pauses at time scale 0) the strip jumps to its left position and slides its
// anchored x to the right one over 1 s of real time with the default ease; the first sweep starts on the first
// frame. While IsLight is off the object is hidden by scale 0.

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"

class LightEffectBe : public engine::Component {
public:
    static constexpr float lightDelaySet = 1.5f;

    bool IsLight = false;
    float LightDelay = 0.0f;
    engine::Ref<engine::RectTransform> lightRectTransform;
    engine::Vector3 lightRectTransformLeftPos{-139.1f, -0.4f, 0.0f};
    engine::Vector3 lightRectTransformRightPos{139.1f, -0.4f, 0.0f};

    void Update() override;
};

#pragma once
// Breathes its object's scale between MinScale and MaxScale at ScaleSpeed scale units per second of real time, so
// it keeps breathing while a pop-up holds the game clock. At a turn (CurScale at TarScale) the target flips to the
// other limit; a value strictly between the limits never starts. Switched off (IsEnable), the object goes back to
// scale 1 while CurScale keeps its phase. With the defaults: 1 to 0.9 in 0.5 s and back in 0.5 s.

#include "platform/engine/objects/Component.h"

class BreathScale : public engine::Component {
public:
    bool IsEnable = true;
    float MinScale = 0.9f;
    float MaxScale = 1.0f;
    int ScaleDirection = -1;  // 1 while growing, -1 while shrinking
    float ScaleSpeed = 0.2f;
    float TarScale = 1.0f;
    float CurScale = 1.0f;

    void Update() override;
};

#pragma once
// Three spinners that turn their object every frame:
// - Rotation: Ima's local z angle falls by Speed degrees per second of real time;
// - Rotate: a turn about the vertical axis at 100 degrees per second of game time (stops at time scale 0),
//   starting from the object's world angles on its first frame;
// - ForeverRotation: local angles (0, 0, z + Speed x t), t real time with IsUnscaledDeltaTime, else game time; the
//   x and y tilts are dropped. The default turns clockwise at 100 degrees per second.

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/ui/Image.h"

class Rotation : public engine::Component {
public:
    engine::Ref<engine::Image> Ima;
    float Speed = 1.0f;

    void Update() override;
};

class Rotate : public engine::Component {
public:
    engine::Vector3 angle;

    void Start() override;
    void Update() override;
};

class ForeverRotation : public engine::Component {
public:
    float Speed = -100.0f;
    bool IsUnscaledDeltaTime = false;

    void Update() override;
};

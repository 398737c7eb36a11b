/*
 * Turns objects by speed times frame time, so the rate does not depend on the frame rate. Rotation
 * and ForeverRotation read the current angle back each frame and carry on from outside changes to
 * z; Rotate adds to its own stored angle.
 */
#include "ui/effects/animators/Spinners.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Time.h"

namespace {
constexpr float kRotateSpeed = 100.0f;
}  // namespace

void Rotation::Update() {
    engine::Image* image = Ima.get();
    if (image == nullptr) return;
    engine::Vector3 angles = image->transform()->localEulerAngles();
    angles.z -= Speed * engine::Time::unscaledDeltaTime();
    image->transform()->SetLocalEulerAngles(angles);
}

void Rotate::Start() { angle = transform()->eulerAngles(); }

// Writes all three stored angles, so a rotation set elsewhere after Start is overwritten on the
// next frame.
void Rotate::Update() {
    angle.y += kRotateSpeed * engine::Time::deltaTime();
    transform()->SetEulerAngles(angle);
}

void ForeverRotation::Update() {
    const float t = IsUnscaledDeltaTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    const float z = transform()->localEulerAngles().z;
    transform()->SetLocalEulerAngles({0.0f, 0.0f, z + Speed * t});
}

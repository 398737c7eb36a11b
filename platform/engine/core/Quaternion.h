#pragma once
// A rotation. Angles are in degrees and applied in the order z, then x, then y (about the parent's axes).

#include "platform/engine/core/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quaternion identity() { return {}; }
    static Quaternion Euler(const Vector3& degrees);
    // Angles in [0, 360) that give this rotation.
    Vector3 eulerAngles() const;
    Quaternion Inverse() const;

    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(const Vector3& v) const;
    constexpr bool operator==(const Quaternion& o) const = default;
};

}  // namespace engine

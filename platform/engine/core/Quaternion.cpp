#include "platform/engine/core/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;

float Wrap360(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d < 0.0) d += 360.0;
    // Tiny negative angles would otherwise round to 360.
    if (d >= 360.0 - 1e-4) d = 0.0;
    if (std::fabs(d) < 1e-4) d = 0.0;
    return static_cast<float>(d);
}

Quaternion AxisAngle(double ax, double ay, double az, double radians) {
    const double s = std::sin(radians / 2.0);
    return {static_cast<float>(ax * s), static_cast<float>(ay * s), static_cast<float>(az * s),
            static_cast<float>(std::cos(radians / 2.0))};
}

}  // namespace

Quaternion Quaternion::Euler(const Vector3& degrees) {
    const Quaternion qx = AxisAngle(1, 0, 0, degrees.x * kDegToRad);
    const Quaternion qy = AxisAngle(0, 1, 0, degrees.y * kDegToRad);
    const Quaternion qz = AxisAngle(0, 0, 1, degrees.z * kDegToRad);
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    // Rotation matrix entries of this quaternion (assumed unit length).
    const double xx = x * x, yy = y * y, zz = z * z;
    const double xy = x * y, xz = x * z, yz = y * z, wx = w * x, wy = w * y, wz = w * z;
    const double r00 = 1 - 2 * (yy + zz), r02 = 2 * (xz + wy);
    const double r10 = 2 * (xy + wz), r11 = 1 - 2 * (xx + zz), r12 = 2 * (yz - wx);
    const double r20 = 2 * (xz - wy), r22 = 1 - 2 * (xx + yy);
    const double sx = std::clamp(-r12, -1.0, 1.0);
    const double ex = std::asin(sx);
    double ey = 0.0;
    double ez = 0.0;
    if (std::fabs(sx) < 0.9999999) {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        ey = std::atan2(-r20, r00);
    }
    return {Wrap360(ex / kDegToRad), Wrap360(ey / kDegToRad), Wrap360(ez / kDegToRad)};
}

Quaternion Quaternion::Inverse() const {
    const float n = x * x + y * y + z * z + w * w;
    if (n <= 0.0f) return identity();
    return {-x / n, -y / n, -z / n, w / n};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(const Vector3& v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    const Vector3 q{x, y, z};
    auto cross = [](const Vector3& a, const Vector3& b) {
        return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    const Vector3 t = cross(q, v) * 2.0f;
    return v + t * w + cross(q, t);
}

}  // namespace engine

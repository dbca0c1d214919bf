#pragma once
#include "engine/math/vector.h"

namespace engine {

// Rotation. Euler angles are in degrees and apply about Z, then X, then Y (roll, pitch, yaw).
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion Identity() { return {}; }
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float pitch, float yaw, float roll) { return Euler({pitch, yaw, roll}); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion Inverse(Quaternion q);
    static float Angle(Quaternion a, Quaternion b);
    // Canonical read-back: each angle in [0,360), pitch within +-90.
    Vector3 EulerAngles() const;
    Quaternion Normalized() const;
    // Inline: every world transform folds these per frame.
    constexpr Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    constexpr Vector3 operator*(Vector3 v) const {
        const Vector3 axis{x, y, z};
        const Vector3 t = Vector3::Cross(axis, v) * 2.0f;
        return v + t * w + Vector3::Cross(axis, t);
    }
    constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace engine

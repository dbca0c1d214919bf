#include "engine/math/quaternion.h"

#include "engine/math/mathf.h"

namespace engine {

namespace {

// Within this of a pole (about 0.001 degrees of pitch) the rotation reads as pitch exactly +-90,
// so float noise in an exact 90 does not split the turn between yaw and roll.
constexpr float kPoleEpsilon = 0.00001f;

Quaternion AboutUnitAxis(Vector3 axis, float degrees) {
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// Maps (-360,360] to [0,360); also turns -0 and a rounded-up 360 into 0.
float CanonicalDegrees(float degrees) {
    if (degrees < 0.0f) degrees += 360.0f;
    if (degrees >= 360.0f) degrees -= 360.0f;
    return degrees + 0.0f;
}

// Shortest turn carrying +Z onto the unit vector `to`.
Quaternion FromForward(Vector3 to) {
    Vector3 axis = Vector3::Cross(Vector3::Forward(), to);
    float w = 1.0f + to.z;
    if (w < 0.000001f) return {0, 1, 0, 0};
    return Quaternion(axis.x, axis.y, axis.z, w).Normalized();
}

// Rotation whose columns are the orthonormal basis (right, up, forward).
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    float trace = r.x + u.y + f.z;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        return {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    }
    if (r.x > u.y && r.x > f.z) {
        float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        return {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    }
    if (u.y > f.z) {
        float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        return {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    }
    float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
    return {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
}

}  // namespace

Quaternion Quaternion::Euler(Vector3 degrees) {
    return AboutUnitAxis(Vector3::Up(), degrees.y) * AboutUnitAxis(Vector3::Right(), degrees.x) *
           AboutUnitAxis(Vector3::Forward(), degrees.z);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 unit = axis.Normalized();
    if (unit == Vector3::Zero()) return Identity();
    return AboutUnitAxis(unit, degrees);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r == Vector3::Zero()) return FromForward(f);
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float cosine = Dot(a, b);
    if (cosine < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float wa = 1.0f - t;
    float wb = t;
    // Nearly equal rotations blend linearly: sin(theta) is too small to divide by.
    if (cosine < 0.9995f) {
        float theta = std::acos(cosine);
        float sine = std::sin(theta);
        wa = std::sin(wa * theta) / sine;
        wb = std::sin(wb * theta) / sine;
    }
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb)
        .Normalized();
}

Quaternion Quaternion::Inverse(Quaternion q) {
    float sqrNorm = Dot(q, q);
    if (sqrNorm == 0.0f) return Identity();
    return {-q.x / sqrNorm, -q.y / sqrNorm, -q.z / sqrNorm, q.w / sqrNorm};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float cosine = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    if (cosine > 1.0f - 0.000001f) return 0.0f;
    return std::acos(cosine) * 2.0f * Mathf::Rad2Deg;
}

Vector3 Quaternion::EulerAngles() const {
    // For q = qY * qX * qZ with pitch in [-90,90]: a = |cos+sin| and b = |cos-sin| of half the pitch,
    // and half the sum and difference of yaw and roll come straight from the components. Each is
    // well conditioned up to the poles, unlike angles read from matrix entries.
    float a = std::sqrt((w + x) * (w + x) + (y - z) * (y - z));
    float b = std::sqrt((w - x) * (w - x) + (y + z) * (y + z));
    float halfSum = std::atan2(y + z, w - x);
    float halfDifference = std::atan2(y - z, w + x);
    // At the poles yaw and roll turn about the same axis; the whole turn goes into yaw.
    if (b < kPoleEpsilon) return {90.0f, CanonicalDegrees(2.0f * halfDifference * Mathf::Rad2Deg), 0.0f};
    if (a < kPoleEpsilon) return {270.0f, CanonicalDegrees(2.0f * halfSum * Mathf::Rad2Deg), 0.0f};
    float pitch = 2.0f * std::atan2(a, b) * Mathf::Rad2Deg - 90.0f;
    float yaw = (halfSum + halfDifference) * Mathf::Rad2Deg;
    float roll = (halfSum - halfDifference) * Mathf::Rad2Deg;
    return {CanonicalDegrees(pitch), CanonicalDegrees(yaw), CanonicalDegrees(roll)};
}

Quaternion Quaternion::Normalized() const {
    float magnitude = std::sqrt(Dot(*this, *this));
    if (magnitude < 0.00001f) return Identity();
    return {x / magnitude, y / magnitude, z / magnitude, w / magnitude};
}

}  // namespace engine

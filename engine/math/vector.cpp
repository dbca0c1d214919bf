/*
 * Holds the vector operations that need more than plain arithmetic: normalizing, interpolating,
 * stepping toward a target, measuring angles and smoothing. They keep no state of their own;
 * SmoothDamp carries its velocity from call to call through the caller's reference. Degenerate
 * lengths are caught before the divisions that they would upset.
 */
#include "engine/math/vector.h"

#include "engine/math/mathf.h"

namespace engine {

namespace {

// Below this length a direction is noise, not a direction.
constexpr float kNormalizeEpsilon = 0.00001f;
// Compared with the product of both lengths, not with one of them: two vectors of length 1e-8 give
// 1e-16 and count as having no angle.
constexpr float kAngleEpsilonSqr = 1e-15f;

}  // namespace

Vector2 Vector2::Normalized() const {
    float magnitude = Magnitude();
    if (magnitude > kNormalizeEpsilon) return *this / magnitude;
    return Zero();
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    Vector2 toTarget = target - current;
    float sqrDistance = toTarget.SqrMagnitude();
    // The zero test also protects the division below. A negative maxDelta steps away from the
    // target, so its sign is checked before squaring would hide it. From the origin to (3, 4) with
    // maxDelta 2, the distance is 5 and the result is (1.2, 1.6).
    if (sqrDistance == 0.0f || (maxDelta >= 0.0f && sqrDistance <= maxDelta * maxDelta)) return target;
    return current + toTarget / std::sqrt(sqrDistance) * maxDelta;
}

// Too short a vector gives exactly zero, which Quaternion::LookRotation and AngleAxis test for to
// detect a missing direction.
Vector3 Vector3::Normalized() const {
    float magnitude = Magnitude();
    if (magnitude > kNormalizeEpsilon) return *this / magnitude;
    return Zero();
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 toTarget = target - current;
    float sqrDistance = toTarget.SqrMagnitude();
    if (sqrDistance == 0.0f || (maxDelta >= 0.0f && sqrDistance <= maxDelta * maxDelta)) return target;
    return current + toTarget / std::sqrt(sqrDistance) * maxDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < kAngleEpsilonSqr) return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos would return NaN.
    float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

// Follows a critically damped spring toward the target. The caller keeps velocity between calls,
// since each step starts from the value the last one left.
Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x without calling exp: x = 1 gives 1 / 2.715, about 0.368.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 originalTarget = target;
    Vector3 change = current - target;
    float maxChange = maxSpeed * smoothTime;
    float sqrChange = change.SqrMagnitude();
    // Shortens the gap the spring sees, which limits the speed toward distant targets; the working
    // target moves to match, and the real one stays in originalTarget.
    if (sqrChange > maxChange * maxChange) change = change / std::sqrt(sqrChange) * maxChange;
    target = current - change;
    Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * exp;
    Vector3 output = target + (change + temp) * exp;
    // A positive dot product means the step went past the real target, so it stops there and drops
    // the velocity instead of swinging back.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = Zero();
    }
    return output;
}

}  // namespace engine

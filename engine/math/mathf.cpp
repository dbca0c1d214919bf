/*
 * Scalar helpers for clamping, interpolation, angles in degrees, damping and rounding. The angle
 * functions wrap differences through Repeat to find the shorter way round, and the rounding
 * functions share RoundToEven, which sends halves to the even neighbour. The functions keep no
 * state; SmoothDamp's velocity belongs to the caller.
 */
#include "engine/math/mathf.h"

#include <cmath>
#include <limits>

namespace engine::Mathf {

namespace {

// Exact for finite values: v - floor(v) loses no bits, so the half is detected exactly.
template <typename T>
T RoundToEven(T v) {
    if (!std::isfinite(v)) return v;
    T lower = std::floor(v);
    T fraction = v - lower;
    if (fraction > T(0.5)) return lower + T(1);
    if (fraction < T(0.5)) return lower;
    // An odd lower neighbour means the upper one is even: 2.5 gives 2, 3.5 gives 4 and -2.5 gives
    // -2.
    return std::fmod(lower, T(2)) == T(0) ? lower : lower + T(1);
}

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

}  // namespace

// A NaN fails both comparisons and is returned unchanged.
float Clamp(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

int Clamp(int v, int lo, int hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero.
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

float LerpAngle(float a, float b, float t) {
    // Takes the shorter way round: from 350 to 10 the difference wraps to 20. The result is not
    // wrapped, so t = 1 gives 370.
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself within the last step prevents overshoot and rounding leftovers.
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // Arrival gives the target as passed in, not current plus delta: 350 towards 10 returns 10
    // with a step of 30, but 355 with a step of 5.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// Spring-like easing without oscillation. The caller must keep velocity between calls, as each
// step reads and updates it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // Keeps the division below finite when smoothTime is zero or negative.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A rational approximation of e^-x, the decay over this step.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance that is eased also limits the speed, so the working target moves
    // closer when the real one is far away.
    float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step reaches or passes the real target; it then stops there with no velocity
    // left to carry it on.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// Using floor wraps negative input upwards: -30 over 360 gives 330. The clamp absorbs rounding
// error that could land just outside the range.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

// Folds a double-length cycle back on itself: 5 with length 3 gives 3 - |5 - 3| = 1.
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

// Zero counts as positive, so the result is never 0.
float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }

float Round(float v) { return RoundToEven(v); }

int RoundToInt(float v) { return static_cast<int>(RoundToEven(v)); }

double RoundHalfEven(double v, int decimals) {
    // Beyond 1e16 a double has no fractional digits left to round.
    if (!(std::fabs(v) < 1e16)) return v;
    // Clamping keeps the index inside the table; decimals outside 0..15 use the nearest end.
    double scale = kPowersOfTen[Clamp(decimals, 0, 15)];
    return RoundToEven(v * scale) / scale;
}

bool Approximately(float a, float b) {
    // The absolute floor only absorbs denormal noise; everything else is relative.
    constexpr float tiny = std::numeric_limits<float>::denorm_min() * 8.0f;
    // The tolerance grows with the larger magnitude: 1000000 and 1000000.5 count as equal, 1 and
    // 1.5 do not. The comparison is strict, so two zeros match only thanks to the floor.
    return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), tiny);
}

float Abs(float v) { return std::fabs(v); }

// If either value is NaN the comparison fails and b is returned; Max does the same.
float Min(float a, float b) { return a < b ? a : b; }

float Max(float a, float b) { return a > b ? a : b; }

}  // namespace engine::Mathf

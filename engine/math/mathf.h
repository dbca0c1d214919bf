#pragma once
#include <cstdint>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Infinity = __builtin_huge_valf();

float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float LerpAngle(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
float MoveTowardsAngle(float current, float target, float maxDelta);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
float SmoothStep(float from, float to, float t);
// Shortest signed difference between two angles in degrees, in [-180,180].
float DeltaAngle(float current, float target);
float Repeat(float t, float length);
float PingPong(float t, float length);
// 1 for zero and positive values, -1 for negative.
float Sign(float v);
int CeilToInt(float v);
int FloorToInt(float v);
// Rounds to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4).
float Round(float v);
int RoundToInt(float v);
double RoundHalfEven(double v, int decimals);
bool Approximately(float a, float b);
float Abs(float v);
float Min(float a, float b);
float Max(float a, float b);

}  // namespace engine::Mathf

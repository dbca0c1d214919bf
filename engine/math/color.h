/*
 * A small colour value with componentwise arithmetic, blending and named constants, which limits
 * no channel to a range.
 */
#pragma once

namespace engine {

// Unclamped linear colour; components are usually in 0..1.
struct Color {
    // The default is opaque black, unlike Clear, whose alpha is 0.
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // Alpha takes part in the arithmetic: adding two opaque colours gives an alpha of 2.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Scaling by 0.5 halves alpha as well; WithAlpha can put the old alpha back.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // Compares floats exactly, with no tolerance for rounding.
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Color Lerp(Color a, Color b, float t);
    static Color LerpUnclamped(Color a, Color b, float t);
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1}; }
};

}  // namespace engine

#pragma once

namespace engine {

// Kinds of value a tween shortcut writes.
enum class TweenFamily { None, Position, Rotation, Scale, Size, Color, Fill, Text, Value, Volume };

// Parts of a value, as bits: axes of vectors, or the colour and alpha parts of a colour.
namespace TweenChannel {
inline constexpr unsigned X = 1, Y = 2, Z = 4, XY = X | Y, XYZ = X | Y | Z;
inline constexpr unsigned Rgb = 1, Alpha = 2, Rgba = Rgb | Alpha;
inline constexpr unsigned All = ~0u;
}  // namespace TweenChannel

// What a tween writes on its target. Two tweens on one target fight when they write the same
// part of the same value, so the one that starts later replaces the other. World and local
// positions (and anchored positions) are one family: moving one moves the other.
struct TweenProperty {
    TweenFamily family = TweenFamily::None;
    int key = 0;  // which value of the family (a material property id), 0 when there is one
    unsigned channels = 0;

    bool Overlaps(const TweenProperty& o) const {
        return family != TweenFamily::None && family == o.family && key == o.key && (channels & o.channels) != 0;
    }
};

}  // namespace engine

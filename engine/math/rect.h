/*
 * Two value types for regions: a 2D rectangle stored as its minimum corner and size, and a 3D box
 * stored as its center and full size, with edges worked out on each call.
 */
#pragma once
#include "engine/math/vector.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    // The maximum edges are excluded, so a point on the border of two adjoining rectangles belongs
    // to one of them, and a rectangle without positive width and height contains nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

// Axis-aligned box in world space.
struct Bounds {
    // The size is the full edge length; Extents gives half of it.
    Vector3 center, size;
    constexpr Vector3 Min() const { return center - size * 0.5f; }
    constexpr Vector3 Max() const { return center + size * 0.5f; }
    constexpr Vector3 Extents() const { return size * 0.5f; }
};

}  // namespace engine

#pragma once
#include "engine/math/vector.h"

namespace engine {

class RectTransform;

// Screen-space helpers for rectangles under screen-space canvases, where world space is
// screen pixels.

// The screen point in the rectangle's local space, on the rectangle's plane. False when the
// rectangle is seen edge-on.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& localPoint);

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);

// Where a world point of a screen-space canvas shows on the screen.
inline Vector2 WorldToScreenPoint(Vector3 world) { return {world.x, world.y}; }

}  // namespace engine

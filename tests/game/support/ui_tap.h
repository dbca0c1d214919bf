#pragma once
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "game/support/game_harness.h"

// Presses and releases the pointer at the middle of a UI object as drawn now, as a player's
// finger does: a layer on top that catches pointers takes the press instead.
inline void TapOn(GameHarness& h, engine::SceneObject& o) {
    engine::Vector3 corners[4];
    engine::GetRectTransform(o)->GetWorldCorners(corners);
    const engine::Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    engine::Input::Get().InjectPointer(0, engine::PointerAction::Down, at);
    h.Frames(1);
    engine::Input::Get().InjectPointer(0, engine::PointerAction::Up, at);
    h.Frames(1);
}

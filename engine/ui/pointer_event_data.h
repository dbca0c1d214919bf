#pragma once
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector.h"

namespace engine {

// One pointer (finger or mouse) as the UI handlers see it. Positions are screen pixels.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;  // since the previous frame
    Vector2 pressPosition;
    Ref<SceneObject> pointerPress;  // object that handled the press; it gets the release
    Ref<SceneObject> pointerDrag;   // object that gets the drag events
    Ref<SceneObject> pointerCurrentRaycast;  // topmost pointer-catching graphic under the pointer
    bool dragging = false;
    bool eligibleForClick = false;
};

}  // namespace engine

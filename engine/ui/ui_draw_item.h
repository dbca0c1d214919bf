#pragma once
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

class Graphic;
class Image;
class Text;

// One graphic as the renderer draws it, in screen pixels (origin bottom-left).
struct UIDrawItem {
    const Graphic* graphic = nullptr;
    const Image* image = nullptr;  // set when the graphic is an image (sprite, type, fill)
    const Text* text = nullptr;    // set when it is a text (string, size, alignment, rich text)
    Vector3 corners[4];            // bottom-left, top-left, top-right, bottom-right
    Rect rect;                     // screen-space bounds of the corners
    Color color;                   // graphic colour x transition tint, alpha x canvas-group alpha
    bool clipped = false;          // when set, draw only inside clipRect (the masks' scissor)
    Rect clipRect;
    int sortingOrder = 0;          // of the canvas it draws in
    bool raycastable = false;      // catches pointers: raycast target, not blocked by a group
};

}  // namespace engine

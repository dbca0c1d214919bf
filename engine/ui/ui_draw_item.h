#pragma once
#include <cstdint>
#include <memory>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

class Graphic;
class Image;
class Sprite;
class Text;

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
enum class FontStyle { Normal, Bold, Italic, BoldItalic };

// What an image draws with, copied from it (see Image for the meaning of each field).
struct ImageLook {
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    float pixelsPerUnitMultiplier = 1;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
};

// What a text draws with, copied from it; the characters are kept by the draw list.
struct TextLook {
    uint32_t start = 0, length = 0;  // into the list's text characters
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lineSpacing = 1;
};

// One graphic as the renderer draws it, in screen pixels (origin bottom-left). The renderer
// reads only the copied values; the pointers say which graphic it was, for hit tests and tests.
struct UIDrawItem {
    const Graphic* graphic = nullptr;
    const Image* image = nullptr;  // set when the graphic is an image; `look` holds its values
    const Text* text = nullptr;    // set when it is a text; `textLook` holds its values
    ImageLook look;
    TextLook textLook;
    Vector2 size;                  // the rectangle in canvas units
    Vector3 corners[4];            // bottom-left, top-left, top-right, bottom-right
    Rect rect;                     // screen-space bounds of the corners
    Color color;                   // graphic colour x transition tint, alpha x canvas-group alpha
    bool clipped = false;          // when set, draw only inside clipRect (the masks' scissor)
    Rect clipRect;
    int sortingOrder = 0;          // of the canvas it draws in
    bool raycastable = false;      // catches pointers: raycast target, not blocked by a group
};

}  // namespace engine

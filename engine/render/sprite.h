#pragma once
#include <memory>

#include "engine/core/resources.h"
#include "engine/math/rect.h"
#include "engine/render/texture_2d.h"

namespace engine {

// A rectangle of a texture, in pixels, with its pivot as a fraction of the rectangle.
class Sprite : public virtual Asset {
public:
    std::shared_ptr<Texture2D> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    // Pixels of the rectangle, from its left, bottom, right and top edges, that a sliced image
    // keeps unstretched (the corners of a rounded panel); zero for none.
    Vector4 border;
};

}  // namespace engine

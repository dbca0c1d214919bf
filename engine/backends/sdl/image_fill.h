#pragma once
#include <vector>

#include "engine/math/vector.h"
#include "engine/ui/image.h"

namespace engine {

// The part of an image's rectangle that shows, as triangles (three points each) in the unit
// square: (0, 0) bottom-left, (1, 1) top-right. A filled image shows the share its fill
// amount, method, origin and direction give; every other image the whole square.
void ImageFillTriangles(const ImageLook& image, std::vector<Vector2>& out);
void ImageFillTriangles(const Image& image, std::vector<Vector2>& out);

// A corner of an image's triangles: where it lies in the image's rectangle and where it reads
// the sprite's rectangle, both in unit squares with (0, 0) bottom-left.
struct ImageVertex {
    Vector2 position;
    Vector2 uv;
    bool operator==(const ImageVertex&) const = default;
};

// The triangles (three corners each) that draw the image over a rectangle of `size` canvas
// units. Sliced and tiled images with a sprite lay out the sprite's border in canvas units,
// shrunk evenly where the rectangle is too small for both sides; tiled ones repeat the
// middle (at most kMaxTiles times a side, larger beyond). Other images give their fill with
// the picture stretched over the rectangle.
void ImageTriangles(const ImageLook& image, Vector2 size, std::vector<ImageVertex>& out);
void ImageTriangles(const Image& image, Vector2 size, std::vector<ImageVertex>& out);
inline constexpr int kMaxTiles = 64;

}  // namespace engine

#pragma once
#include <vector>

#include "engine/math/vector.h"
#include "engine/ui/image.h"

namespace engine {

// The part of an image's rectangle that shows, as triangles (three points each) in the unit
// square: (0, 0) bottom-left, (1, 1) top-right. A filled image shows the share its fill
// amount, method, origin and direction give; every other image the whole square.
void ImageFillTriangles(const Image& image, std::vector<Vector2>& out);

}  // namespace engine

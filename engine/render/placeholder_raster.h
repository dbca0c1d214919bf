#pragma once
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

class Texture2D;

// Anti-aliased coverage of simple shapes on a square of pixels, for the generated sprites.
// Coordinates are pixels with (0, 0) the bottom-left corner, y up, as textures store rows.
// Every stroke has round ends and joins, so all generated art shares one corner style.
class PlaceholderRaster {
public:
    explicit PlaceholderRaster(int size);

    int size() const { return size_; }

    // Adds coverage (the union of shapes), or with `erase` cuts the shape out again.
    void Line(Vector2 a, Vector2 b, float width, bool erase = false);
    // Counter-clockwise from `fromDegrees` to `toDegrees` (0 is +x).
    void Arc(Vector2 centre, float radius, float fromDegrees, float toDegrees, float width, bool erase = false);
    void Disc(Vector2 centre, float radius, bool erase = false);
    // A filled polygon (either winding), grown by `roundness` all round so its corners are round.
    void Polygon(const std::vector<Vector2>& points, float roundness, bool erase = false);

    float CoverageAt(int x, int y) const { return coverage_[size_t(y * size_ + x)]; }

    // Writes `color` with the coverage as alpha into every pixel of `out` (which must be this size).
    void WriteTo(Texture2D& out, Color color) const;

private:
    template <class Distance>
    void Apply(Distance distance, bool erase);

    int size_;
    std::vector<float> coverage_;
};

// Signed distance from `p` to a rounded rectangle (negative inside).
float RoundedRectDistance(Vector2 p, Vector2 min, Vector2 max, float radius);

}  // namespace engine

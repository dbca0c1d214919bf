/*
 * Draws soft-edged shapes into a square grid of coverage values from 0 to 1 and finally writes
 * them to a texture as the alpha of a single colour. Each shape is given as a distance in pixels,
 * negative inside and positive outside, which Apply turns into coverage and merges into the grid.
 * RoundedRectDistance follows the same sign convention.
 */
#include "engine/render/placeholder_raster.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/render/texture_2d.h"

namespace engine {

namespace {

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a, ap = p - a;
    const float lengthSq = Vector2::Dot(ab, ab);
    // Clamping to the segment gives lines round ends; a segment of zero length is treated as a
    // point, which avoids dividing by zero.
    const float t = lengthSq > 0 ? std::clamp(Vector2::Dot(ap, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
    return Length(ap - ab * t);
}

// The angle of `v` in degrees measured counter-clockwise from `from`, in [0, 360).
float SweepFrom(Vector2 v, float from) {
    float a = std::atan2(v.y, v.x) * Mathf::Rad2Deg - from;
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360 : a;
}

Vector2 OnCircle(Vector2 c, float r, float degrees) {
    const float rad = degrees * Mathf::Deg2Rad;
    return {c.x + r * std::cos(rad), c.y + r * std::sin(rad)};
}

bool Inside(Vector2 p, const std::vector<Vector2>& points) {
    bool inside = false;
    // Counts the edges crossed by a ray towards +x. The test on y skips horizontal edges, so the
    // division never meets a zero height, and a corner shared by two edges is not counted twice.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vector2 a = points[i], b = points[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

}  // namespace

PlaceholderRaster::PlaceholderRaster(int size) : size_(size), coverage_(size_t(size * size), 0.0f) {}

template <class Distance>
void PlaceholderRaster::Apply(Distance distance, bool erase) {
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) {
            // One pixel of soft edge, centred on the shape's outline.
            const float c = Mathf::Clamp01(0.5f - distance(Vector2{float(x) + 0.5f, float(y) + 0.5f}));
            float& out = coverage_[size_t(y * size_ + x)];
            // Taking the larger value keeps overlapping shapes from adding up at their soft edges;
            // erasing lowers only what is already there.
            out = erase ? std::min(out, 1 - c) : std::max(out, c);
        }
}

void PlaceholderRaster::Line(Vector2 a, Vector2 b, float width, bool erase) {
    Apply([&](Vector2 p) { return SegmentDistance(p, a, b) - width * 0.5f; }, erase);
}

void PlaceholderRaster::Arc(Vector2 centre, float radius, float fromDegrees, float toDegrees, float width, bool erase) {
    const float span = toDegrees - fromDegrees;
    const Vector2 first = OnCircle(centre, radius, fromDegrees), last = OnCircle(centre, radius, toDegrees);
    Apply(
        [&](Vector2 p) {
            // From 180 to 450 the span is 270: a pixel at 45 degrees sweeps 225 and is measured to
            // the circle, while one at 135 sweeps 315 and is measured to the nearer end, which
            // rounds the ends.
            const Vector2 v = p - centre;
            float d = SweepFrom(v, fromDegrees) <= span ? std::fabs(Length(v) - radius)
                                                        : std::min(Length(p - first), Length(p - last));
            return d - width * 0.5f;
        },
        erase);
}

void PlaceholderRaster::Disc(Vector2 centre, float radius, bool erase) {
    Apply([&](Vector2 p) { return Length(p - centre) - radius; }, erase);
}

void PlaceholderRaster::Polygon(const std::vector<Vector2>& points, float roundness, bool erase) {
    if (points.size() < 3) return;
    // The polygon grown by `roundness` all round, which rounds its corners.
    Apply(
        [&](Vector2 p) {
            float edge = 1e9f;
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
                edge = std::min(edge, SegmentDistance(p, points[j], points[i]));
            // With roundness 3, a point 2 pixels outside gives min(2, -1) = -1 and is covered.
            return std::min(Inside(p, points) ? -edge : edge, edge - roundness);
        },
        erase);
}

void PlaceholderRaster::WriteTo(Texture2D& out, Color color) const {
    auto byte = [](float v) { return uint8_t(std::lround(Mathf::Clamp01(v) * 255)); };
    for (size_t i = 0; i < coverage_.size(); ++i) {
        // `out` needs room for size_ * size_ RGBA pixels and the same width, or the rows shift.
        uint8_t* p = &out.pixels[i * 4];
        p[0] = byte(color.r);
        p[1] = byte(color.g);
        p[2] = byte(color.b);
        p[3] = byte(color.a * coverage_[i]);
    }
    out.MarkChanged();
}

float RoundedRectDistance(Vector2 p, Vector2 min, Vector2 max, float radius) {
    const Vector2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
    // `q` is measured from the centre of the corner's arc, so `radius` should not exceed half the
    // shorter side. For a square from 0 to 10 with radius 2, the centre gives -5 and the corner
    // point about 0.83, just outside.
    const Vector2 q{std::fabs(p.x - centre.x) - (half.x - radius), std::fabs(p.y - centre.y) - (half.y - radius)};
    const Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

}  // namespace engine

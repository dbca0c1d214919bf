#include "engine/backends/sdl/image_fill.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/render/sprite.h"

namespace engine {

namespace {

struct Sweep {
    Vector2 centre;
    float startDegrees;
    float spanDegrees;  // for a full fill
};

// Centre and start of the radial fills. Clockwise turns towards decreasing angles; the start
// is where a clockwise fill begins, and a counter-clockwise one begins at the other end.
Sweep RadialSweep(FillMethod method, int origin, bool clockwise) {
    const float o = float(origin & 3);
    switch (method) {
        case FillMethod::Radial90: {
            static constexpr std::array<Vector2, 4> corners = {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
            const float inward = 45 - 90 * o;
            return {corners[size_t(origin & 3)], clockwise ? inward + 45 : inward - 45, 90};
        }
        case FillMethod::Radial180: {
            static constexpr std::array<Vector2, 4> edges = {{{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}}};
            const float inward = 90 - 90 * o;
            return {edges[size_t(origin & 3)], clockwise ? inward + 90 : inward - 90, 180};
        }
        default:
            return {{0.5f, 0.5f}, -90 + 90 * o, 360};
    }
}

// Where the ray from `c` at `degrees` leaves the unit square.
Vector2 Boundary(Vector2 c, float degrees) {
    const float rad = degrees * Mathf::Deg2Rad;
    const Vector2 d{std::cos(rad), std::sin(rad)};
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    return {Mathf::Clamp01(c.x + d.x * t), Mathf::Clamp01(c.y + d.y * t)};
}

void Radial(const Sweep& sweep, float amount, bool clockwise, std::vector<Vector2>& out) {
    const float sign = clockwise ? -1.0f : 1.0f;
    const float span = sweep.spanDegrees * amount;
    // Steps at every corner of the square inside the sweep, so each triangle has one edge on a side.
    std::array<float, 6> steps{};
    int count = 0;
    // Kept in order as they come (at most six).
    auto add = [&](float step) {
        int k = count++;
        for (; k > 0 && steps[size_t(k - 1)] > step; --k) steps[size_t(k)] = steps[size_t(k - 1)];
        steps[size_t(k)] = step;
    };
    add(0);
    add(span);
    static constexpr std::array<Vector2, 4> corners = {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
    for (Vector2 corner : corners) {
        const Vector2 d = corner - sweep.centre;
        if (d.SqrMagnitude() < 1e-8f) continue;
        float along = (std::atan2(d.y, d.x) * Mathf::Rad2Deg - sweep.startDegrees) * sign;
        along = std::fmod(std::fmod(along, 360.0f) + 360.0f, 360.0f);
        if (along > 1e-3f && along < span - 1e-3f) add(along);
    }
    for (int i = 0; i + 1 < count; ++i) {
        const Vector2 a = Boundary(sweep.centre, sweep.startDegrees + sign * steps[size_t(i)]);
        const Vector2 b = Boundary(sweep.centre, sweep.startDegrees + sign * steps[size_t(i + 1)]);
        out.insert(out.end(), {sweep.centre, a, b});
    }
}

void Box(float x0, float y0, float x1, float y1, std::vector<Vector2>& out) {
    out.insert(out.end(), {{x0, y0}, {x0, y1}, {x1, y1}, {x0, y0}, {x1, y1}, {x1, y0}});
}

}  // namespace

void ImageFillTriangles(const ImageLook& image, std::vector<Vector2>& out) {
    out.clear();
    const float amount = image.fillAmount;
    if (image.type != ImageType::Filled || amount >= 1) {
        Box(0, 0, 1, 1, out);
        return;
    }
    if (amount <= 0) return;
    const bool far = (image.fillOrigin & 1) == 1;
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
            if (far) Box(1 - amount, 0, 1, 1, out);
            else Box(0, 0, amount, 1, out);
            break;
        case FillMethod::Vertical:
            if (far) Box(0, 1 - amount, 1, 1, out);
            else Box(0, 0, 1, amount, out);
            break;
        default:
            Radial(RadialSweep(image.fillMethod, image.fillOrigin, image.fillClockwise), amount, image.fillClockwise,
                   out);
            break;
    }
}

namespace {

// Cuts of one axis: positions and sprite coordinates of the start, the two border lines and
// the end, with how the middle repeats (its length in canvas units, 0 to stretch it).
struct Axis {
    float position[4];
    float uv[4];
    float tile = 0;
};

Axis SliceAxis(float length, float borderLow, float borderHigh, float spritePixels, float unitsPerPixel, bool tiled) {
    Axis a{};
    float low = borderLow * unitsPerPixel, high = borderHigh * unitsPerPixel;
    // Too small for both borders: shrink them alike so they meet.
    if (low + high > length && low + high > 0) {
        const float k = length / (low + high);
        low *= k;
        high *= k;
    }
    const float span = length > 0 ? length : 1;
    a.position[0] = 0;
    a.position[1] = low / span;
    a.position[2] = 1 - high / span;
    a.position[3] = 1;
    a.uv[0] = 0;
    a.uv[1] = spritePixels > 0 ? borderLow / spritePixels : 0;
    a.uv[2] = spritePixels > 0 ? 1 - borderHigh / spritePixels : 1;
    a.uv[3] = 1;
    if (tiled) {
        const float middle = (a.position[2] - a.position[1]) * span;
        float tile = (spritePixels - borderLow - borderHigh) * unitsPerPixel;
        if (tile > 0 && middle > 0) a.tile = std::max(tile, middle / float(kMaxTiles)) / span;
    }
    return a;
}

void AddCell(float x0, float x1, float y0, float y1, float u0, float u1, float v0, float v1,
             std::vector<ImageVertex>& out) {
    if (x1 <= x0 || y1 <= y0) return;
    const ImageVertex a{{x0, y0}, {u0, v0}}, b{{x0, y1}, {u0, v1}}, c{{x1, y1}, {u1, v1}}, d{{x1, y0}, {u1, v0}};
    out.insert(out.end(), {a, b, c, a, c, d});
}

// Pieces of column or row `i` of the grid: one stretched piece, or repeats of the middle
// with the last one cut short (and its sprite coordinates with it).
template <class F>
void ForEachPiece(const Axis& a, int i, F piece) {
    const float from = a.position[i], to = a.position[i + 1];
    if (i != 1 || a.tile <= 0) {
        piece(from, to, a.uv[i], a.uv[i + 1]);
        return;
    }
    for (float start = from; start < to - 1e-6f; start += a.tile) {
        const float end = std::min(start + a.tile, to);
        piece(start, end, a.uv[1], a.uv[1] + (a.uv[2] - a.uv[1]) * (end - start) / a.tile);
    }
}

}  // namespace

void ImageFillTriangles(const Image& image, std::vector<Vector2>& out) { ImageFillTriangles(image.Look(), out); }

void ImageTriangles(const Image& image, Vector2 size, std::vector<ImageVertex>& out) {
    ImageTriangles(image.Look(), size, out);
}

void ImageTriangles(const ImageLook& image, Vector2 size, std::vector<ImageVertex>& out) {
    out.clear();
    const Sprite* sprite = image.sprite.get();
    const bool grid = (image.type == ImageType::Sliced || image.type == ImageType::Tiled) && sprite;
    if (!grid) {
        static thread_local std::vector<Vector2> fill;
        ImageFillTriangles(image, fill);
        for (Vector2 p : fill) out.push_back({p, p});
        return;
    }
    const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100;
    const float multiplier = image.pixelsPerUnitMultiplier > 0 ? image.pixelsPerUnitMultiplier : 1;
    const float unitsPerPixel = 100 / ppu / multiplier;
    const bool tiled = image.type == ImageType::Tiled;
    const Vector4& b = sprite->border;
    const Axis x = SliceAxis(size.x, b.x, b.z, sprite->rect.width, unitsPerPixel, tiled);
    const Axis y = SliceAxis(size.y, b.y, b.w, sprite->rect.height, unitsPerPixel, tiled);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !image.fillCenter) continue;
            ForEachPiece(y, row, [&](float y0, float y1, float v0, float v1) {
                ForEachPiece(x, column, [&](float x0, float x1, float u0, float u1) {
                    AddCell(x0, x1, y0, y1, u0, u1, v0, v1, out);
                });
            });
        }
}

}  // namespace engine

#include "engine/backends/sdl/image_fill.h"

#include <array>
#include <cmath>

#include "engine/math/mathf.h"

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

void ImageFillTriangles(const Image& image, std::vector<Vector2>& out) {
    out.clear();
    const float amount = image.fillAmount();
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

}  // namespace engine

/*
 * Records where a moving object has been and works out the trail's bounds and widths from that.
 * Points sit in a ring: `first_` is the slot of the oldest and `count_` the number in use, so
 * appending and expiring move no points.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/render/render_world.h"

namespace engine {

float TrailRenderer::WidthAt(float t) const {
    const float width = widthCurve.keys().empty() ? Mathf::Lerp(startWidth, endWidth, t) : widthCurve.Evaluate(t);
    return width * widthMultiplier;
}

Bounds TrailRenderer::bounds() const {
    // Without points GetPosition(0) would read an unused slot, so the box falls back to the one at
    // the transform.
    if (count_ == 0) return Renderer::bounds();
    Vector3 lo = GetPosition(0), hi = lo;
    for (int i = 1; i < count_; ++i) {
        const Vector3 p = GetPosition(i);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

void TrailRenderer::Record(float now) {
    // Expiry comes before the emitting check, so a trail that stops emitting still shrinks away.
    while (count_ > 0 && now - GetPoint(0).time > time) {
        first_ = (first_ + 1) % MaxPoints;
        --count_;
    }
    if (!emitting) return;
    const Vector3 position = transform().position();
    // Measured from the last recorded point, not the last frame, so slow movement adds up until it
    // earns a point.
    if (count_ > 0 && Vector3::Distance(GetPosition(count_ - 1), position) < minVertexDistance) return;
    // A full ring gives up its oldest point: with `first_` 0 and 256 points, `first_` becomes 1
    // and the new point lands in slot 0.
    if (count_ == MaxPoints) {
        first_ = (first_ + 1) % MaxPoints;
        --count_;
    }
    points_[size_t((first_ + count_) % MaxPoints)] = {position, now};
    ++count_;
}

void TrailRenderer::Awake() {
    Renderer::Awake();
    RenderWorld::Get().trails.push_back(this);
}

void TrailRenderer::OnDestroy() {
    Renderer::OnDestroy();
    std::erase(RenderWorld::Get().trails, this);
}

}  // namespace engine

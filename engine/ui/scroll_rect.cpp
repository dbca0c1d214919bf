/*
 * Moves the content's anchored position by dragging, coasting and springing back. The start of a
 * drag records where pointer and content were, and each drag event places the content from that
 * pair, corrected by OffsetToBounds. LateUpdate moves the content while no drag is on, measures
 * its velocity while one is, and reports changes. Edges are compared in the view's local space,
 * and the resulting offsets are added directly to the anchored position.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {

// The two overloads let one loop serve both axes: this one for writing, the next for reading.
float& AxisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
Vector2 Min(Rect r) { return {r.xMin(), r.yMin()}; }
Vector2 Max(Rect r) { return {r.xMax(), r.yMax()}; }
Vector2 Size(Rect r) { return {r.width, r.height}; }

// Resistance of a content dragged past its bounds: it moves less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
    // Besides avoiding a division by zero, this gives an empty view no stretch. Otherwise the
    // result approaches viewSize but stays below it: 100 past the edge of a 200 view gives (1 - 1
    // / 1.275) * 200, about 43.
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretch);
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return ComponentAs<RectTransform>(&transform());
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* c = content.get();
    RectTransform* view = View();
    if (!c || !view) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    const Matrix4x4 toView = LocalToWorldMatrix(*view).Inverse();
    // Inverted infinities let the first corner set both ends. All four corners are needed, as a
    // rotated content's extremes can be at any of them.
    Vector2 lo{Mathf::Infinity, Mathf::Infinity}, hi{-Mathf::Infinity, -Mathf::Infinity};
    for (const Vector3& w : corners) {
        Vector3 p = toView.MultiplyPoint3x4(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view is treated as view-sized about its pivot.
    const Vector2 excess = Size(view->rect()) - (hi - lo);
    const Vector2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // For a 200 wide content with pivot 0.25 in a 300 wide view, the excess of 100 moves lo
        // down by 25 and hi up by 75.
        if (AxisOf(excess, axis) <= 0) continue;
        AxisOf(lo, axis) -= AxisOf(excess, axis) * AxisOf(pivot, axis);
        AxisOf(hi, axis) += AxisOf(excess, axis) * (1 - AxisOf(pivot, axis));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 ScrollRect::OffsetToBounds(Vector2 delta) const {
    Vector2 offset;
    if (movementType == ScrollMovement::Unrestricted || !View()) return offset;
    const Rect view = View()->rect();
    const Rect bounds = ContentBounds();
    const bool moves[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!moves[axis]) continue;
        float lo = AxisOf(Min(bounds), axis) + AxisOf(delta, axis);
        float hi = AxisOf(Max(bounds), axis) + AxisOf(delta, axis);
        // The bounds are at least view-sized, so a gap opens at one edge at a time. With the view
        // at 0 to 100 and bounds at 0 to 300, a delta of 20 puts lo at 20 and the offset at -20.
        if (lo > AxisOf(Min(view), axis)) AxisOf(offset, axis) = AxisOf(Min(view), axis) - lo;
        else if (hi < AxisOf(Max(view), axis)) AxisOf(offset, axis) = AxisOf(Max(view), axis) - hi;
    }
    return offset;
}

Vector2 ScrollRect::normalizedPosition() const {
    Vector2 result;
    if (!content || !View()) return result;
    const Rect view = View()->rect();
    const Rect bounds = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = AxisOf(Size(bounds), axis) - AxisOf(Size(view), axis);
        float ahead = AxisOf(Min(view), axis) - AxisOf(Min(bounds), axis);
        // View 0 to 100 and bounds -50 to 250 give hidden 200, ahead 50 and a result of 0.25. With
        // nothing hidden there is no range to divide by, so the answer is one of the ends.
        AxisOf(result, axis) = hidden > 0 ? ahead / hidden : (ahead > 0 ? 1.0f : 0.0f);
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedAxis(0, p.x);
    SetNormalizedAxis(1, p.y);
}

// Reverses normalizedPosition: 0.25 of 200 hidden units puts the content's low edge 50 below the
// view's. The value is not clamped, so one outside 0 to 1 moves the content past its bounds.
void ScrollRect::SetNormalizedAxis(int axis, float value) {
    RectTransform* c = content.get();
    if (!c || !View()) return;
    const Rect view = View()->rect();
    const Rect bounds = ContentBounds();
    float hidden = AxisOf(Size(bounds), axis) - AxisOf(Size(view), axis);
    float targetMin = AxisOf(Min(view), axis) - value * hidden;
    float shift = targetMin - AxisOf(Min(bounds), axis);
    if (std::fabs(shift) < 0.01f) return;
    Vector2 anchored = c->anchoredPosition();
    AxisOf(anchored, axis) += shift;
    c->SetAnchoredPosition(anchored);
    // Stops both axes, or coasting would carry the content away from the position just set.
    velocity_ = Vector2::Zero();
}

void ScrollRect::MoveContentTo(Vector2 anchored) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 current = c->anchoredPosition();
    if (!horizontal) anchored.x = current.x;
    if (!vertical) anchored.y = current.y;
    // An axis that is switched off was put back to its current value above, so a move along that
    // axis alone writes nothing.
    if (anchored != current) c->SetAnchoredPosition(anchored);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* view = View();
    if (!isActiveAndEnabled() || !content || !view) return;
    // From the press, so the content stays under the finger across the drag threshold.
    if (!ScreenPointToLocalPointInRectangle(*view, data.pressPosition, pointerStart_)) return;
    // Taken together with pointerStart_: OnDrag works from the total distance since these two, so
    // no error builds up from event to event.
    contentStart_ = content->anchoredPosition();
    velocity_ = Vector2::Zero();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* view = View();
    if (!dragging_ || !content || !view) return;
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(*view, data.position, local)) return;
    Vector2 target = contentStart_ + (local - pointerStart_);
    // The bounds are measured where the content is now, so the delta is the step from there and
    // not from the start of the drag.
    Vector2 offset = OffsetToBounds(target - content->anchoredPosition());
    // This puts the content exactly at the edge. Elastic then gives back part of the overshoot: an
    // offset of -100 in a 200 view ends about 43 past the edge.
    target += offset;
    if (movementType == ScrollMovement::Elastic) {
        const Vector2 viewSize = Size(view->rect());
        for (int axis = 0; axis < 2; ++axis)
            if (AxisOf(offset, axis) != 0)
                AxisOf(target, axis) -= RubberDelta(AxisOf(offset, axis), AxisOf(viewSize, axis));
    }
    MoveContentTo(target);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    // Unscaled time keeps scrolling independent of the game's time scale.
    const float dt = Time::unscaledDeltaTime();
    if (!dragging_ && dt > 0) {
        const Vector2 offset = OffsetToBounds(Vector2::Zero());
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = AxisOf(velocity_, axis);
            // Springing back takes precedence over coasting on an axis that is out of bounds,
            // while the other axis may still coast.
            if (movementType == ScrollMovement::Elastic && AxisOf(offset, axis) != 0) {
                float p = AxisOf(position, axis);
                AxisOf(position, axis) =
                    Mathf::SmoothDamp(p, p + AxisOf(offset, axis), v, elasticity, Mathf::Infinity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: two
                // half-second steps at 0.135 leave 0.367 * 0.367, again 0.135.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                AxisOf(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        // Has to come before MoveContentTo, as the delta is measured from the position the content
        // still has.
        if (movementType == ScrollMovement::Clamped) position += OffsetToBounds(position - c->anchoredPosition());
        MoveContentTo(position);
    }
    const Vector2 now = c->anchoredPosition();
    if (dragging_ && inertia && dt > 0 && hasPrevious_) {
        Vector2 frameVelocity = (now - previousPosition_) / dt;
        // Blends rather than replaces, so one uneven frame does not decide the speed on release;
        // at dt = 0.02 a fifth of the new velocity is taken in.
        velocity_ = Vector2::Lerp(velocity_, frameVelocity, dt * 10);
    }
    if (hasPrevious_ && now != previousPosition_) onValueChanged.Invoke(normalizedPosition());
    // Stores the position read before the event, so a move made by a listener is reported in the
    // next frame.
    previousPosition_ = now;
    hasPrevious_ = true;
}

}  // namespace engine

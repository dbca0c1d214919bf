/*
 * Stacks a group's children along one axis and writes the result into their anchors, size and
 * position. A first pass counts them and adds up their lengths, because alignment and shared sizes
 * need the totals before anything is placed; a second pass places them in sibling order. Enabling
 * adds the group to the CanvasRegistry and disabling removes it.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// 0 for the start (left / top), 0.5 for the middle, 1 for the end (right / bottom).
float AlignX(TextAnchor a) { return float(int(a) % 3) * 0.5f; }
// The anchors are read as rows of three: value 5 gives 1 from AlignX (5 % 3 = 2) and 0.5 here (5 /
// 3 = 1).
float AlignY(TextAnchor a) { return float(int(a) / 3) * 0.5f; }

// Null for a child that takes no slot. Both passes must filter through this, or the count and the
// placing would disagree.
RectTransform* LaidOutChild(Transform* t) {
    auto* r = ComponentAs<RectTransform>(t);
    return r && r->gameObject().activeSelf() && !r->gameObject().IsDestroyed() ? r : nullptr;
}

// Setting only what changed spares the children a re-sync every frame.
void Place(RectTransform& child, Vector2 size, Vector2 topLeft) {
    const Vector2 corner{0, 1};
    if (child.anchorMin() != corner) child.SetAnchorMin(corner);
    if (child.anchorMax() != corner) child.SetAnchorMax(corner);
    if (child.sizeDelta() != size) child.SetSizeDelta(size);
    Vector2 p = child.pivot();
    // The anchored position is that of the pivot, with y pointing up, while topLeft.y counts down.
    // Size 100 x 40, a centred pivot and topLeft (10, 20) give (60, -40).
    Vector2 anchored{topLeft.x + size.x * p.x, -topLeft.y - size.y * (1 - p.y)};
    if (child.anchoredPosition() != anchored) child.SetAnchoredPosition(anchored);
}

}  // namespace

void LayoutGroup::OnEnable() { CanvasRegistry::Get().AddLayoutGroup(*this); }

void LayoutGroup::OnDisable() { CanvasRegistry::Get().RemoveLayoutGroup(*this); }

void LayoutGroup::ApplyLayout() {
    RectTransform* self = GetRectTransform(gameObject());
    if (!self) return;
    const Rect r = self->rect();
    const Vector2 inner{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
    const auto& children = self->children();

    int count = 0;
    float stack = 0;  // length of the stack along its axis, without the share of controlled sizes
    for (Transform* t : children)
        if (RectTransform* c = LaidOutChild(t)) {
            ++count;
            Rect cr = c->RectIn(r);
            stack += vertical_ ? cr.height : cr.width;
        }
    // Also keeps the division by count below from dividing by zero.
    if (count == 0) return;

    const bool controlAlong = vertical_ ? childControlHeight : childControlWidth;
    const bool controlAcross = vertical_ ? childControlWidth : childControlHeight;
    const float innerAlong = vertical_ ? inner.y : inner.x;
    const float innerAcross = vertical_ ? inner.x : inner.y;
    const float gaps = spacing * float(count - 1);
    // An inner length of 320 with three children and spacing 10 leaves 300, so 100 each.
    const float share = (innerAlong - gaps) / float(count);
    if (controlAlong) stack = share * float(count);
    stack += gaps;

    const float alignAlong = vertical_ ? AlignY(childAlignment) : AlignX(childAlignment);
    const float alignAcross = vertical_ ? AlignX(childAlignment) : AlignY(childAlignment);
    // Inner 200 and stack 120 start at 40 when centred. A stack longer than the area makes this
    // negative, so a centred one sticks out equally at both ends.
    float along = (innerAlong - stack) * alignAlong;
    for (Transform* t : children) {
        RectTransform* c = LaidOutChild(t);
        if (!c) continue;
        Rect cr = c->RectIn(r);  // placing earlier siblings leaves this one's rectangle as it was
        // A stretched child that is not controlled keeps its length: the size measured here
        // becomes its sizeDelta when Place brings its anchors together.
        float sizeAlong = controlAlong ? share : (vertical_ ? cr.height : cr.width);
        float sizeAcross = controlAcross ? innerAcross : (vertical_ ? cr.width : cr.height);
        float across = (innerAcross - sizeAcross) * alignAcross;
        Vector2 size = vertical_ ? Vector2{sizeAcross, sizeAlong} : Vector2{sizeAlong, sizeAcross};
        Vector2 topLeft = vertical_ ? Vector2{padding.left + across, padding.top + along}
                                    : Vector2{padding.left + along, padding.top + across};
        Place(*c, size, topLeft);
        along += sizeAlong + spacing;
    }
}

}  // namespace engine

#pragma once
#include "engine/core/ref.h"
#include "engine/math/rect.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

// Scrolls a content rectangle inside a viewport by dragging. The content is expected to be a
// child of the viewport. Normalised positions run from 0 (left / bottom edge of the content
// at the viewport's) to 1 (right / top).
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<RectTransform> content;
    // This object's rectangle when not set.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    // Seconds the content takes to spring back inside (Elastic).
    float elasticity = 0.1f;
    bool inertia = true;
    // Share of the velocity left after one second of coasting.
    float decelerationRate = 0.135f;
    // The normalised position, whenever the content moved during a frame.
    UIEvent<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = Vector2::Zero(); }
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(0, v); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(1, v); }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void LateUpdate() override;

private:
    RectTransform* View() const;
    // Content bounds in the viewport's space, grown to the view's size when smaller.
    Rect ContentBounds() const;
    // How far the content must move to be back inside, after moving it by `delta`.
    Vector2 OffsetToBounds(Vector2 delta) const;
    void SetNormalizedAxis(int axis, float value);
    void MoveContentTo(Vector2 anchored);

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 previousPosition_;
    bool hasPrevious_ = false;
    Vector2 velocity_;
};

}  // namespace engine

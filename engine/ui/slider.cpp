/*
 * Holds a value within a range and shows it through the anchors of a fill and a handle. A pointer
 * position becomes a share of the containing rectangle, then a value, and ends in Set, as do the
 * other ways of changing the value. Set stores, redraws and notifies, in that order, and does
 * nothing when the clamped value is unchanged.
 */
#include "engine/ui/slider.h"

#include "engine/math/mathf.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {
float& AxisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

float Slider::Clamp(float v) const {
    float c = Mathf::Clamp(v, minValue_, maxValue_);
    return wholeNumbers_ ? Mathf::Round(c) : c;
}

float Slider::normalizedValue() const {
    // A range without length has no shares to measure, so it shows as empty.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    // Needed even when Set returned early: a value of 5 stays 5 when the maximum goes from 10 to
    // 20, but its share drops from 0.5 to 0.25.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetNormalizedValue(float t) { Set(Mathf::Lerp(minValue_, maxValue_, t), true); }

void Slider::SetDirection(SliderDirection d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    float clamped = Clamp(v);
    if (clamped == value_) return;
    value_ = clamped;
    // Comes before the event, so listeners find the fill and handle already in place.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

bool Slider::reversed() const {
    return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

int Slider::axis() const {
    return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect_.get()) {
        Vector2 min = Vector2::Zero(), max = Vector2::One();
        auto* image = fill->gameObject().GetComponent<Image>();
        if (image && image->type == ImageType::Filled) {
            // A filled image shows the share itself, so its rectangle keeps spanning the whole
            // parent.
            image->SetFillAmount(t);
        } else if (reversed()) {
            // Reversed sliders fill from the far end: t = 0.25 spans 0.75 to 1.
            AxisOf(min, axis()) = 1 - t;
        } else {
            AxisOf(max, axis()) = t;
        }
        fill->SetAnchorMin(min);
        fill->SetAnchorMax(max);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 min = Vector2::Zero(), max = Vector2::One();
        // Equal anchors make the handle follow a single point along the axis, while it still
        // stretches across the other one.
        AxisOf(min, axis()) = AxisOf(max, axis()) = reversed() ? 1 - t : t;
        handle->SetAnchorMin(min);
        handle->SetAnchorMax(max);
    }
}

void Slider::ValueFromPointer(Vector2 screenPoint) {
    // The area the value spans: the handle's or the fill's container, else the slider itself.
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect_.get()) area = ComponentAs<RectTransform>(h->parent());
    if (!area)
        if (RectTransform* f = fillRect_.get()) area = ComponentAs<RectTransform>(f->parent());
    if (!area) area = ComponentAs<RectTransform>(&transform());
    if (!area) return;
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(*area, screenPoint, local)) return;
    Rect r = area->rect();
    float length = axis() == 0 ? r.width : r.height;
    // A collapsed area would mean dividing by zero; the value is left alone.
    if (length <= 0) return;
    // With xMin at -100 and a width of 200, a local x of 50 gives 0.75, which a reversed slider
    // turns into 0.25.
    float t = axis() == 0 ? (local.x - r.xMin()) / length : (local.y - r.yMin()) / length;
    t = Mathf::Clamp01(t);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    // Tested again because the base handler returns without telling whether it accepted the press.
    if (IsInteractable()) ValueFromPointer(data.position);
}

// Dragging beyond the area holds the value at its limit, since the share is clamped.
void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) ValueFromPointer(data.position);
}

}  // namespace engine

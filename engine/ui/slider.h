#pragma once
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue, set by code or by pressing and dragging along the
// slider. The fill rectangle is anchored to show the value (a filled Image on it gets the
// fill amount instead); the handle is anchored at the value.
class Slider : public Selectable, public IDragHandler {
public:
    UIEvent<float> onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    float value() const { return value_; }
    float normalizedValue() const;
    SliderDirection direction() const { return direction_; }
    RectTransform* fillRect() const { return fillRect_.get(); }
    RectTransform* handleRect() const { return handleRect_.get(); }

    // Changing the range or rounding re-clamps the value, notifying when it changes.
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool on);
    // Clamped (and rounded with wholeNumbers); listeners run only when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    void SetNormalizedValue(float t);
    void SetDirection(SliderDirection d);
    void SetFillRect(RectTransform* rect);
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void ValueFromPointer(Vector2 screenPoint);
    bool reversed() const;
    int axis() const;

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
};

}  // namespace engine

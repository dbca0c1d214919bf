/*
 * Declares a stick whose state is the single vector input, written while dragging and zeroed on
 * release. Snapping is applied when a value is read through Horizontal, Vertical or Direction, so
 * the stored vector stays analogue.
 */
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
}  // namespace engine

namespace game {

// A stick on the canvas: the handle follows the finger within the background; pushed to the
// rim it picks one of eight emoji taunts, sent when the stick is released.
class Joystick : public engine::Component,
                 public engine::IDragHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler {
public:
    // Serves both as the stick's axis lock and, in SnapFloat, as the name of the axis being asked
    // for.
    enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

    // Scales the handle's travel but not input. The emoji boxes are tested against the handle's
    // position, so another range shifts which taunt is picked.
    float handleRange = 1;
    // A share of the radius, compared with the length of input.
    float deadZone = 0;
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false, snapY = false;
    engine::Ref<engine::RectTransform> background, handle, baseRect;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Camera> cam;
    engine::Vector2 input;

    float Horizontal() const { return snapX ? SnapFloat(input.x, AxisOptions::Horizontal) : input.x; }
    float Vertical() const { return snapY ? SnapFloat(input.y, AxisOptions::Vertical) : input.y; }
    engine::Vector2 Direction() const { return {Horizontal(), Vertical()}; }
    float HandleRange() const { return handleRange; }
    void SetHandleRange(float value);
    float DeadZone() const { return deadZone; }
    void SetDeadZone(float value);

    void OnDrag(engine::PointerEventData& data) override;
    void Start() override;
    void OnPointerDown(engine::PointerEventData& data) override;
    // An override must leave its result in input, which OnDrag reads right afterwards to place the
    // handle.
    virtual void HandleInput(float magnitude, engine::Vector2 normalised, engine::Vector2 radius, engine::Camera* camera);
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnDestroy() override;

    void FormatInput();
    float SnapFloat(float value, AxisOptions snapAxis) const;
    engine::Vector2 ScreenPointToAnchoredPosition(engine::Vector2 screenPosition) const;
    void EmojiSelection();
    void EmojiSelected();
};

}  // namespace game

#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/ui/pointer_handlers.h"

namespace engine { class RectTransform; }

namespace game {

// The on-screen steering wheel: turns with a horizontal drag from its centre, springs back
// when released, and writes GameManager.steeringAngle (-1 to 1 for 60 degrees).
class SteeringDisplayTouch : public engine::Component,
                             public engine::IPointerDownHandler,
                             public engine::IDragHandler,
                             public engine::IPointerUpHandler {
public:
    float wheelAngle = 0;
    engine::Ref<engine::RectTransform> rect;
    float wheelReleasedSpeed = 150;
    bool wheelBeingHeld = false;
    engine::Vector2 centerPoint;
    float screenMultipler = 1;
    float MASTER_RESOLUTION = 1280;
    engine::Vector2 lastPosition;
    float expectedAngle = 0;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override { rect.Reset(); }

    void GetCenterPoint();
};

}  // namespace game

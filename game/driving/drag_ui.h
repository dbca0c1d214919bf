#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace game {

// One on-screen control in the layout editor of the custom layout: dragged to a new place,
// which is stored at the drop, and brought to the front by a tap, which also chooses it for
// the opacity slider.
class Drag_UI : public engine::Component,
                public engine::IDragHandler,
                public engine::IBeginDragHandler,
                public engine::IEndDragHandler,
                public engine::IPointerClickHandler {
public:
    engine::Ref<engine::RectTransform> defaultPositionParentOfTheObject;
    // The frame the placement put the control on; its holder comes to the front at a tap.
    engine::Ref<engine::RectTransform> parentOfTheObject;
    engine::Ref<engine::RectTransform> button_HL_Rect;
    engine::Ref<engine::SceneObject> targetButton_HL_GO;
    engine::Vector2 lastMousePosition;
    int width = 0, height = 0;

    void Start() override;
    void OnDestroy() override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;

    void ButtonOnTap();
    void TrackingButtonsPosition();
    static bool IsRectTransformInsideSreen(const engine::RectTransform& rect);
    static float GetScale(int width, int height, engine::Vector2 referenceResolution, float match);

private:
    static bool EditorOpen();
};

}  // namespace game

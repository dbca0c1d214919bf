#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

class Graphic;

enum class SelectableTransition { None, ColorTint };

struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
};

// Base of the controls: an interactable switch, a pressed state shown by tinting the target
// graphic, and the selection focus (the EventSystem's selected control).
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static constexpr ComponentKind kKind = ComponentKind::Selectable;
    using KindOwner = Selectable;
    Selectable() { AddKind(kKind); }
    ~Selectable() override { DropKind(kKind); }

    // Tinted by the transition; the graphic on the same object when not set. These three are
    // read whenever the tint is made: on a change of state and in the first frame after the
    // control started or was enabled again.
    Ref<Graphic> targetGraphic;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Its own switch, every canvas group above, and being active and enabled.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    void Select();
    bool isSelected() const;
    // Selection focus arriving and leaving.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

protected:
    void UpdateTint();

private:
    // Keeps the tint in step with the groups above, once a frame after LateUpdate.
    friend class CanvasRegistry;
    Graphic* TintTarget() const;

    bool interactable_ = true;
    bool pressed_ = false;
    bool hasStarted_ = false;
    bool tintMarked_ = false;  // in the registry's list for the next pass
};

}  // namespace engine

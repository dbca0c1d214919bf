#include "engine/ui/selectable.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    UpdateTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && GroupsAllowInteraction(transform());
}

void Selectable::Select() { EventSystem::Get().SetSelected(this); }

bool Selectable::isSelected() const {
    return EventSystem::Get().selected() == this;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    Select();
    UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    UpdateTint();
}

void Selectable::OnEnable() { UpdateTint(); }

void Selectable::OnDisable() {
    pressed_ = false;
    if (isSelected()) EventSystem::Get().SetSelected(nullptr);
    UpdateTint();
}

void Selectable::LateUpdate() { UpdateTint(); }

Graphic* Selectable::TintTarget() const { return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>(); }

void Selectable::UpdateTint() {
    Graphic* target = TintTarget();
    if (!target || transition != SelectableTransition::ColorTint) return;
    target->tint = !IsInteractable() ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
}

}  // namespace engine

/*
 * Turns a control's state into the tint of its graphic. Handlers change the pressed or
 * interactable flag and then call UpdateTint, which works out the colour afresh. The focus is held
 * by the EventSystem, and the CanvasRegistry is told when a control needs its tint made again in
 * the frame's pass.
 */
#include "engine/ui/selectable.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    // Otherwise a control switched off while held would look pressed when switched on again.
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

// Unlike the press, the release has no interactable test, so a control switched off meanwhile
// still lets go.
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    UpdateTint();
}

// The frame's pass re-tints a control from its first frame on, as a per-frame tint would, so
// a target graphic or colours assigned right after the control was added still show.
void Selectable::OnEnable() {
    UpdateTint();
    CanvasRegistry& registry = CanvasRegistry::Get();
    registry.AddSelectable(*this);
    // Before the first start, Start itself does the marking.
    if (hasStarted_) registry.MarkTint(*this);
}

void Selectable::OnDisable() {
    pressed_ = false;
    // A disabled control must not keep the focus.
    if (isSelected()) EventSystem::Get().SetSelected(nullptr);
    CanvasRegistry::Get().RemoveSelectable(*this);
    UpdateTint();
}

void Selectable::Start() {
    hasStarted_ = true;
    CanvasRegistry::Get().MarkTint(*this);
}

Graphic* Selectable::TintTarget() const { return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>(); }

void Selectable::UpdateTint() {
    Graphic* target = TintTarget();
    if (!target || transition != SelectableTransition::ColorTint) return;
    // Disabled takes precedence over pressed.
    target->tint = !IsInteractable() ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
}

}  // namespace engine

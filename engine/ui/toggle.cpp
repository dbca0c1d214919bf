/*
 * Holds an on/off state, shows it through a graphic and keeps it in step with an optional group.
 * Clicks and both setters end in Set, which stores the state, updates the graphic, lets the group
 * turn the others off and runs this toggle's own listeners last. OnEnable and OnDisable join and
 * leave the group.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace engine {

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->Unregister(*this);
    group_ = group;
    if (group && isActiveAndEnabled()) {
        group->Register(*this);
        // A toggle that joins while on wins: the member that was on goes off and its listeners
        // hear it.
        if (isOn_) group->NotifyToggleOn(*this, true);
    }
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = group_.get();
    const bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
    // The group's last toggle on stays on unless the group allows none.
    if (grouped && isOn_ && !on && !g->allowSwitchOff) return;
    if (on == isOn_) return;
    // Stored before any listener runs, so one that sets the same value again returns at the check
    // above instead of recursing.
    isOn_ = on;
    UpdateGraphic();
    if (grouped && on) g->NotifyToggleOn(*this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    UpdateGraphic();
    if (ToggleGroup* g = group_.get()) {
        g->Register(*this);
        if (isOn_) g->NotifyToggleOn(*this, true);
    }
}

void Toggle::LateUpdate() { UpdateGraphic(); }

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.get()) g->Unregister(*this);
    Selectable::OnDisable();
}

}  // namespace engine

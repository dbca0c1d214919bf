/*
 * Keeps the list of member toggles and switches off the others when one comes on. Toggles add and
 * remove themselves, and call NotifyToggleOn after their own state is already on.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle& toggle) {
    // SetGroup and OnEnable can both register the same toggle, so a duplicate is dropped.
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(toggles_, &toggle); }

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Index loop: a listener may add or remove toggles.
    for (size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* other = toggles_[i];
        if (other == &toggle || !other->isOn()) continue;
        // Written directly because Toggle::Set refuses to turn a grouped toggle off while
        // allowSwitchOff is false.
        other->isOn_ = false;
        other->UpdateGraphic();
        if (notify) other->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* t = toggles_[i];
        if (!t->isOn()) continue;
        // Bypasses Toggle::Set as well, so the group can be emptied even when allowSwitchOff is
        // false.
        t->isOn_ = false;
        t->UpdateGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

}  // namespace engine

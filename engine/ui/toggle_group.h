#pragma once
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // The first toggle that is on, or null.
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);

    // Kept by the toggles themselves while they are enabled.
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // `toggle` came on: the others go off.
    void NotifyToggleOn(Toggle& toggle, bool notify);

private:
    std::vector<Toggle*> toggles_;
};

}  // namespace engine

#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// On "Settings_Canvas", which survives scene changes: the first one stays, later copies go.
class SettingsCanvas : public engine::Component {
public:
    static inline engine::Ref<SettingsCanvas> instance;
    void Awake() override;
};

}  // namespace game

/*
 * Keeps one settings canvas alive: a later copy destroys its own object on waking.
 */
#include "game/menus/settings_canvas.h"

#include "engine/core/scene_object.h"

namespace game {

void SettingsCanvas::Awake() {
    if (instance && instance.get() != this) {
        engine::SceneObject::Destroy(&gameObject());
        return;
    }
    instance = this;
}

}  // namespace game

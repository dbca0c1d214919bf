/*
 * On a low-end device, destroys the assigned sound object at start; elsewhere it does nothing.
 */
#include "game/driving/three_d_audio_control_script.h"

#include "engine/core/scene_object.h"
#include "game/core/game_manager.h"

namespace game {

void ThreeDAudioControlScript::Start() {
    if (GameManager::instance->lowEndDevice && audioObject) engine::SceneObject::Destroy(audioObject.get());
}

}  // namespace game

/*
 * Runs once at Start: with post-processing off it destroys the "Global Volume" object and clears
 * the camera's own flag, and in both cases it then removes itself.
 */
#include "game/driving/camera_performance_manager.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "game/core/game_manager.h"

namespace game {

void CameraPerformanceManager::Start() {
    if (!GameManager::instance->postProcessing) {
        if (engine::SceneObject* volume = engine::SceneObject::Find("Global Volume")) engine::SceneObject::Destroy(volume);
        if (auto* camera = gameObject().GetComponent<engine::Camera>()) camera->postProcessing = false;
    }
    engine::SceneObject::Destroy(this);
}

}  // namespace game

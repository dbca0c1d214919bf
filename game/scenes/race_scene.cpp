// A race scene: one per location, shared by every mode. The road, traffic and race screens
// are added by their own code; the car is placed by GameLoader, then the camera and the
// drive controls follow it.
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/game_loader.h"
#include "game/core/ui_build.h"
#include "game/driving/button_manager.h"
#include "game/driving/camera_controller.h"
#include "game/driving/car_controller.h"
#include "game/race_ui/game_pause.h"
#include "game/scenes/game_scenes.h"
#include "game/world/road_manager.h"
#include "game/world/traffic_manager.h"

namespace game {

namespace {

// Starts the race after the countdown's time and lets the camera button cycle the views.
void BuildPauseStandIn() {
    engine::SceneObject* canvas = engine::SceneObject::Find("Canvas");
    GamePause& pause = ui_build::MakeFullScreen("GamePauseUI", &canvas->transform()).AddComponent<GamePause>();
    engine::Ref<GamePause> target(&pause);
    if (engine::SceneObject* button = engine::SceneObject::Find("Canvas/GamePlay_UI/Camera_Button"))
        button->GetComponent<engine::Button>()->onClick.AddListener([target] {
            if (target) target->CameraToggle();
        });
}

}  // namespace

void BuildRaceScene(int location) {
    engine::SceneObject& sun = engine::SceneObject::Create("Directional Light");
    auto& light = sun.AddComponent<engine::Light>();
    light.type = engine::Light::Type::Directional;
    sun.transform().SetEulerAngles({40, 30, 0});

    // The road and the traffic read the car's state of this frame, so they update after it
    // (order 0) and before the camera that films them all.
    constexpr int kWorldUpdateOrder = 10;
    engine::SceneObject& road = engine::SceneObject::Create("RoadManager");
    road.AddComponent<RoadManager>().SetUpdateOrder(kWorldUpdateOrder);
    BuildRoadManager(road, location);
    engine::SceneObject& traffic = engine::SceneObject::Create("TrafficManager");
    traffic.AddComponent<TrafficManager>().SetUpdateOrder(kWorldUpdateOrder);
    BuildTrafficManager(traffic);

    BuildCarSceneObjects();
    engine::SceneObject::Create("GameLoader").AddComponent<GameLoader>();
    BuildRaceCamera();
    BuildDriveControls();
    BuildPauseStandIn();
}

}  // namespace game

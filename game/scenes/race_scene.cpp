// A race scene: one per location, shared by every mode. The road, traffic and race screens
// are added by their own code; the car is placed by GameLoader, then the camera and the
// drive controls follow it.
#include "engine/core/scene_object.h"
#include "engine/render/light.h"
#include "game/core/game_loader.h"
#include "game/driving/button_manager.h"
#include "game/driving/camera_controller.h"
#include "game/driving/car_controller.h"
#include "engine/ui/rect_transform.h"
#include "game/modes/career_race_mode_game_play.h"
#include "game/race_ui/challenge_mode_ui_controller.h"
#include "game/race_ui/game_pause.h"
#include "game/race_ui/game_play_ui.h"
#include "game/results/career_race_mode_ui_game_over.h"
#include "game/results/game_over.h"
#include "game/scenes/game_scenes.h"
#include "game/world/aero_plane_manager.h"
#include "game/world/helicopter_controller.h"
#include "game/world/lut_flare_controller.h"
#include "game/world/road_manager.h"
#include "game/world/traffic_manager.h"

namespace game {

void BuildRaceScene(int location) {
    engine::SceneObject& sun = engine::SceneObject::Create("Directional Light");
    auto& light = sun.AddComponent<engine::Light>();
    light.type = engine::Light::Type::Directional;
    sun.transform().SetEulerAngles({40, 30, 0});

    // In update order: the car first, then the road and the traffic, which read the car's state
    // of this frame, then the camera that films them all in its late update.
    BuildCarSceneObjects();
    engine::SceneObject::Create("GameLoader").AddComponent<GameLoader>();
    constexpr int kWorldUpdateOrder = 10;
    engine::SceneObject& road = engine::SceneObject::Create("RoadManager");
    road.AddComponent<RoadManager>().SetUpdateOrder(kWorldUpdateOrder);
    BuildRoadManager(road, location);
    engine::SceneObject& traffic = engine::SceneObject::Create("TrafficManager");
    traffic.AddComponent<TrafficManager>().SetUpdateOrder(kWorldUpdateOrder);
    BuildTrafficManager(traffic);
    BuildAeroPlane(location);
    BuildHelicopter();
    BuildVignette();
    BuildRaceCamera();
    BuildDriveControls();
    GamePlayUI& hud = BuildGamePlayUI();
    BuildControlLayoutPanel(hud);
    BuildRaceRuleObjects();
    BuildChallengeModeUI();
    GamePause& pause = BuildGamePause();
    BuildControlPlacement(pause);
    careerRaceModeGamePlay& standings = BuildCareerRaceModeGamePlay();
    pause.careerRaceModeSlots_RectTransform = engine::GetRectTransform(standings.gameObject());
    standings.careerRacePreviewMap_GO = &BuildProgressMap(hud, pause);
    BuildSideFeatures(hud);
    BuildChallengeTypeText();
    BuildGameOver();
    BuildCareerRaceModeUIGameOver();
}

}  // namespace game

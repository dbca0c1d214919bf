// A race scene: one per location, shared by every mode. The road, traffic and race screens
// are added by their own code; the car is placed by GameLoader, then the camera and the
// drive controls follow it.
#include "engine/core/scene_object.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "game/core/game_loader.h"
#include "game/core/types.h"
#include "game/driving/button_manager.h"
#include "game/driving/camera_controller.h"
#include "game/driving/car_controller.h"
#include "game/driving/sorting_control_customisation.h"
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

void UseSceneSky(bool night) {
    auto sky = std::make_shared<engine::Material>("Skybox");
    sky->SetColor("_Tint", {0.5f, 0.5f, 0.5f, 1});
    sky->SetFloat("_Exposure", 1);
    sky->SetFloat("_Rotation", 0);
    if (night) {
        // Under the neutral tint the zenith is the look's night navy; the preset tints it.
        sky->SetColor("_ZenithColor", {0x0B / 255.0f, 0x10 / 255.0f, 0x26 / 255.0f, 1});
        sky->SetColor("_HorizonColor", {0.13f, 0.16f, 0.32f, 1});
        sky->SetFloat("_Stars", 0.9f);
    }
    engine::RenderSettings::Get().skybox = std::move(sky);
}

void BuildRaceScene(int location) {
    UseSceneSky(location == LocationId::MountainNight);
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
    BuildButtonSets(hud);
    BuildOpacityEditor(hud);
    BuildRaceRuleObjects();
    BuildChallengeModeUI();
    GamePause& pause = BuildGamePause();
    BuildControlPlacement(pause);
    BuildLayoutEditor();
    careerRaceModeGamePlay& standings = BuildCareerRaceModeGamePlay();
    pause.careerRaceModeSlots_RectTransform = engine::GetRectTransform(standings.gameObject());
    standings.careerRacePreviewMap_GO = &BuildProgressMap(hud, pause);
    BuildSideFeatures(hud);
    standings.emoji_UI_GO = hud.emojiTaunt_GO;
    BuildChallengeTypeText();
    BuildGameOver();
    BuildCareerRaceModeUIGameOver();
}

}  // namespace game

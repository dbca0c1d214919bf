#pragma once
#include <array>
#include <string>

namespace engine { class Runtime; }

namespace game {

// The scene the game starts in; it holds the components that live for the whole run.
inline constexpr const char* kFirstScene = "Preloader";
inline constexpr const char* kLandingScene = "LandingScreen";
inline constexpr const char* kGarageScene = "Garage";
// The loading screen's panel, active while a scene switch runs.
inline constexpr const char* kLoadingScreenPath = "LoadScene/loadingScreen";
// One race scene per location, in LocationId order.
inline constexpr std::array<const char*, 5> kRaceScenes = {
    "Green_Highway", "City_Highway", "MountainDay_Highway", "MountainNight_Highway", "Snow_Highway"};

// Registers every scene and template of the game with the runtime's scene list and resources.
void RegisterGame(engine::Runtime& runtime);

// Scene builders, each run inside the runtime's scene load.
void BuildFirstScene();
void BuildLandingScene();
void BuildGarageScene();
void BuildRaceScene(int location);
// Makes the scene's own skybox the sky: the day gradient, or a navy night sky with stars.
void UseSceneSky(bool night);
void RegisterCarTemplates();
void RegisterRoadTemplates();
void RegisterTrafficTemplates();
void RegisterRimTemplates();
void RegisterRaceUiTemplates();
void RegisterUiEffectTemplates();
// Tyre radius of a rim model at scale 1, metres.
float RimRadius(int rim);

}  // namespace game

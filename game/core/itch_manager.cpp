/*
 * One frame after Start, asks the LoadSceneController on the "LoadScene" object to load the
 * landing screen. It goes ahead only while a GameManager exists and its currentScene is
 * LandingScreen. The scene change itself runs in the controller's routine, so LoadLevel returns
 * before it is done.
 */
#include "game/core/itch_manager.h"

#include "engine/core/scene_object.h"
#include "engine/core/singleton.h"
#include "game/core/game_manager.h"
#include "game/core/load_scene_controller.h"

namespace game {

void ItchManager::Awake() { engine::ClaimSingleton(instance, this); }

void ItchManager::Start() { StartRoutine(ReloadScene()); }

engine::Routine ItchManager::ReloadScene() {
    co_await engine::NextFrame{};
    GameManager* gm = GameManager::instance.get();
    if (!gm || gm->currentScene != SceneName::LandingScreen) co_return;
    engine::SceneObject* loadScene = engine::SceneObject::Find("LoadScene");
    LoadSceneController* controller = loadScene ? loadScene->GetComponent<LoadSceneController>() : nullptr;
    gm->currentScene = SceneName::LandingScreen;
    if (controller) controller->LoadLevel("LandingScreen");
    // Reached even when no controller was found, so the onboarding flag is cleared whether or not
    // a load began.
    if (gm->onboardingInstructionMoneyClaimed == 1) gm->onboardingIsOnscreen = false;
}

}  // namespace game

/*
 * Switches scenes behind a loading screen that shows a random tip and a progress bar. LoadLevel
 * either starts the routine or, during a switch, leaves the name in pendingScene_, which the
 * running routine picks up at its end. The caller sets GameManager's currentScene before calling,
 * because the wait and the garage step after loading depend on it.
 */
#include "game/core/load_scene_controller.h"

#include <utility>

#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/math/mathf.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"

namespace game {

void LoadSceneController::Awake() {
    if (gamesTips_Text) dynamicKeyLocationText = gamesTips_Text->gameObject().GetComponent<DynamicLocalizationKey>();
}

void LoadSceneController::LoadLevel(const std::string& sceneName) {
    // The caller has already set currentScene for this request, so it must not be dropped:
    // the last one made during a switch runs when that switch ends.
    if (switching_) {
        pendingScene_ = sceneName;
        return;
    }
    StartRoutine(LoadAsynchronously(sceneName));
}

// The name is taken by value because the routine outlives the call; a reference could dangle after
// the first co_await.
engine::Routine LoadSceneController::LoadAsynchronously(std::string sceneName) {
    // One switch at a time: a second request would load a second scene over the first.
    if (switching_) co_return;
    switching_ = true;
    while (!sceneName.empty()) {
        if (loadingScreen) loadingScreen->SetActive(true);
        GameTips();
        operation = engine::SceneManager::LoadSceneAsync(sceneName);
        while (operation && !operation->isDone) {
            // Progress 0.45 fills half the bar, and 0.9 or more fills it completely.
            if (slider) slider->SetValue(engine::Mathf::Clamp01(operation->progress / 0.9f));
            co_await engine::NextFrame{};
        }
        engine::Resources::UnloadUnusedAssets();
        GameManager* gm = GameManager::instance.get();
        // Other scenes keep the loading screen up for 1.5 seconds more; GameScene is revealed at
        // once.
        if (gm && gm->currentScene != SceneName::GameScene) co_await engine::WaitForSeconds{1.5f};
        AfterItLoaded();
        // Taking the name also empties the slot, which ends the loop. If B and then C are
        // requested while A loads, C overwrites B and is the one loaded next.
        sceneName = std::exchange(pendingScene_, std::string());
    }
    switching_ = false;
}

void LoadSceneController::GameTips() {
    const size_t count = GameManager::instance ? GameManager::instance->gameTipsString.size() : size_t(kTipCount);
    // All entries are blank except the drawn one: drawing 3 puts "tips_3" at index 3.
    tipsKeys.assign(count, std::string());
    gameTipsRandomNumber = engine::Random::Range(0, int(count));
    tipsKeys[size_t(gameTipsRandomNumber)] = "tips_" + std::to_string(gameTipsRandomNumber);
    if (dynamicKeyLocationText) dynamicKeyLocationText->SetKeyForText(tipsKeys[size_t(gameTipsRandomNumber)]);
}

void LoadSceneController::AfterItLoaded() {
    if (dynamicKeyLocationText) dynamicKeyLocationText->SetKeyForText("empty_tips");
    if (loadingScreen) loadingScreen->SetActive(false);
    GameManager* gm = GameManager::instance.get();
    if (gm && gm->currentScene == SceneName::Garage) gm->garageIntro = true;
}

}  // namespace game

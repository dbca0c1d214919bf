#pragma once
#include <functional>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/race_ui/game_pause.h"
#include "game/race_ui/game_play_ui.h"
#include "game/scenes/game_scenes.h"
#include "game/support/game_harness.h"
#include "game/support/tap.h"

// The real game booted headless and switched into a race scene of the mode a test chooses, with
// the car's own HUD feed switched off, so that only the test drives the HUD.
struct HudFixture {
    GameHarness h;

    game::GameManager& gm() { return *game::GameManager::instance; }
    game::GamePlayUI& hud() { return *game::GamePlayUI::instance; }

    void Enter(int mode, const std::function<void(game::GameManager&)>& setup = {}, int location = 0) {
        h.Boot();
        gm().currentScene = game::SceneName::GameScene;  // no landing-screen switch
        h.Seconds(0.6f);  // device tier (0.3 s) and the settings panel's start-up choices (0.5 s)
        gm().userLastSelectedGameMode = mode;
        gm().userLastSelectedLocation = location;
        gm().oneWay = true;
        if (setup) setup(gm());
        h.runtime->LoadSceneImmediate(game::kRaceScenes[size_t(location)]);
        engine::SceneObject::Destroy(engine::SceneObject::Find("TrafficManager"));
        h.Frames(1);
        // A chase or challenge race waits under its start pop-up until the player's OK.
        if (mode == game::Chase || mode == game::Challenge)
            if (h.RunUntil([this] { return gm().popUp; }, 0.1f)) {
                game::GamePause& pause = *game::GamePause::instance;
                TapControl(h, (mode == game::Chase ? pause.chaseOk_Button : pause.challengeOk_Button)->gameObject());
            }
        gm().updateGamePlayUI_DataFeed = false;
    }
    void Seconds(float s) { h.Seconds(s); }

    static engine::Text& TextAt(const char* path) {
        return *engine::SceneObject::Find(path)->GetComponent<engine::Text>();
    }
    static engine::RectTransform& RectAt(const char* path) {
        return *engine::GetRectTransform(*engine::SceneObject::Find(path));
    }
    static game::DynamicLocalizationKey& KeyAt(const char* path) {
        return *engine::SceneObject::Find(path)->GetComponent<game::DynamicLocalizationKey>();
    }
};

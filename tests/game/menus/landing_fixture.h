#pragma once
#include <functional>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_render_list.h"
#include "game/core/game_manager.h"
#include "game/core/load_scene_controller.h"
#include "game/menus/main_menu.h"
#include "game/scenes/game_scenes.h"
#include "game/support/game_harness.h"

// The real game booted up to its landing screen, the switch to it finished.
struct LandingFixture {
    GameHarness h;
    // `seed` writes to the store before the game loads it.
    explicit LandingFixture(const std::function<void(engine::PrefsStore&)>& seed = {},
                            GameHarness::Options options = {})
        : h(options) {
        if (seed) seed(h.store);
        h.Boot();
        h.RunUntil([] {
            return engine::SceneManager::ActiveSceneName() == game::kLandingScene &&
                   !engine::SceneObject::Find(game::kLoadingScreenPath) && engine::SceneObject::Find("MainMenuUI") &&
                   !Loader().switching();
        });
        h.Frames(2);
    }
    // A returning player, past the first-run guide (which a new store shows over the landing screen).
    static void PastTheGuide(engine::PrefsStore& s) { s.SetInt("OBS", 1); }
    static game::LoadSceneController& Loader() {
        return *engine::SceneObject::Find("Preloading Canvas/LoadScene")->GetComponent<game::LoadSceneController>();
    }
    // Whether a camera draws the landing screen's effects canvas (the daily bonus panel lies on it);
    // while none does, the panel shows nothing and takes no tap.
    static bool EffectsCanvasDrawn() {
        const engine::SceneObject* fx = engine::SceneObject::Find("FX_Canvas");
        const engine::Canvas* canvas = fx ? fx->GetComponent<engine::Canvas>() : nullptr;
        engine::UIRenderList::Get().Build();
        for (const auto& span : engine::UIRenderList::Get().canvasSpans())
            if (span.canvas == canvas) return true;
        return false;
    }
    game::GameManager& gm() { return *game::GameManager::instance; }
    game::MainMenu& menu() { return *engine::SceneObject::Find("MainMenuUI")->GetComponent<game::MainMenu>(); }
    bool InScene(const char* name) {
        return h.RunUntil([name] { return engine::SceneManager::ActiveSceneName() == name; }, 5);
    }
};

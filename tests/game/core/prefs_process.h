#pragma once
#include <filesystem>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "game/core/controller.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"

// One run of the game as far as stored preferences go: the store file opened, a fresh world
// with GameManager and PlayerPrefsHandler. Destroying it and making another on the same file
// is a restart.
struct PrefsProcess {
    explicit PrefsProcess(const std::filesystem::path& file) {
        auto opened = std::make_unique<engine::SqlitePrefsStore>(file);
        store = opened.get();
        engine::Prefs::Get().Use(std::move(opened));
        gm = &engine::SceneObject::Create("GameManager").AddComponent<game::GameManager>();
        prefs = &engine::SceneObject::Create("PlayerPrefsHandler").AddComponent<game::PlayerPrefsHandler>();
    }
    PrefsProcess(const PrefsProcess&) = delete;
    PrefsProcess& operator=(const PrefsProcess&) = delete;

    // The first frame: the handler's start runs the start-up load.
    void Start() { rt.Step(1.0f / 60); }
    game::CONTROLLER& xp() { return game::CONTROLLER::Get(); }

    engine::EngineRuntime rt;
    engine::SqlitePrefsStore* store = nullptr;
    game::GameManager* gm = nullptr;
    game::PlayerPrefsHandler* prefs = nullptr;
};

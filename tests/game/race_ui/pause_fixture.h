#pragma once
#include <functional>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/core/dynamic_localization_key.h"
#include "game/driving/race_fixture.h"
#include "game/race_ui/game_pause.h"
#include "game/support/tap.h"

// A race of the real game in a chosen mode, with the pause layer's keys and focus at hand.
struct PauseFixture {
    RaceFixture race;

    game::GameManager& gm() { return race.gm(); }
    game::GamePause& pause() { return *game::GamePause::instance; }
    engine::PrefsStore& store() { return race.h.store; }
    float timeScale() { return engine::Time::timeScale(); }

    void Enter(int mode, const std::function<void(game::GameManager&)>& setup = {}, int location = game::Green) {
        race.Enter(
            0,
            [&](game::GameManager& gm) {
                gm.userLastSelectedGameMode = mode;
                if (setup) setup(gm);
            },
            location);
    }
    // Enters and waits out the countdown.
    void Start(int mode, const std::function<void(game::GameManager&)>& setup = {}, int location = game::Green) {
        Enter(mode, setup, location);
        race.Seconds(3);
    }
    void Seconds(float s) { race.Seconds(s); }
    void PressKey(engine::KeyCode key) {
        engine::Input::Get().InjectKey(key, true);
        race.Frames(1);
        engine::Input::Get().InjectKey(key, false);
        race.Frames(1);
    }
    void Focus(bool focused) {
        engine::Input::Get().InjectFocus(focused);
        race.Frames(1);
    }
    // Waits, as the player does before the next press, for the panel a press brings in to end its
    // slide (on real time, so it runs while the race is paused).
    void SlideIn() { race.Seconds(0.5f); }
    // Taps the button where the window draws it, as the player does.
    void Tap(const engine::Ref<engine::Button>& button) { TapControl(race.h, button->gameObject()); }
};

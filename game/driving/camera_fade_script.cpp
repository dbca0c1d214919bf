/*
 * Fades the screen from black along a curve, by writing the one fade colour in RenderSettings.
 * RedoFade rewinds the clock, and LateUpdate then plays the curve until alpha reaches zero.
 */
#include "game/driving/camera_fade_script.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_settings.h"
#include "game/core/game_manager.h"

namespace game {

namespace {

constexpr float kLifeAfterStart = 2;

void ShowFade(float alpha) { engine::RenderSettings::Get().fadeColor = {0, 0, 0, std::clamp(alpha, 0.0f, 1.0f)}; }

}  // namespace

void CameraFadeScript::RedoFade() {
    done = false;
    alpha = 1;
    time = 0;
}

void CameraFadeScript::LateUpdate() {
    const GameManager& gm = *GameManager::instance;
    if (gm.gameStarted && engine::Time::time() - gm.gameStartedTime > kLifeAfterStart) {
        ShowFade(0);
        engine::SceneObject::Destroy(this);
        return;
    }
    if (done) return;
    time += engine::Time::deltaTime();
    alpha = FadeCurve.Evaluate(time);
    // A pause ends the fade at once.
    if (engine::Time::timeScale() == 0) alpha = -1;
    ShowFade(alpha);
    // The -1 set on a pause shows as 0 after the clamp and still ends the fade here.
    if (alpha <= 0) done = true;
}

void CameraFadeScript::OnDestroy() {
    if (engine::Runtime::HasCurrent()) ShowFade(0);
}

}  // namespace game

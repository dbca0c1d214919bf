/*
 * Looks up two canvases by object name and swaps them against a pair of driving buttons. One flag
 * drives both sides of the swap, so each toggle shows the one and hides the other.
 */
#include "game/core/test_ui_controller.h"

#include "engine/core/scene_object.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "game/core/game_manager.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}
void Enable(const engine::Ref<engine::Canvas>& c, bool on) {
    if (c) c->SetEnabled(on);
}
}  // namespace

void TestUIController::Start() {
    // When no object has this name, the reference keeps what it held before; Enable tolerates an
    // empty one.
    if (auto* o = engine::SceneObject::Find("Canvas")) mainCanvas = o->GetComponent<engine::Canvas>();
    if (auto* o = engine::SceneObject::Find("Settings_Canvas")) settingsCanvas = o->GetComponent<engine::Canvas>();
    Enable(settingsCanvas, false);
    Show(accelerationButton, false);
    Show(brakeButton, false);
}

void TestUIController::OffTheCanvases() {
    offCanvas = !offCanvas;
    Enable(mainCanvas, !offCanvas);
    Enable(settingsCanvas, !offCanvas);
    Show(accelerationButton, offCanvas);
    Show(brakeButton, offCanvas);
}

void TestUIController::DataFeedOnOff() {
    // Each switch inverts its own current value, and the fog flips even without a game manager.
    if (GameManager* gm = GameManager::instance.get()) gm->updateGamePlayUI_DataFeed = !gm->updateGamePlayUI_DataFeed;
    auto& rs = engine::RenderSettings::Get();
    rs.fog = !rs.fog;
}

}  // namespace game

// The settings panel's tilt calibration, help panel with the control layout picture and the
// cloud-sync display switch. They work while a race is paused, so they run on unscaled time.
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/menus/header_panel_ui.h"
#include "game/race_ui/game_pause.h"
#include "game/menus/settings.h"

namespace game {

namespace {

// An unassigned reference is skipped, so the panel code can switch optional objects without
// testing each one first.
void SetShown(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

// The raycast flag changes at once while the alpha takes 0.3 s. With 0.7 the backdrop blocks taps
// from the first frame of the fade; with 0 it lets them through before it has faded out.
void Dim(engine::Image* image, float alpha) {
    if (!image) return;
    image->raycastTarget = alpha > 0;
    engine::Tweens::Fade(*image, alpha, 0.3f).SetUpdate(true);
}

}  // namespace

void Settings::CalibrateButtonPopupIn() { Dim(gameLoadBG_Image.get(), 0.7f); }

void Settings::CalibrateButtonPopupOut() { Dim(gameLoadBG_Image.get(), 0); }

// The handler stores the calibration; this method only dims the backdrop and passes the request
// on. Without a handler the dimming still happens.
void Settings::CalibrateConfirmationButton() {
    CalibrateButtonPopupIn();
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetAccelerationCalibrationX();
}

void Settings::CalibrateResetButtonAction() {
    CalibrateButtonPopupOut();
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->ResetAccelerationCalibrationX();
}

// The panel is made active before its close button takes the selection and before the slide
// starts. Anchored x 0 is the open place and kHelpHiddenX the closed one.
void Settings::HelpButtonAction() {
    SetShown(controlLayoutPanel_GO, true);
    if (helpCloseButton) engine::EventSystem::Get().SetSelected(helpCloseButton.get());
    if (controlLayoutPanel_BgFade) engine::Tweens::Fade(*controlLayoutPanel_BgFade, 0.6f, 0.1f).SetUpdate(true);
    if (controlLayoutPanel_Rect) engine::Tweens::MoveAnchoredX(*controlLayoutPanel_Rect, 0, 0.2f).SetUpdate(true);
}

// The panel is switched off only when the 0.1 s slide has ended, otherwise it would vanish at
// once. The callback holds its own copy of the reference instead of `this`, so it reads no member
// of Settings when it runs.
void Settings::CloseControlLayout() {
    if (controlLayoutPanel_Rect) {
        engine::Ref<engine::SceneObject> panel = controlLayoutPanel_GO;
        engine::Tweens::MoveAnchoredX(*controlLayoutPanel_Rect, kHelpHiddenX, 0.1f).SetUpdate(true).OnComplete([panel] {
            SetShown(panel, false);
        });
    }
    if (controlLayoutPanel_BgFade) engine::Tweens::Fade(*controlLayoutPanel_BgFade, 0, 0.1f).SetUpdate(true);
}

// Back to the settings through the screen's own opener; in a race the panel stays open under the help.
void Settings::HelpCloseButtonAction() {
    CloseControlLayout();
    // GameManager must exist here, as it is read without a check. The return keeps the header
    // lookup below to scenes other than the race.
    if (GameManager::instance->currentScene == SceneName::GameScene) {
        if (gamePause) gamePause->SettingsButtonAction();
        return;
    }
    if (engine::SceneObject* header = engine::SceneObject::Find("HeaderpanelCanvas/Header_Panel"))
        if (auto* ui = header->GetComponent<HeaderPanelUI>()) ui->SettingsButtonAction();
}

// Swaps which of the two objects is shown and touches no sync setting.
// CloudSyncButtonActionReverse is the mirror image, so after either call one is on and the other
// off.
void Settings::CloudSyncButtonAction() {
    SetShown(cloudSyncEnable, true);
    SetShown(cloudSyncDisable, false);
}

void Settings::CloudSyncButtonActionReverse() {
    SetShown(cloudSyncEnable, false);
    SetShown(cloudSyncDisable, true);
}

}  // namespace game

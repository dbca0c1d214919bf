// Which drive buttons the control scheme shows, and the HUD frames its pedals and horn take.
// The placement (GamePause.AssignControls) runs after this and decides where they stand.
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"
#include "game/race_ui/game_play_ui.h"

namespace game {

namespace {

// A control can be null here, because BuildButtonSets stores null for a name it does not find;
// such a control is skipped.
void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

void Snap(engine::RectTransform* rect) {
    if (rect) rect->SetAnchoredPosition({0, 0});
}

// Passes a missing object on as null, which Snap and Reparent accept, so the calls can be chained
// without checks.
engine::RectTransform* RectOf(const engine::Ref<engine::SceneObject>& o) {
    return o ? engine::GetRectTransform(*o) : nullptr;
}

// This changes the parent and leaves the settling to Snap, which callers run next to bring the
// element onto its frame.
void Reparent(engine::RectTransform* element, const engine::Ref<engine::RectTransform>& frame) {
    if (element && frame) element->SetParent(frame.get(), true);
}

// The horn fills its frame.
void HornOnto(const engine::Ref<engine::RectTransform>& horn, const engine::Ref<engine::RectTransform>& frame,
              bool fill) {
    if (!horn || !frame) return;
    horn->SetParent(frame.get(), true);
    // Anchors on opposite corners with a zero size delta give the horn its frame's size, 130 by
    // 130. Without fill it keeps the anchors and size it had.
    if (fill) {
        horn->SetAnchorMin({0, 0});
        horn->SetAnchorMax({1, 1});
        horn->SetSizeDelta({0, 0});
    }
    Snap(horn.get());
}

}  // namespace

void GamePlayUI::CheckButtonControls() {
    const GameManager& gm = *GameManager::instance;
    switch (gm.mobilePlayUserControl) {
        case ControlMode::Tilt: TiltButtonAction(); break;
        case ControlMode::Buttons: ButtonAction(); break;
        case ControlMode::SteeringWheel: StearingAction(); break;
        default: return;
    }
    // A computer drives with its keys.
    if (gm.platform == GameManager::Platform::Computer) HideComputerControls();
}

void GamePlayUI::TiltButtonAction() {
    const GameManager& gm = *GameManager::instance;
    const bool android = gm.platform == GameManager::Platform::Android;
    Show(brakeButton, android);
    Show(accelerateButton, android);
    Show(leftRight_GO, false);
    Show(rightCustom_GO, false);
    Show(leftCustomControl_GO, false);
    Show(steeringWheel_GO, false);
    if (gm.autoAcceleration == AccelerationMode::Automatic) {
        Show(accelerateButton, false);
    } else {
        Show(accelerateButton, android);
        // The accelerator takes the right-hand frame, which leaves the middle-left one free for
        // the horn. ButtonAction does the reverse: the accelerator goes middle-left and the horn
        // to the top-right frame, so the two do not meet.
        Reparent(RectOf(accelerateButton), referencePointFor_BA_Button_Right);
        Snap(RectOf(accelerateButton));
    }
    Snap(RectOf(brakeButton));
    HornOnto(hornButton_Transform, middleLeftUI_Transform, true);
}

void GamePlayUI::ButtonAction() {
    const GameManager& gm = *GameManager::instance;
    Show(brakeButton, true);
    Show(leftRight_GO, true);
    Show(rightCustom_GO, true);
    Show(leftCustomControl_GO, true);
    Show(steeringWheel_GO, false);
    // The brake keeps its parent in both cases and is only snapped back to its anchors; just the
    // accelerator changes frame, and only when the player works it.
    if (gm.autoAcceleration == AccelerationMode::Automatic) {
        Show(accelerateButton, false);
        Snap(RectOf(brakeButton));
    } else {
        Show(accelerateButton, true);
        Reparent(RectOf(accelerateButton), middleLeftUI_Transform);
        Snap(RectOf(brakeButton));
        Snap(RectOf(accelerateButton));
    }
    HornOnto(hornButton_Transform, topRightHornReference_Transform, true);
}

// The side buttons of the buttons scheme go too: a wheel race shows no steering buttons.
void GamePlayUI::StearingAction() {
    // The pedals are not touched here and keep the state they had before.
    Show(leftCustomControl_GO, false);
    Show(rightCustom_GO, false);
    Show(steeringWheel_GO, true);
    HornOnto(hornButton_Transform, topRightHornReference_Transform, false);
}

}  // namespace game

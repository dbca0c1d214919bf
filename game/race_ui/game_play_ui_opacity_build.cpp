// The opacity panel of the layout editor, waiting above the screen: the chosen control's
// name, the slider with its value, the drawing order's save button and the exit; and the HUD's references to
// the control images it fades and the click components the editor switches off.
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/ui_build.h"
#include "game/race_ui/game_play_ui.h"
#include "game/race_ui/hud_widgets.h"

namespace game {

namespace {

using namespace hud_widgets;

// Connects the HUD to its on-screen controls and builds the opacity panel beside it. Controls are
// found by name under the HUD, so they have to exist before BuildOpacityEditor runs, and one that
// is not found gives null, which the opacity code skips. The panel's slider then drives the HUD
// through two events: a value change previews the opacity and a pointer release stores it.
engine::SceneObject* Control(GamePlayUI& hud, const char* name) {
    engine::Transform* t = hud.transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

// Accepts null, so a lookup by name can be passed straight in without a check at each call.
engine::Image* ImageOf(engine::SceneObject* o) { return o ? o->GetComponent<engine::Image>() : nullptr; }

// A hold control reads its presses on its "Button" child.
engine::Component* PressOf(engine::SceneObject* o) {
    engine::Transform* press = o ? o->transform().Find("Button") : nullptr;
    return press ? press->gameObject().GetComponent<engine::EventTrigger>() : nullptr;
}

void BindControls(GamePlayUI& hud) {
    engine::SceneObject* accelerator = Control(hud, "Accelerator");
    engine::SceneObject* brake = Control(hud, "Brake");
    engine::SceneObject* horn = Control(hud, "Horn");
    engine::SceneObject* left = Control(hud, "LeftButton");
    engine::SceneObject* right = Control(hud, "RightButton");
    engine::SceneObject* camera = Control(hud, "Camera_Button");
    engine::SceneObject* emoji = Control(hud, "Emoji_Taunt");
    hud.accelerator_Image = ImageOf(accelerator);
    hud.brake_Image = ImageOf(brake);
    hud.horn_Image = ImageOf(horn);
    hud.leftButton_Image = ImageOf(left);
    hud.rightButton_Image = ImageOf(right);
    hud.steeringImage_OpacityControl = ImageOf(Control(hud, "Steering_Image"));
    // Only slot 0 of the camera's images is filled here.
    hud.camera_Image[0] = ImageOf(camera);
    // The booster's own image goes to slot 1, because FadeControl treats slot 0 as the glow and
    // hides it when a race starts.
    hud.booster_Image[1] = ImageOf(Control(hud, "Booster"));
    hud.emojiTaunt_GO = emoji;
    // The emoji control's image is searched for among its children too, so the object itself must
    // be checked for null first.
    if (emoji) hud.emoji_Image = emoji->GetComponentInChildren<engine::Image>(true);
    hud.accelerate_Button = PressOf(accelerator);
    hud.brake_Button = PressOf(brake);
    hud.horn_Button = PressOf(horn);
    hud.left_Button = PressOf(left);
    hud.right_Button = PressOf(right);
    // Unlike the hold controls, the camera is a plain click: its Button is on the control itself,
    // not on a "Button" child.
    if (camera) hud.camera_Button = camera->GetComponent<engine::Button>();
}

// Relies on PanelBox having put an Image on the box. The image must be a raycast target, or the
// pointer would not hit the button.
engine::Button& PanelButton(engine::Transform& panel, const char* name, engine::Vector2 at, const char* key) {
    engine::SceneObject& o = PanelBox(name, panel, at, {270, 100}, "Button");
    o.GetComponent<engine::Image>()->raycastTarget = true;
    LocalisedLabel(Label("Label", o.transform(), {0, 0}, {256, 90}, 30, {0.05f, 0.07f, 0.13f, 1}, true), key);
    return o.AddComponent<engine::Button>();
}

void BuildPanel(GamePlayUI& hud) {
    // Beside the HUD on the race canvas, so that it stays above the controls the player drags
    // (their own canvas comes in right above the HUD).
    engine::Transform& canvas = *hud.transform().parent();
    engine::SceneObject& panel = PanelBox("opacityGroup_Recttransform", canvas, {0, 0}, {1460, 250}, "Card");
    // One place after the HUD among its siblings, so the panel is drawn over it. The HUD needs a
    // parent for this, which is dereferenced above without a check.
    panel.transform().SetSiblingIndex(hud.transform().GetSiblingIndex() + 1);
    engine::RectTransform& rect = *engine::GetRectTransform(panel);
    // Anchors and pivot are all at the top centre, so y 0 puts the panel flush with the screen's
    // top edge and a positive y moves it above the screen.
    rect.SetAnchorMin({0.5f, 1});
    rect.SetAnchorMax({0.5f, 1});
    rect.SetPivot({0.5f, 1});
    // The same hidden height that OpacityExitButton slides back to; change both together.
    rect.SetAnchoredPosition({0, 2000});
    hud.opacityGroup_Recttransform = &rect;
    engine::Transform& t = panel.transform();
    LocalisedLabel(Label("Opacity_Label", t, {-480, 70}, {380, 60}, 36, kSecondaryText), "opacity_title");
    // Starts with the brake's text, matching the selection the exit button resets to.
    hud.selectedButtonName_Text =
        &LocalisedLabel(Label("selectedButtonName_Text", t, {200, 70}, {900, 60}, 36, kAccent, true), "opacity_brake_button");

    engine::Slider& slider = ui_build::MakeSlider("buttonOpacity_Slider", &t, {-400, -40}, {560, 44});
    slider.SetInteractable(true);
    slider.GetComponent<engine::Image>()->raycastTarget = true;
    // A starting value only; the real opacity is set when a control is tapped or a custom layout
    // is applied.
    slider.SetValueWithoutNotify(0.7f);
    hud.buttonOpacity_Slider = &slider;
    hud.opacitySlider_Value = &Label("opacitySlider_Value", t, {-20, -40}, {170, 60}, 40, kWhite, true);
    // The listeners hold a reference that can be tested, not a raw pointer, so an event that
    // arrives after the HUD is destroyed does nothing.
    engine::Ref<GamePlayUI> target(&hud);
    slider.onValueChanged.AddListener([target](float) {
        if (target) target->SliderWhileDrag();
    });
    // The slider reports value changes but not the end of a drag, so the release is read from an
    // added EventTrigger.
    slider.gameObject().AddComponent<engine::EventTrigger>().onPointerUp.AddListener([target](engine::PointerEventData&) {
        if (target) target->SliderWhenUp();
    });

    hud.opactiyExit_Button = &PanelButton(t, "opactiyExit_Button", {570, -40}, "opacity_exit");
    hud.opactiyExit_Button->onClick.AddListener([target] {
        if (target) target->OpacityExitButton();
    });
    hud.editorSave_Button = &PanelButton(t, "Save_Button", {285, -40}, "opacity_save");
}

}  // namespace

void BuildOpacityEditor(GamePlayUI& hud) {
    BindControls(hud);
    BuildPanel(hud);
}

}  // namespace game

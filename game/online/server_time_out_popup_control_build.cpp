// The server pop-ups' scene data: a canvas above the blocker overlay (which the maintenance and
// forced-update answers leave shown) with the backdrop and the three pop-ups parked off screen,
// and the network-status query of the phone's plug-in.
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/ui_build.h"
#include "game/garage/garage_ui.h"
#include "game/online/android_network_config.h"
#include "game/online/server_time_out_popup_control.h"

namespace game {

namespace {

using namespace garage_ui;

constexpr int kCanvasOrder = 95;  // over the blocker (90), under the toasts (100)
// Less wide than the 2000 units a parked pop-up is shifted by, so parking moves it by more than
// its own width. A wider card needs a look at kHiddenX too.
constexpr engine::Vector2 kPopupSize{1100, 560};

// Builds the parts the three pop-ups have in common and returns the root, to which the caller adds
// its buttons. It is built at the centre; hiding it is left to the caller.
engine::SceneObject& Popup(const char* name, engine::Transform& canvas, const char* titleKey, const char* textKey) {
    engine::SceneObject& popup = Box(name, canvas, {0, 0}, kPopupSize);
    // Opaque: the blocker's status line lies right beneath.
    Rounded(popup, "Card", kCard);
    Localised(Box("Title", popup.transform(), {0, 200}, {1000, 80}), titleKey, 52, kAccent);
    Localised(Box("Text", popup.transform(), {0, 70}, {1000, 160}), textKey, 36);
    return popup;
}

engine::Button& PopupButton(const char* name, engine::SceneObject& popup, float x, const char* key, bool primary) {
    return TextButton(Box(name, popup.transform(), {x, -190}, {380, 100}), key, primary);
}

}  // namespace

ServerTimeOutPopupControl& BuildServerTimeOutPopupControl() {
    engine::SceneObject& canvas = ui_build::MakeCanvas("ServerTimeOut_Canvas", kCanvasOrder);
    engine::SceneObject& backdrop = ui_build::MakeFullScreen("bgBlocker_ServerTimeOut_Image", &canvas.transform());
    // Starts with alpha 0; the control's Backdrop later fades it to 0.5 and switches its touch
    // blocking.
    engine::Image& dim = ui_build::AddImage(backdrop, {0, 0, 0, 0}, false);
    // Added before the pop-ups exist, and its fields are filled below. Start hands the button
    // fields to WireButtons, so they must be set before it runs.
    auto& control = canvas.AddComponent<ServerTimeOutPopupControl>();
    canvas.AddComponent<AndroidNetworkConfig>();
    control.bgBlocker_ServerTimeOut_Image = &dim;

    engine::SceneObject& maintenance = Popup("serverTimeOut_Transform", canvas.transform(), "server_maintenance_title", "server_maintenance_text");
    // Starts empty and has no text key, because ServerTimeOutTimer writes the countdown into it.
    control.serverTimeOut_Timer_Text = &Label(Box("serverTimeOut_Timer_Text", maintenance.transform(), {0, -50}, {1000, 90}), "", 60, kAccent);
    control.serverTimeOutPopup_Close_Button = &PopupButton("serverTimeOutPopup_Close_Button", maintenance, 0, "close_cc", true);
    control.serverTimeOut_Transform = engine::GetRectTransform(maintenance);

    engine::SceneObject& update = Popup("forceUpdate_Transform", canvas.transform(), "forced_update_title", "forced_update_text");
    // With centres at 220 and -220 and a width of 380, the two buttons leave a gap of 60 between
    // them.
    control.forceUpdate_Ok_Button = &PopupButton("forceUpdate_Ok_Button", update, 220, "update_cc", true);
    control.forceUpdate_NotNow_Button = &PopupButton("forceUpdate_NotNow_Button", update, -220, "not_now_cc", false);
    control.forceUpdate_Transform = engine::GetRectTransform(update);

    // Only the two sliding pop-ups are parked. Slide moves x alone, so y has to be 0 here already.
    for (engine::RectTransform* parked : {control.serverTimeOut_Transform.get(), control.forceUpdate_Transform.get()})
        parked->SetAnchoredPosition({ServerTimeOutPopupControl::kHiddenX, 0});

    engine::SceneObject& error = Popup("serverErrorPopup", canvas.transform(), "server_error_title", "server_error_text");
    control.serverErrorPopup_OK_Button = &PopupButton("serverErrorPopup_OK_Button", error, 0, "ok", true);
    // Kept as a scene object, not a transform, because this pop-up is shown and hidden through
    // SetActive.
    control.serverErrorPopup = &error;
    error.SetActive(false);
    return control;
}

}  // namespace game

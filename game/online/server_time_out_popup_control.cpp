/*
 * Shows and hides three server pop-ups over one shared backdrop, each raised by a NetworkClient
 * event and taken down by its buttons. Maintenance and forced update slide along x, while the
 * error pop-up is switched active. ServerMaintenance sets a flag that lets Update run the
 * countdown, and the countdown's end takes the same path as the close button. The remaining time
 * lives in GameManager, so it has to be set there before the pop-up is raised.
 */
#include "game/online/server_time_out_popup_control.h"

#include <cmath>
#include <cstdio>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/device/device.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/button_actions.h"
#include "game/core/game_manager.h"
#include "game/garage/garage.h"
#include "game/menus/qvid_ui.h"
#include "game/online/network_client.h"

namespace game {

namespace {

// As long as the 0.3 s backdrop fade started with each slide, so both end together.
constexpr float kSlideSeconds = 0.3f;

void Slide(const engine::Ref<engine::RectTransform>& popup, bool shown) {
    if (popup) engine::Tweens::MoveAnchoredX(*popup, shown ? 0 : ServerTimeOutPopupControl::kHiddenX, kSlideSeconds);
}

// Tests the instance first, so a caller that gets true may use GameManager::instance without
// another check.
bool InGarage() { return GameManager::instance && GameManager::instance->currentScene == SceneName::Garage; }

// Leaves the lobby through the garage's own Back.
void LeaveTheLobby() {
    if (!Garage::instance) return;
    // Set before the call, so that the garage stands at its lobby step when BackButton runs,
    // whatever step it was on.
    Garage::instance->backClickCount = int(GarageBackStep::Lobby);
    Garage::instance->BackButton();
}

}  // namespace

void ServerTimeOutPopupControl::Start() {
    ButtonListener();
    NetworkClient* client = NetworkClient::instance.get();
    if (!client) return;
    // Each handler tests its Ref before the call, so a Ref that no longer refers to a control
    // makes the event do nothing.
    engine::Ref<ServerTimeOutPopupControl> self(this);
    maintenanceToken_ = client->OnMaintenanceMode.Subscribe([self] { if (self) self->ServerMaintenance(); });
    forcedUpdateToken_ = client->OnForcedUpdate.Subscribe([self] { if (self) self->ForceUpdatePopupOnScreen(); });
    errorToken_ = client->OnErrorFromServer.Subscribe([self] { if (self) self->ServerErrorPopup_In(); });
}

void ServerTimeOutPopupControl::OnDestroy() {
    NetworkClient* client = NetworkClient::instance.get();
    if (!client) return;
    client->OnMaintenanceMode.Unsubscribe(maintenanceToken_);
    client->OnForcedUpdate.Unsubscribe(forcedUpdateToken_);
    client->OnErrorFromServer.Unsubscribe(errorToken_);
}

void ServerTimeOutPopupControl::ButtonListener() {
    WireButtons(*this, {{serverTimeOutPopup_Close_Button, &ServerTimeOutPopupControl::ServerTimeOutPopupOKButtonAction},
                        {forceUpdate_Ok_Button, &ServerTimeOutPopupControl::ForceUpdateToPlayStore},
                        {forceUpdate_NotNow_Button, &ServerTimeOutPopupControl::ForceUpdatePopupMoveOutOfScreen},
                        {serverErrorPopup_OK_Button, &ServerTimeOutPopupControl::ServerErrorPopup_Out}});
}

void ServerTimeOutPopupControl::Update() {
    if (maintenanceTimerCanUpdate) ServerTimeOutTimer();
}

void ServerTimeOutPopupControl::Backdrop(bool shown, float seconds) {
    if (!bgBlocker_ServerTimeOut_Image) return;
    // Switched at once rather than with the fade: touches are blocked from the first frame and let
    // through as soon as hiding begins.
    bgBlocker_ServerTimeOut_Image->raycastTarget = shown;
    engine::Tweens::Fade(*bgBlocker_ServerTimeOut_Image, shown ? 0.5f : 0, seconds);
}

std::string ServerTimeOutPopupControl::CountdownText(float r) {
    // Hours are not wrapped into days: 90061 s gives "25H : 01M : 01S". Fractions are floored, so
    // 59.9 s still shows 59S.
    const int hours = int(std::floor(r / 3600));
    const int minutes = int(std::floor(std::fmod(r / 60, 60.0f)));
    const int seconds = int(std::floor(std::fmod(r, 60.0f)));
    // Three ints of up to 11 characters, 9 fixed characters and the final zero need 43 at most.
    char text[48];
    std::snprintf(text, sizeof text, "%02dH : %02dM : %02dS", hours, minutes, seconds);
    return text;
}

void ServerTimeOutPopupControl::ServerMaintenance() {
    Slide(serverTimeOut_Transform, true);
    Backdrop(true, 0.3f);
    // From the next Update the countdown runs; a remaining time of zero or less closes the pop-up
    // on its first tick.
    maintenanceTimerCanUpdate = true;
}

void ServerTimeOutPopupControl::ServerTimeOutTimer() {
    GameManager& gm = *GameManager::instance;
    const float dt = engine::Time::deltaTime();
    gm.maintanenceModeRemainingTime -= dt;
    const float r = gm.maintanenceModeRemainingTime;
    intervalTimeToUpdateTime += dt;
    // The text is rewritten about once a second, not each frame. Dropping the surplus on reset
    // causes no drift, because the text is computed from the remaining time itself.
    if (intervalTimeToUpdateTime >= 1) {
        if (serverTimeOut_Timer_Text) serverTimeOut_Timer_Text->text = CountdownText(r);
        intervalTimeToUpdateTime = 0;
    }
    if (r > 0) return;
    // Cleared only when the time runs out; closing the pop-up by its button leaves the flag set.
    gm.multiplayerMaintenance = false;
    // Replaces what the countdown may have just written, since a value slightly below zero would
    // floor to -1 in each place.
    if (serverTimeOut_Timer_Text) serverTimeOut_Timer_Text->text = "- : - : -";
    ServerTimeOutPopupOKButtonAction();
}

void ServerTimeOutPopupControl::ServerTimeOutPopupOKButtonAction() {
    Slide(serverTimeOut_Transform, false);
    Backdrop(false, 0.3f);
    maintenanceTimerCanUpdate = false;
    if (NetworkClient::instance) NetworkClient::instance->ShowBlocker(false, nullptr);
    // Outside the garage, closing the pop-up and lifting the blocker is all there is to do.
    if (!InGarage()) return;
    GameManager& gm = *GameManager::instance;
    gm.privateGameOverToGarage = false;
    if (Garage::instance && Garage::instance->backClickCount == int(GarageBackStep::Lobby)) {
        // The mode is changed before BackButton, so the step out of the lobby already runs with
        // Endless selected.
        gm.userLastSelectedGameMode = int(GameModeId::Endless);
        Garage::instance->BackButton();
    }
    QVID_UI* account = QVID_UI::instance.get();
    if (account && account->multiplayer_Getinfo_GO && account->multiplayer_Getinfo_GO->activeInHierarchy())
        account->QVID_CloseButtonAction();
}

void ServerTimeOutPopupControl::ForceUpdatePopupOnScreen() {
    Slide(forceUpdate_Transform, true);
    Backdrop(true, 0.3f);
    // The blocker lies below this canvas, so the pop-up's own buttons stay within reach while the
    // rest is covered.
    if (NetworkClient::instance) NetworkClient::instance->ShowBlocker(true, "blocker_please_wait");
}

void ServerTimeOutPopupControl::ForceUpdateToPlayStore() {
    // Done before the store opens, so the garage's Back has run by the time another app may take
    // the screen.
    if (InGarage()) LeaveTheLobby();
    engine::Device::Get().OpenURL(storePageURL);
    ForceUpdatePopupMoveOutOfScreen();
}

void ServerTimeOutPopupControl::ForceUpdatePopupMoveOutOfScreen() {
    if (NetworkClient::instance) NetworkClient::instance->ShowBlocker(false, nullptr);
    Slide(forceUpdate_Transform, false);
    Backdrop(false, 0.3f);
    if (InGarage()) GameManager::instance->privateGameOverToGarage = false;
}

void ServerTimeOutPopupControl::ServerErrorPopup_In() {
    Backdrop(true, 0.2f);
    // This pop-up stays in place and is only activated, so just the backdrop is animated.
    if (serverErrorPopup) serverErrorPopup->SetActive(true);
}

void ServerTimeOutPopupControl::ServerErrorPopup_Out() {
    Backdrop(false, 0.2f);
    if (serverErrorPopup) serverErrorPopup->SetActive(false);
    if (InGarage()) GameManager::instance->privateGameOverToGarage = false;
}

}  // namespace game

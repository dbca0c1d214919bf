// The garage's side of the multiplayer lobby: its look, the lobby header items, the car's name
// tag in a room, the landing shortcut and the returns after a race or a lost connection, the
// winnings pop-up; and the garage's rate-us pop-up.
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/clock.h"
#include "engine/locale/localization.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/sound_manager.h"
#include "game/core/toast_message.h"
#include "game/driving/car_settings.h"
#include "game/garage/garage.h"
#include "game/menus/qvid_ui.h"
#include "game/modes/game_mode.h"
#include "game/online/multiplayer_ui.h"
#include "game/online/network_client.h"

namespace game {

namespace {

// Switches the garage between its own look and the multiplayer lobby's, and brings the player back
// into the lobby after a race or a lost connection. A return usually follows one pattern:
// GameManager flags say what happened, nextClickCount is set to MultiplayerSelected, and
// NextButtonAction() is called as if the player had pressed Next. OpenLobby() and BackFromLobby()
// are counterparts, so what one hides or slides away the other restores. The wait blocker belongs
// to NetworkClient and is shared by these paths, which makes the order of showing and hiding it
// matter. The winnings and rate-us pop-ups slide in and out along x over faded dimmers.
constexpr float kGarageFieldOfView = 22, kLobbyFieldOfView = 35;
// The value of rateUsLevelComplete that selects the "already_rated" label in RateUsComponents().
constexpr int kRatedLevel = 7;

void Show(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// A null transform is skipped, so callers can pass the result of a lookup or an unset reference
// straight in.
void MoveY(engine::RectTransform* r, float y, float s) {
    if (r) engine::Tweens::MoveAnchoredY(*r, y, s);
}

// The landing header makes way for the lobby's own header items while the lobby is shown.
void MoveHeaderY(float y) {
    // The bar is looked up by path on each call, so renaming either object in the scene makes the
    // header stay where it is without an error. OpenLobby() sends it to y = 1000 and
    // BackFromLobby() brings it back to 0.
    if (engine::SceneObject* bar = engine::SceneObject::Find("HeaderpanelCanvas/Header_Panel"))
        MoveY(engine::GetRectTransform(*bar), y, 0.3f);
}

// The status text is translated at the moment of the call and stays on the blocker after
// HideBlocker(), which only deactivates the object. Each use therefore passes its own key.
void ShowBlocker(const char* statusKey) {
    NetworkClient* client = NetworkClient::instance.get();
    if (!client) return;
    if (client->blocker) client->blocker->SetActive(true);
    if (client->blocker_StatusText) client->blocker_StatusText->text = engine::Localization::Get().Get(statusKey);
}

// The header's own dimmer, which darkens the screen behind the winnings pop-up.
engine::Image* HeaderDimmer() {
    engine::SceneObject* o = engine::SceneObject::Find("HeaderpanelCanvas/DailyRewardsBG_Image");
    return o ? o->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

void Garage::HideBlocker() {
    if (NetworkClient::instance && NetworkClient::instance->blocker) NetworkClient::instance->blocker->SetActive(false);
}

// The text travels through NetworkClient's ToastMessage_String, so it is stored before
// ToastMessagePass() is called. Without either singleton there is no message.
void Garage::ShowMessage(const char* key) {
    if (!NetworkClient::instance || !ToastMessage::instance) return;
    NetworkClient::instance->ToastMessage_String = engine::Localization::Get().Get(key);
    ToastMessage::instance->ToastMessagePass();
}

// ---- look ----

void Garage::GarageCubemapSettings() {
    // The reflection is a global render setting, not part of the interior sets, so this method and
    // MultiplayerCubemapSettings() must each set it along with the set they show.
    engine::RenderSettings::Get().customReflection = interior_Garage_Cubemap;
    Show(garage_InteriorSet_GO.get(), true);
    Show(multiplayer_InteriorSet_GO.get(), false);
    // Cars are children of the holder named by index, so selectedCarIndex 3 looks for "Car3". If
    // there is no such child, carBody_GO keeps its former value and no car is turned.
    if (carPositionHolder)
        if (engine::Transform* car = carPositionHolder->Find("Car" + std::to_string(selectedCarIndex))) {
            carBody_GO = &car->gameObject();
            car->SetLocalEulerAngles({0, -160, 0});
        }
    // The garage uses the narrower view, 22 against the lobby's 35, so the camera has to be set on
    // each switch as well.
    if (mainCamera) mainCamera->fieldOfView = kGarageFieldOfView;
}

void Garage::MultiplayerCubemapSettings() {
    engine::RenderSettings::Get().customReflection = interior_multiplayerLobby_Cubemap;
    Show(garage_InteriorSet_GO.get(), false);
    Show(multiplayer_InteriorSet_GO.get(), true);
    if (carPositionHolder)
        if (engine::Transform* car = carPositionHolder->Find("Car" + std::to_string(selectedCarIndex))) {
            carBody_GO = &car->gameObject();
            car->SetLocalEulerAngles({0, 180, 0});
        }
    if (mainCamera) mainCamera->fieldOfView = kLobbyFieldOfView;
}

void Garage::HeaderPanelControl_Enable() {
    for (auto* o : {userCashText_Lobby.get(), userCoinsIcon_Lobby.get(), settingsIcon_Lobby.get()}) Show(o, true);
}

void Garage::HeaderPanelControl_Disable() {
    for (auto* o : {userCashText_Lobby.get(), userCoinsIcon_Lobby.get(), settingsIcon_Lobby.get()}) Show(o, false);
}

// Used when a room is left, to bring the lobby's choice screen back behind the departing room
// panel.
void Garage::PrivateLobbyBackgroundAssetsEnable() {
    Show(locationBackgroundImage_GO.get(), true);
    // The 3D garage is not drawn behind the lobby.
    if (mainCameraToControlForClip) mainCameraToControlForClip->farClipPlane = 1;
    // The two race cards are faded to 0.3, not to full strength, and take pointer input again.
    for (engine::Image* card : {privateRoomRace_Image.get(), globalRoomRace_Image.get()})
        if (card) {
            engine::Tweens::Fade(*card, 0.3f, 0.3f);
            card->raycastTarget = true;
        }
    Show(global_Private_Selection_Group_GO.get(), true);
    Show(multiplayer_BG_GO.get(), true);
    if (locationBG_Image) engine::Tweens::Fade(*locationBG_Image, 1, 0.3f);
}

// Hides two of the three parts of the car's tag and leaves carNameMesh_GO alone. BackFromLobby()
// shows all three again when a room is left.
void Garage::CarNameMeshGameObjectDisable() {
    if (!carSettings) return;
    Show(carSettings->carSpeedMesh_GO.get(), false);
    Show(carSettings->gameName_TextMesh_GO.get(), false);
}

// The name's lobby placement lasts until BackFromLobby() calls UserCarNameDefaultPosition().
void Garage::USerCarNameAssignForMultiplayer() {
    if (carSettings) carSettings->UserCarNameForMultiplayer();
}

// ---- entry and returns ----

void Garage::OpenLobby() {
    // Without the lobby panel nothing at all is changed, so the step counters never point to a
    // lobby that cannot be shown.
    if (!multiplayer_Parent_Transform) return;
    // The account pop-up opens over the lobby where an account step is still missing.
    if (QVID_UI::instance) QVID_UI::instance->DefaultGenderToggleAction();
    GameManager& gm = *GameManager::instance;
    Show(nextButton_GO.get(), false);
    Show(garageInformationPanel_GO.get(), false);
    engine::Tweens::MoveAnchoredX(*multiplayer_Parent_Transform, 0, 0.3f);
    Show(currentSelectedGameModeText_GO.get(), false);
    gm.garageSceneFarClip_DotweenControl = false;
    SceneInformationPanelTweenControl();
    if (gameMode) gameMode->GameModePanelSlideOut();
    if (sceneInformationPanelReference_Transform) {
        // A slide still running on the panel would compete with the new move for the same
        // position, so it is stopped first.
        engine::Tweens::Kill(sceneInformationPanelReference_Transform.get());
        MoveY(sceneInformationPanelReference_Transform.get(), -500, 0.5f);
    }
    PanelsAway();
    MoveHeaderY(1000);
    HeaderPanelControl_Enable();
    // Both step counters are set here because the lobby can also be reached without walking
    // through the earlier steps. The next Back then counts as leaving the lobby.
    nextClickCount = GarageStep::MultiplayerSelected;
    backClickCount = int(GarageBackStep::Lobby);
    if (Multiplayer_UI* lobby = multiplayer_Script.get()) {
        lobby->StartRoutine(lobby->DelayToGetMultiplayerScript());
        // The bet pop-up and the join or host panel are closed on entry unless
        // globalGameOverToGarage is still set. GameOverToGlobalRaceRoom() clears that flag before
        // it calls NextButtonAction().
        if (!gm.globalGameOverToGarage) {
            lobby->GlobalBetPopupCloseButtonAction();
            lobby->JoinHostCloseButton();
        }
    }
}

// Back from the lobby to the mode panel, or from a room to the lobby; both close the connection.
// A room is left only 1.5 s after the last room entry or exit, unless the server refused the player.
void Garage::BackFromLobby(GarageBackStep step) {
    GameManager& gm = *GameManager::instance;
    NetworkClient* client = NetworkClient::instance.get();
    // The guard returns before anything is touched, so the connection and the room stay as they
    // were and a later press can succeed. With lobbyInteractedTime at 10.0, a press at 11.0 gives
    // 1.0 and is ignored, while one at 11.5 gives 1.5 and passes. Leaving the lobby itself is not
    // delayed.
    if (step == GarageBackStep::Room && client && !client->invalidSocketAuthFromUser &&
        engine::Time::time() - client->lobbyInteractedTime < kRoomLeaveGuardSeconds)
        return;
    // This comes before the two cases split, so both drop the connection. The wish for voice is
    // cleared with it and does not carry over to the next room.
    if (client) {
        client->CloseTheConnectionToTheServer();
        client->userInterestedInVoice = false;
    }
    if (step == GarageBackStep::Room) {
        // Clearing privateGameOverToGarage here keeps HandleMultiplayerReplayAndDisconnected()
        // from reopening a room the player has just left.
        gm.inGlobalRoom = gm.inPrivateRoom = gm.backButtonShouldNotWork = gm.privateGameOverToGarage = false;
        // The garage look returns already at this point, although the lobby is still on screen;
        // PrivateLobbyBackgroundAssetsEnable() below puts the lobby's background in place.
        GarageCubemapSettings();
        if (carSettings) {
            carSettings->UserCarNameDefaultPosition();
            for (auto* o : {carSettings->carNameMesh_GO.get(), carSettings->carSpeedMesh_GO.get(),
                            carSettings->gameName_TextMesh_GO.get()})
                Show(o, true);
        }
        if (SoundManager::instance) SoundManager::instance->emojiSounds.clear();
        PrivateLobbyBackgroundAssetsEnable();
        // Both room panels are sent off to x = 3000 whichever was open; for the one already there
        // the move changes nothing.
        for (engine::RectTransform* room : {globalRoom_Transform.get(), privateRoom_Transform.get()})
            if (room) engine::Tweens::MoveAnchoredX(*room, 3000, 0.3f);
        Show(previousWeekWinner_GO.get(), true);
        Show(thisWeekTopper_GO.get(), true);
        HeaderPanelControl_Enable();
        // The player is now in the lobby, so the next Back must take the other branch. Left at
        // Room, it would run the room exit a second time.
        backClickCount = int(GarageBackStep::Lobby);
        return;
    }
    // From here on the lobby itself is left, and the steps undo OpenLobby(): the hidden panels
    // return, the lobby slides to x = 7000 and the header comes back down.
    Show(garageInformationPanel_GO.get(), true);
    if (multiplayer_Parent_Transform) engine::Tweens::MoveAnchoredX(*multiplayer_Parent_Transform, 7000, 0.3f);
    Show(currentSelectedGameModeText_GO.get(), true);
    Show(nextButton_GO.get(), true);
    MoveHeaderY(0);
    HeaderPanelControl_Disable();
    BackToModePanel(int(GarageBackStep::Lobby));
    StartRoutine(DisableSubmitCodeBlock());
}

// Puts the account pop-up back to its first step, registration or login, so that the next visit
// does not open in the middle of a code check. The reset waits 0.2 s while the lobby, which needs
// 0.3 s, slides away.
engine::Routine Garage::DisableSubmitCodeBlock() {
    co_await engine::WaitForSeconds{0.2f};
    Show(registrationOrLoginBlock_GO.get(), true);
    Show(verificationCodeBlock_GO.get(), false);
    if (verificationMailID_TMPKey) verificationMailID_TMPKey->SetKeyForText("pls_entercode_to_continue");
    if (resendCode_Button) resendCode_Button->gameObject().SetActive(true);
    Show(userHasAccountBlock_GO.get(), false);
    // This position goes with the resend button shown just above; the two must change together.
    if (sendVerificationCode_Btn_Recttransform)
        engine::Tweens::MoveAnchoredX(*sendVerificationCode_Btn_Recttransform, QVID_UI::kSendCodeBesideResendX, 0.2f);
}

void Garage::LandingSceneMultiplayerButtonInteracted() {
    GameManager& gm = *GameManager::instance;
    // The flag is a request made in the landing scene. It is cleared below, so one request opens
    // the lobby once, and later calls do nothing.
    if (!gm.landingSceneMultiplayerButtonInteracted) return;
    // NextButtonAction() works from the current step, so the step has to be set before the call.
    // The returns below follow the same order.
    nextClickCount = GarageStep::MultiplayerSelected;
    NextButtonAction();
    MoveY(sceneInformationPanelReference_Transform.get(), -500, 0.3f);
    Show(garageBGColor_Toggle_GO.get(), false);
    gm.landingSceneMultiplayerButtonInteracted = false;
    gm.userLastSelectedGameMode = GameModeId::Multiplayer;
}

void Garage::HandleMultiplayerReplayAndDisconnected() {
    GameManager& gm = *GameManager::instance;
    // During maintenance or a forced update no return to the lobby is made, and all three requests
    // are dropped so that they cannot fire later. Only the private return closes a connection
    // here, since it is the one that comes back to a room still held open.
    if (gm.multiplayerMaintenance || gm.forcedUpdate) {
        if (gm.privateGameOverToGarage && NetworkClient::instance) NetworkClient::instance->CloseTheConnectionToTheServer();
        gm.globalGameOverToGarage = gm.privateGameOverToGarage = gm.navigateFromDisconnectToGarage = false;
        return;
    }
    if (!gm.privateGameOverToGarage && !gm.globalGameOverToGarage && !gm.navigateFromDisconnectToGarage) return;
    // The routine starts for whichever flag is set, and its first step raises the blocker. The two
    // calls after it return at once if their own flag is clear; otherwise they hide the blocker,
    // so they must come after the start.
    StartRoutine(GameOverToGlobalRaceRoom());
    GameOverToPrivateRaceRoom();
    NavigateFromDisconnectToGarage();
}

engine::Routine Garage::GameOverToGlobalRaceRoom() {
    ShowBlocker("blocker_please_wait");
    co_await engine::WaitForSeconds{1};
    GameManager& gm = *GameManager::instance;
    // The flag is read after the one-second wait. For a private or disconnect return the routine
    // ends here and leaves the blocker to those paths.
    if (!gm.globalGameOverToGarage) co_return;
    // The return runs once: a later configuration answer must not take it again.
    gm.globalGameOverToGarage = false;
    // The blocker is renewed only for a player who can pay the bet again; 500 coins for a bet of
    // 500 is enough.
    if (gm.userCoins >= gm.betAmountInGlobalRoom) {
        ShowBlocker("blocker_please_wait");
        if (NetworkClient::instance && NetworkClient::instance->blocker_GameTips_Text)
            NetworkClient::instance->blocker_GameTips_Text->text.clear();
    }
    nextClickCount = GarageStep::MultiplayerSelected;
    NextButtonAction();
    MoveY(sceneInformationPanelReference_Transform.get(), -500, 0.3f);
    Show(garageBGColor_Toggle_GO.get(), false);
    if (multiplayer_Script) multiplayer_Script->AssignLobbyLeaderBoardToppers();
    // No request of the lobby is pending here: nothing else hides the blocker.
    HideBlocker();
}

void Garage::GameOverToPrivateRaceRoom() {
    GameManager& gm = *GameManager::instance;
    // The caller does not check the flag, so the method does. It stays set until
    // ReopenPrivateRoom() has run.
    if (!gm.privateGameOverToGarage) return;
    nextClickCount = GarageStep::MultiplayerSelected;
    NextButtonAction();
    // The room comes back as it was left, without a new "joinGame"; the flag ends with that.
    if (multiplayer_Script) multiplayer_Script->ReopenPrivateRoom();
    gm.privateGameOverToGarage = false;
    if (sceneInformationPanelReference_Transform) engine::Tweens::Kill(sceneInformationPanelReference_Transform.get());
    MoveY(sceneInformationPanelReference_Transform.get(), -500, 0.3f);
    Show(garageBGColor_Toggle_GO.get(), false);
    // The global path's "Please wait!" would otherwise stay over the lobby.
    if (!gm.globalGameOverToGarage) HideBlocker();
}

void Garage::NavigateFromDisconnectToGarage() {
    GameManager& gm = *GameManager::instance;
    if (!gm.navigateFromDisconnectToGarage) return;
    HideBlocker();
    // A lost connection ends the race timer and any room, so these flags are cleared before
    // NextButtonAction() brings the lobby up.
    gm.multiplayerGameTimerStarted = gm.navigateFromDisconnectToGarage = gm.inGlobalRoom = gm.inPrivateRoom = false;
    nextClickCount = GarageStep::MultiplayerSelected;
    NextButtonAction();
    MoveY(sceneInformationPanelReference_Transform.get(), -500, 0.3f);
    Show(garageBGColor_Toggle_GO.get(), false);
}

void Garage::UserDisconnectedInLobby() {
    // A set flag marks a disconnect that follows the player's own Back press. It is used up here,
    // so only that one disconnect is ignored and the next one is handled.
    if (backButtonInteractedFromMultiplayer) {
        backButtonInteractedFromMultiplayer = false;
        return;
    }
    // The step is forced to Room so that BackButton() takes the player out of the room as if Back
    // had been pressed there.
    backClickCount = int(GarageBackStep::Room);
    BackButton();
}

// ---- winnings ----

void Garage::UserUnclaimedCash() {
    const GameManager& gm = *GameManager::instance;
    // The pop-up is placed at x = 0 at once and keeps its y; only the way out, in
    // UserUnclaimedCashCloseAction(), is a slide.
    if (userUnlaimedCashPopup_Transform)
        userUnlaimedCashPopup_Transform->SetAnchoredPosition({0, userUnlaimedCashPopup_Transform->anchoredPosition().y});
    if (engine::Image* dim = HeaderDimmer()) FadeDimmer(dim, 0.5f, 0.3f);
    if (!unclaimedCashPopup_Text) return;
    if (auto* message = unclaimedCashPopup_Text->gameObject().GetComponent<DynamicLocalizationKey>()) {
        // The amount is handed over before the key, so that it is in place when the text is set.
        // It is written as plain digits: 2500 gives "2500".
        message->SetStringValues(std::to_string(gm.unclaimedMultiplayerCash));
        message->SetKeyForText("unclaimed_cash_won");
    }
}

void Garage::UserUnclaimedCashCloseAction() {
    if (userUnlaimedCashPopup_Transform) engine::Tweens::MoveAnchoredX(*userUnlaimedCashPopup_Transform, 3000, 0.3f);
    if (engine::Image* dim = HeaderDimmer()) FadeDimmer(dim, 0, 0.3f);
}

// ---- rate-us ----

void Garage::RateUsFiveStarPopup() {
    const GameManager& gm = *GameManager::instance;
    // Both values must be 0. The first becomes 1 when the five-star button is pressed, the second
    // as soon as the pop-up has come in, so closing it without an answer also ends the asking for
    // this session.
    if (gm.rateUsFiveStarInteracted == 0 && gm.askedRatingInThatGamePlaySession == 0) RateUsComponents();
}

void Garage::RateUsComponents() {
    const GameManager& gm = *GameManager::instance;
    // On the pop-up canvas with the garage's dimmers, so that they lie under it.
    if (engine::SceneObject* o = engine::SceneObject::Find("Popup_Canvas/RateUs_PopUp/RateusFiveStar_Button"))
        rateUs_Button = o->GetComponent<engine::Button>();
    if (engine::SceneObject* o = engine::SceneObject::Find("Popup_Canvas/RateUs_PopUp/Close_Button"))
        rateUs_CloseButton = o->GetComponent<engine::Button>();
    // Without both buttons the pop-up is not brought in, as it could not be answered or closed.
    if (!rateUs_Button || !rateUs_CloseButton) return;
    rateUs_Txt = rateUs_Button->gameObject().GetComponentInChildren<engine::Text>(true);
    rateUs_TxtKey = rateUs_Txt ? rateUs_Txt->gameObject().GetComponent<DynamicLocalizationKey>() : nullptr;
    // The button works only while rateUsLevelComplete is 0 or less. At 7 it is disabled and reads
    // "already_rated"; at 0 it is enabled and reads "rateus" with a non-zero playerLoginState, or
    // "rateus_signin" with 0.
    rateUs_Button->SetInteractable(gm.rateUsLevelComplete <= 0);
    if (rateUs_TxtKey)
        rateUs_TxtKey->SetKeyForText(gm.rateUsLevelComplete == kRatedLevel ? "already_rated"
                                     : gm.playerLoginState != 0           ? "rateus"
                                                                          : "rateus_signin");
    // The buttons belong to the pop-up canvas, not to the garage, so the listeners hold a checked
    // reference instead of a bare this.
    engine::Ref<Garage> self(this);
    // Listeners are added on each opening. RateUsCloseButtonAction() removes them; otherwise a
    // second opening would run each action twice per press.
    rateUs_Button->onClick.AddListener([self] {
        if (self) self->RateUsFiveStarButtonAction();
    });
    rateUs_CloseButton->onClick.AddListener([self] {
        if (self) self->RateUsCloseButtonAction();
    });
    StartRoutine(BringTheRateUsPopUpIn());
}

engine::Routine Garage::BringTheRateUsPopUpIn() {
    co_await engine::WaitForSeconds{2.5f};
    FadeDimmer(headerBG_Image.get(), 0.5f, 0.3f);
    FadeDimmer(garageBG_Image.get(), 0.5f, 0.3f);
    if (rateUs_Transform) engine::Tweens::MoveAnchoredX(*rateUs_Transform, 0, 0.3f);
    // The session counts as asked only now, after the 2.5 s wait, so leaving the garage earlier
    // does not use up the question.
    GameManager::instance->askedRatingInThatGamePlaySession = 1;
}

void Garage::RateUsCloseButtonAction() {
    if (rateUs_Transform) engine::Tweens::MoveAnchoredX(*rateUs_Transform, -1900, 0.2f);
    FadeDimmer(headerBG_Image.get(), 0, 0.3f);
    FadeDimmer(garageBG_Image.get(), 0, 0.3f);
    // This removes every listener on the button, so one added elsewhere would be lost too.
    if (rateUs_Button) rateUs_Button->onClick.RemoveAllListeners();
    if (rateUs_CloseButton) rateUs_CloseButton->onClick.RemoveAllListeners();
}

void Garage::RateUsFiveStarButtonAction() {
    GameManager& gm = *GameManager::instance;
    // The five-star answer closes the pop-up by the same path as the close button, so dimmers and
    // listeners are cleared in one place.
    RateUsCloseButtonAction();
    // The value in memory stops RateUsFiveStarPopup() right away; the call below hands the answer
    // to the stored preferences.
    gm.rateUsFiveStarInteracted = 1;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetRateUsButtonInteracted(1);
}

}  // namespace game

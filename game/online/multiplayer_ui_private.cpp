// The lobby's private room: hosting with a room size, joining by code, the host's bet,
// location and floor, ready flags with the start countdown, kick-out, host change, the
// private rules and the room reopened after its race.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/locale/localization.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/garage/garage.h"
#include "game/menus/header_panel_ui.h"
#include "game/menus/qvid_ui.h"
#include "game/online/multiplayer_ui.h"
#include "game/online/network_client.h"

namespace game {

namespace {

constexpr engine::Color kReadyGreen{0.3137f, 0.5764f, 0, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kBlack{0, 0, 0, 1};
// The bet arrows are hidden by comparing the amount with these two ends. DefaultPrivateBetAmount
// also pairs kLowestBet with bucket index 0, so the first entry of betAmountBucketInPrivateRoom
// has to be this same amount.
constexpr int kLowestBet = 2000, kHighestBet = 10000;
// The countdown runs from 10 s. Down to just above 5 s a player can still cancel or go back; from
// 5 s on the ready and back buttons are locked and a slot press no longer opens the kick buttons.
constexpr float kStartSeconds = 10, kLockSeconds = 5;
// Indexed by location, so its four entries fix the range 0 to 3 that the location methods test
// for. A further location needs an entry here and in kRoadSetStarts, and new limits in the arrow
// handlers.
constexpr const char* kLocationNameKeys[4] = {"mp_location_0", "mp_location_1", "mp_location_2", "mp_location_3"};
// The road-set start ranges the host draws from, by location (both ends included).
constexpr int kRoadSetStarts[4] = {9, 3, 6, 5};

// A null object is skipped, so a scene without one of these widgets still runs the rest of the
// method.
void Show(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

template <class R>
void ShowRef(const R& ref, bool shown) {
    if (ref) ref->SetActive(shown);
}

void Interactable(engine::Button* b, bool on) {
    if (b) b->SetInteractable(on);
}

void SetKey(DynamicLocalizationKey* text, const char* key) {
    if (text) text->SetKeyForText(key);
}

void ToastKey(const char* key) {
    if (NetworkClient::instance) NetworkClient::instance->ToastKey(key);
}

void HideBlocker() {
    if (NetworkClient::instance) NetworkClient::instance->ShowBlocker(false, nullptr);
}

bool Connected() { return NetworkClient::instance && NetworkClient::instance->IsConnected(); }

// Raises the waiting blocker when there is a client without a connection. It does not take the
// blocker down again once connected; that is left to HideBlocker or the client.
void PleaseWaitUnlessConnected() {
    if (!Connected() && NetworkClient::instance) NetworkClient::instance->ShowBlocker(true, "blocker_please_wait");
}

// The own slot: the one holding this client's id, or -1 before the own "spawn".
int OwnSlot() {
    const NetworkClient* client = NetworkClient::instance.get();
    if (!client || NetworkClient::clientID.empty()) return -1;
    // The result is used as an index into playersReadyInRoom, so the search stops after five
    // entries even if the id list is longer.
    for (size_t i = 0; i < client->userIDsArray.size() && i < 5; ++i)
        if (client->userIDsArray[i] == NetworkClient::clientID) return int(i);
    return -1;
}

// A slot is taken when its status code is 1. True also implies that NetworkClient::instance is
// set, which DrawPresentSlot relies on when it dereferences the client without a test.
bool SlotPresent(size_t i) {
    const NetworkClient* client = NetworkClient::instance.get();
    return client && i < client->networkStatusCodeArray.size() && client->networkStatusCodeArray[i] == 1;
}

// Counts afresh from the flags instead of adding or subtracting one, so repeated calls cannot
// drift: flags 1, 0, 1, 0, 0 give 2.
int RecountReady() {
    GameManager& gm = *GameManager::instance;
    int n = 0;
    for (int r : gm.playersReadyInRoom) n += r == 1;
    gm.playersReadyInRoomCount = n;
    return n;
}

std::string WinPercentage(int won, int played) {
    // The zero test keeps a player without races from causing a division by zero. 3 wins in 8
    // races give 37.5, shown with one decimal.
    const double share = won == 0 || played == 0 ? 0.0 : double(won) / played * 100;
    return engine::Localization::Get().Fixed(share, 1) + "%";
}

}  // namespace

// ---- life ----

void Multiplayer_UI::PrivateRoomListeners(bool add) {
    // The removing half undoes the adding half through the stored tokens and clears both lists, so
    // a later call with true starts from nothing. The host's slot and kick listeners go as well,
    // since they are kept apart in hosterListenerTokens_.
    if (!add) {
        for (auto& [button, token] : privateButtonTokens_)
            if (button) button->onClick.RemoveListener(token);
        privateButtonTokens_.clear();
        RemoveTheHosterListeners();
        if (NetworkClient* client = NetworkClient::instance.get()) {
            // Tokens carry no event name, so this list must keep the order of the sub calls at the
            // end of this method. Token 0 belongs to OnJoinedPrivateRoomAsMember and token 6 to
            // OnHostChanged; a swap would unsubscribe with the wrong token.
            engine::Event* events[] = {&client->OnJoinedPrivateRoomAsMember, &client->OnReceivedThePrivateRoomId,
                                       &client->OnNotValidRoomId,           &client->OnBetAmountChanged,
                                       &client->OnKickOut,                  &client->OnRoomPlayersUpdated,
                                       &client->OnHostChanged};
            // Without a client at subscribing time the token list is empty and this loop does
            // nothing.
            for (size_t i = 0; i < privateEventTokens_.size() && i < std::size(events); ++i)
                events[i]->Unsubscribe(privateEventTokens_[i]);
        }
        privateEventTokens_.clear();
        return;
    }
    engine::Ref<Multiplayer_UI> self(this);
    // Keeps the button beside its token, because removal needs both. The callback tests self
    // before calling, so a press does nothing when the reference is empty.
    auto on = [&](engine::Ref<engine::Button>& button, void (Multiplayer_UI::*action)()) {
        if (!button) return;
        privateButtonTokens_.emplace_back(button, button->onClick.AddListener([self, action] {
            if (self) (self.get()->*action)();
        }));
    };
    on(privateRoomRules_Button, &Multiplayer_UI::PrivateRoomRulesButtonAction);
    on(privateRoomRulesOk_Button, &Multiplayer_UI::PrivateRoomRulesOkButtonAction);
    on(privateRace_Button, &Multiplayer_UI::PrivateRaceButtonAction);
    on(privateRace_Join_Button, &Multiplayer_UI::PrivateRaceJoinButtonAction);
    on(private_Code_join_Button, &Multiplayer_UI::Private_CodeJoinButtonAction);
    on(global_Host_Button, &Multiplayer_UI::PrivateRaceHostButtonAction);
    on(leftButtonIncrement_Button, &Multiplayer_UI::NumberOfPlayersDecrementalButtonAction);
    on(rightButtonIncrement_Button, &Multiplayer_UI::NumberOfPlayersIncrementalButtonAction);
    on(private_NumberofPlayers_Host_Button, &Multiplayer_UI::Private_NumberOfPlayersHostButtonAction);
    on(betIncrement_Button, &Multiplayer_UI::BetIncrementButtonAction);
    on(betDecrement_Button, &Multiplayer_UI::BetDecrementButtonAction);
    on(readyButton_Private, &Multiplayer_UI::ReadyButtonAction);
    on(location_NextSwap_Button, &Multiplayer_UI::NextLocationSelectionButtonAction);
    on(location_Previous_ButtonSwap, &Multiplayer_UI::PreviousSelectionButtonAction);
    on(betPopup_Ok_Button, &Multiplayer_UI::BetPopup_Close_OkButton);
    on(betPopupClose_Button, &Multiplayer_UI::BetPopup_Close_OkButton);
    if (roomCode_InputField)
        roomCode_InputField->onValueChanged.AddListener([self](const std::string&) {
            if (self) self->UpdateThePrivateRoomCode();
        });
    // The buttons above work without a network client; the events below belong to it, so they are
    // skipped when it is absent.
    NetworkClient* client = NetworkClient::instance.get();
    if (!client) return;
    auto sub = [&](engine::Event& event, void (Multiplayer_UI::*action)()) {
        privateEventTokens_.push_back(event.Subscribe([self, action] {
            if (self) (self.get()->*action)();
        }));
    };
    // From here to the last sub call, the order has to match the events array in the removing
    // half.
    sub(client->OnJoinedPrivateRoomAsMember, &Multiplayer_UI::BringInThePrivateJoinActionAfterValidation);
    sub(client->OnReceivedThePrivateRoomId, &Multiplayer_UI::UpdateThePrivateRoomId);
    sub(client->OnNotValidRoomId, &Multiplayer_UI::PrivateRoomIdIsWrong);
    sub(client->OnBetAmountChanged, &Multiplayer_UI::UpdateBetAmountAfterChangedByTheHost);
    sub(client->OnKickOut, &Multiplayer_UI::OnKickOut);
    sub(client->OnRoomPlayersUpdated, &Multiplayer_UI::UpdateTheHosterMarkers);
    sub(client->OnHostChanged, &Multiplayer_UI::OnHostChanged);
}

void Multiplayer_UI::PrivateRoomStart() {
    // Coming back from a private race, the room keeps its size, bet and location, so the defaults
    // below must not run over them.
    if (GameManager::instance->privateGameOverToGarage) {
        BackInThePrivateRoomAfterRace();
        return;
    }
    HostPlayersDefaultValue();
    DefaultPrivateBetAmount();
}

// Carries on with the button press that was waiting for the connectivity check. SetPrivateAction
// leaves one flag set, which decides the branch, and the called method clears that flag so the
// same press is not handled twice.
void Multiplayer_UI::PrivateActionAfterCheck() {
    if (privateRaceButtonClicked) ConnectToPrivateRoomIfInternetIsPresent();
    else if (privateCodeJoinButtonClicked) CodeJoinButtonAction();
    else if (privateHostButtonClicked) PrivateHostButtonAction();
    else if (privateCodeJoinButtonActionClicked) PrivateJoinAsSlaveButtonAction();
    else if (JoinAsHostButtonActionClicked) HostJoinInternetValidation();
}

// ---- Private Race ----

void Multiplayer_UI::PrivateRaceButtonAction() {
    GameManager& gm = *GameManager::instance;
    if (Garage::instance) Garage::instance->backButtonInteractedFromMultiplayer = false;
    // First gate: the rules must have been shown once. Showing them sets this field to 1, and
    // their OK button calls this method again, which then passes the gate.
    if (gm.privateroomRaceRulesShowned == 0) {
        PrivateRoomRulesButtonActionInitial();
        return;
    }
    // Second gate: a player who is neither validated nor a guest, or whose qvid is 0, gets the
    // info panel in place of the room pop-up. A guest with a non-zero qvid passes.
    if ((gm.validated == 0 && gm.isGuestUser == 0) || gm.qvid == 0) {
        if (NetworkClient::instance) StartRoutine(NetworkClient::instance->MultiplayerFirstPingToTheServer());
        if (qvid_script) Show(qvid_script->multiplayer_Getinfo_GO.get(), true);
        Show(backButton_GO.get(), false);
        return;
    }
    NetworkClient* client = NetworkClient::instance.get();
    // Presses less than 1 s after the last accepted one are dropped, so a double tap does not
    // start two connectivity checks. The time is stored after the test, so dropped presses do not
    // prolong the wait.
    if (!client || engine::Time::time() - client->lobbyInteractedTime < 1) return;
    client->lobbyInteractedTime = engine::Time::time();
    gm.inGlobalRoom = false;
    SetPrivateAction(privateRaceButtonClicked);
    // A previous room may have left these controls locked or hidden, by its countdown or because
    // the player was a member, so they are restored before the pop-up opens.
    LocationArrows(true);
    Interactable(betIncrement_Button.get(), true);
    Interactable(betDecrement_Button.get(), true);
    Interactable(readyButton_Private.get(), true);
    if (Garage::instance) Interactable(Garage::instance->backButton.get(), true);
    Show(backButton_GO.get(), true);
    StartRoutine(CheckGoogleForMultiplayerInternetConnectivity());
}

// Marks the one private action that waits for the connectivity check.
void Multiplayer_UI::SetPrivateAction(bool& action) {
    // The flags are cleared first because PrivateActionAfterCheck takes the first one it finds
    // set. A leftover from an abandoned press would otherwise win over the new one.
    privateRaceButtonClicked = privateCodeJoinButtonClicked = privateHostButtonClicked =
        privateCodeJoinButtonActionClicked = JoinAsHostButtonActionClicked = false;
    action = true;
}

// Covers both the arrow objects and their button components, so a shown arrow can also be pressed.
void Multiplayer_UI::LocationArrows(bool shown) {
    ShowRef(location_Next_Button_GO, shown);
    ShowRef(location_Previous_Button_GO, shown);
    Interactable(location_NextSwap_Button.get(), shown);
    Interactable(location_Previous_ButtonSwap.get(), shown);
}

void Multiplayer_UI::ConnectToPrivateRoomIfInternetIsPresent() {
    if (hostJoin_Popup_rectTransform) engine::Tweens::MoveAnchoredX(*hostJoin_Popup_rectTransform, 0, 0.3f);
    FadeLobbyDimmer(0.5f);
    ShowRef(joinHost_Popup_GO, true);
    ShowRef(enterCode_Popup_GO, false);
    ShowRef(numberOfRacesPopup_GO, false);
    // A size picked earlier survives reopening the pop-up; a size below 2 is lifted to 2.
    HostPlayersDefaultValue();
    privateRaceButtonClicked = false;
    // The pop-up opens the connection; its "register" hides the blocker.
    if (NetworkClient* client = NetworkClient::instance.get(); client && !client->IsConnected())
        client->ConnectToTheServer();
    PleaseWaitUnlessConnected();
}

void Multiplayer_UI::PrivateRaceJoinButtonAction() {
    SetPrivateAction(privateCodeJoinButtonClicked);
    // Blocks the back button while the check and the pop-ups run. The end of the room's slide in
    // SlideInPrivateRoom releases it.
    GameManager::instance->backButtonShouldNotWork = true;
    StartRoutine(CheckGoogleForMultiplayerInternetConnectivity());
}

void Multiplayer_UI::CodeJoinButtonAction() {
    privateCodeJoinButtonClicked = false;
    ShowRef(joinHost_Popup_GO, false);
    ShowRef(enterCode_Popup_GO, true);
    ShowRef(numberOfRacesPopup_GO, false);
    // A code kept from an earlier entry or room is put back into the field, so the player need not
    // type it again.
    const std::string& code = GameManager::instance->roomCodeInPrivate;
    if (!code.empty() && roomCode_InputField) roomCode_InputField->SetText(code);
    PleaseWaitUnlessConnected();
}

void Multiplayer_UI::PrivateRaceHostButtonAction() {
    SetPrivateAction(privateHostButtonClicked);
    GameManager::instance->backButtonShouldNotWork = true;
    StartRoutine(CheckGoogleForMultiplayerInternetConnectivity());
}

// Swaps the join-or-host pop-up for the room size one. The room itself is requested later, by
// HostJoinInternetValidation after the size is confirmed.
void Multiplayer_UI::PrivateHostButtonAction() {
    privateHostButtonClicked = false;
    ShowRef(joinHost_Popup_GO, false);
    ShowRef(numberOfRacesPopup_GO, true);
    GameManager::instance->backButtonShouldNotWork = true;
    PleaseWaitUnlessConnected();
}

// ---- room size ----

void Multiplayer_UI::RoomSizeArrows() {
    const GameManager& gm = *GameManager::instance;
    // An arrow disappears at the end it would run past: with 2 players the left one is hidden, at
    // the allowed maximum the right one. When the maximum is 2, both are hidden.
    ShowRef(rightIncrementButton_GO, gm.numberOfPlayers != gm.maximumPlayersAllowedInMultiplayerPrivateRoom);
    ShowRef(leftIncrementButton_GO, gm.numberOfPlayers != 2);
    if (numberOfPlayers_Text) numberOfPlayers_Text->text = std::to_string(gm.numberOfPlayers);
}

// Two players are the least a race needs: SlotsReadyForGameandCount does not count down for a size
// of 1. Larger values are kept, so this is a lower limit and not a reset.
void Multiplayer_UI::HostPlayersDefaultValue() {
    GameManager& gm = *GameManager::instance;
    if (gm.numberOfPlayers <= 2) gm.numberOfPlayers = 2;
    RoomSizeArrows();
}

void Multiplayer_UI::NumberOfPlayersIncrementalButtonAction() {
    GameManager& gm = *GameManager::instance;
    // The limit is tested here as well as by hiding the arrow, so a press that still arrives at
    // the maximum leaves the number unchanged.
    if (gm.numberOfPlayers < gm.maximumPlayersAllowedInMultiplayerPrivateRoom) ++gm.numberOfPlayers;
    RoomSizeArrows();
}

void Multiplayer_UI::NumberOfPlayersDecrementalButtonAction() {
    GameManager& gm = *GameManager::instance;
    if (gm.numberOfPlayers > 2) --gm.numberOfPlayers;
    RoomSizeArrows();
}

// ---- hosting ----

void Multiplayer_UI::Private_NumberOfPlayersHostButtonAction() {
    // After a race the room still exists, so the host goes straight back into it: no connectivity
    // check, no new join request, and the bet is left as it was.
    if (GameManager::instance->privateGameOverToGarage) {
        privateCodeJoinButtonClicked = privateCodeJoinButtonActionClicked = JoinAsHostButtonActionClicked = false;
        HostJoinNumberOfPlayersAction();
        HideBlocker();
        return;
    }
    SetPrivateAction(JoinAsHostButtonActionClicked);
    StartRoutine(CheckGoogleForMultiplayerInternetConnectivity());
}

// Runs after the check has passed. HostJoinNumberOfPlayersAction comes first because it sets
// hoster and inPrivateRoom, so this client's role is settled before AttemptToJoinGame sends the
// request.
void Multiplayer_UI::HostJoinInternetValidation() {
    JoinAsHostButtonActionClicked = false;
    HostJoinNumberOfPlayersAction();
    ResetTheReadyButton();
    DefaultPrivateBetAmount();
    if (NetworkClient::instance) NetworkClient::instance->AttemptToJoinGame();
}

void Multiplayer_UI::SlideInPrivateRoom() {
    if (hostJoin_Popup_rectTransform) engine::Tweens::MoveAnchoredX(*hostJoin_Popup_rectTransform, 3000, 0.3f);
    FadeLobbyDimmer(0);
    if (private_Room_RectTransform) {
        engine::Ref<Multiplayer_UI> self(this);
        // The back button works again only when the slide has finished, so a press cannot leave
        // the room while its panel is still moving in.
        engine::Tweens::MoveAnchoredX(*private_Room_RectTransform, 0, 0.3f).OnComplete([] {
            if (GameManager::instance) GameManager::instance->backButtonShouldNotWork = false;
        });
    }
    ShowRef(previousWeekWinner_GO, false);
    ShowRef(thisWeekTopper_GO, false);
}

// Opens the room panel in the host's role, both for a new room and for one reopened after its
// race. It sends nothing itself.
void Multiplayer_UI::HostJoinNumberOfPlayersAction() {
    GameManager& gm = *GameManager::instance;
    SlideInPrivateRoom();
    // Must precede LocationSelectionAndBetAmountOnlyForHoster and AddTheHosterListeners below:
    // both read this flag, and with false the host would get the member's panel and no kick
    // buttons.
    gm.hoster = true;
    ShowRef(tilesSelectionButton_GO, true);
    if (privateRoomCode_Text) privateRoomCode_Text->text = gm.roomCodeInPrivate;
    if (Garage::instance) Garage::instance->backClickCount = int(GarageBackStep::Room);
    // Cards up to the room size are shown and the others hidden: a size of 3 shows slots 0, 1 and
    // 2.
    for (int i = 0; i < kRoomSlots; ++i) ShowRef(numberOfPlayers_Slot_GO[size_t(i)], i < gm.numberOfPlayers);
    gm.inGlobalRoom = false;
    // From the next frame this lets PrivateRoomUpdate draw the slots and run the countdown.
    gm.inPrivateRoom = true;
    AssignTilesForMainButton_Private();
    if (Garage* garage = Garage::instance.get()) {
        garage->MultiplayerCubemapSettings();
        garage->USerCarNameAssignForMultiplayer();
        garage->CarNameMeshGameObjectDisable();
    }
    EmojiSoundAssign();
    PrivateLobbyBackgroundAssetsHide();
    LocationSelectionAndBetAmountOnlyForHoster();
    AddTheHosterListeners();
}

// Copies the room's code, bet and location from the game manager to the panel, so those fields
// have to be filled before OnReceivedThePrivateRoomId is raised.
void Multiplayer_UI::UpdateThePrivateRoomId() {
    const GameManager& gm = *GameManager::instance;
    lastSelectedLocation = gm.multiplayerLocation;
    if (privateRoomCode_Text) privateRoomCode_Text->text = gm.roomCodeInPrivate;
    if (betAmountPrivateRoom_Text) betAmountPrivateRoom_Text->text = std::to_string(gm.betAmountInPrivateRoom);
    ChangeTheLocationPrivate();
    // The size may have come with the room, so the cards are counted again, but not for a player
    // who is outside a private room.
    if (gm.inPrivateRoom) NumberOfPlayersAssign_PrivateJoin();
}

void Multiplayer_UI::NumberOfPlayersAssign_PrivateJoin() {
    const int players = GameManager::instance->numberOfPlayers;
    for (int i = 0; i < kRoomSlots; ++i) ShowRef(numberOfPlayers_Slot_GO[size_t(i)], i < players);
}

// ---- joining by code ----

void Multiplayer_UI::Private_CodeJoinButtonAction() {
    GameManager& gm = *GameManager::instance;
    gm.inGlobalRoom = false;
    gm.inPrivateRoom = true;
    AssignTilesForMainButton_Private();
    if (Garage::instance) Garage::instance->MultiplayerCubemapSettings();
    // Set before the steps that follow because BringInThePrivateJoinActionAfterValidation, through
    // LocationSelectionAndBetAmountOnlyForHoster, reads it to hide the host's controls.
    gm.hoster = false;
    ShowRef(tilesSelectionButton_GO, false);
    EmojiSoundAssign();
    // A player who hosted earlier may still have the slot and kick listeners attached; as a member
    // those presses must do nothing.
    RemoveTheHosterListeners();
    // The room joined before the race is still there, so its panel is opened at once. Otherwise
    // the panel waits for OnJoinedPrivateRoomAsMember, after the check and the join request.
    if (gm.privateGameOverToGarage) {
        BringInThePrivateJoinActionAfterValidation();
        NumberOfPlayersAssign_PrivateJoin();
        HideBlocker();
        return;
    }
    SetPrivateAction(privateCodeJoinButtonActionClicked);
    StartRoutine(CheckGoogleForMultiplayerInternetConnectivity());
}

void Multiplayer_UI::PrivateJoinAsSlaveButtonAction() {
    privateCodeJoinButtonActionClicked = privateCodeJoinButtonClicked = privateHostButtonClicked =
        JoinAsHostButtonActionClicked = false;
    ResetTheReadyButton();
    DefaultPrivateBetAmount();
    // The code is taken from the field before AttemptToJoinGame is called, so the request finds
    // the text the player sees and not an older code.
    if (roomCode_InputField) GameManager::instance->roomCodeInPrivate = roomCode_InputField->text();
    if (NetworkClient::instance) NetworkClient::instance->AttemptToJoinGame();
}

// A refused code takes the blocker away and leaves the entry pop-up open, so the player can
// correct the code and try again.
void Multiplayer_UI::PrivateRoomIdIsWrong() { HideBlocker(); }

void Multiplayer_UI::UpdateThePrivateRoomCode() {
    if (roomCode_InputField) GameManager::instance->roomCodeInPrivate = roomCode_InputField->text();
}

// Reached from OnJoinedPrivateRoomAsMember for a new member, or directly from
// Private_CodeJoinButtonAction after a race. The code and location are read from the game manager,
// so both must be current by then.
void Multiplayer_UI::BringInThePrivateJoinActionAfterValidation() {
    SlideInPrivateRoom();
    if (Garage::instance) Garage::instance->backClickCount = int(GarageBackStep::Room);
    // The member's panel shows the room it joined: its code and the host's location.
    if (privateRoomCode_Text) privateRoomCode_Text->text = GameManager::instance->roomCodeInPrivate;
    ChangeTheLocationPrivate();
    LocationSelectionAndBetAmountOnlyForHoster();
    if (Garage* garage = Garage::instance.get()) {
        garage->USerCarNameAssignForMultiplayer();
        garage->CarNameMeshGameObjectDisable();
    }
    PrivateLobbyBackgroundAssetsHide();
}

// ---- host-only controls ----

void Multiplayer_UI::LocationSelectionAndBetAmountOnlyForHoster() {
    // Shows or hides the controls by role, then lines the bet index up with the bet amount. It can
    // run again at any time, as it does when the host changes.
    GameManager& gm = *GameManager::instance;
    if (gm.hoster) {
        ShowRef(betIncrement_Button_GO, true);
        ShowRef(hosterGraphics_GO, true);
    } else {
        ShowRef(hosterGraphics_GO, false);
        ShowRef(location_Next_Button_GO, false);
        ShowRef(location_Previous_Button_GO, false);
        ShowRef(betIncrement_Button_GO, false);
        ShowRef(betDecrement_Button_GO, false);
    }
    for (size_t i = 0; i < gm.betAmountBucketInPrivateRoom.size(); ++i) {
        // Finds the amount in the bucket so the index follows it; an amount that is not in the
        // bucket leaves the old index. For the host the match also sets the arrows: at 2000 the
        // lower one is hidden, at 10000 the raising one.
        if (gm.betAmountBucketInPrivateRoom[i] != gm.betAmountInPrivateRoom) continue;
        gm.betAmountPrivateSelectedIndex = int(i);
        if (!gm.hoster) {
            ShowRef(betIncrement_Button_GO, false);
            ShowRef(betDecrement_Button_GO, false);
        } else {
            ShowRef(betDecrement_Button_GO, gm.betAmountInPrivateRoom != kLowestBet);
            ShowRef(betIncrement_Button_GO, gm.betAmountInPrivateRoom != kHighestBet);
        }
    }
}

void Multiplayer_UI::TilesButtonOnlyForHoster() { ShowRef(tilesSelectionButton_GO, GameManager::instance->hoster); }

void Multiplayer_UI::AddTheHosterListeners() {
    // The second test keeps a repeated call, for instance from OnHostChanged, from attaching a
    // second set, which would run the action twice per press.
    if (!GameManager::instance->hoster || addedHosterListeners) return;
    engine::Ref<Multiplayer_UI> self(this);
    // Slot tokens sit at their slot's index, with 5 for kick and 6 for close. kRoomSlots therefore
    // must not grow past 5 without moving those two.
    for (int i = 0; i < kRoomSlots; ++i)
        if (slot_Button[size_t(i)])
            hosterListenerTokens_[size_t(i)] = slot_Button[size_t(i)]->onClick.AddListener([self, i] {
                if (self) self->Slot_ButtonAction(i);
            });
    if (kick_Button)
        hosterListenerTokens_[5] = kick_Button->onClick.AddListener([self] {
            if (self) self->KickOutButtonAction();
        });
    if (close_Button)
        hosterListenerTokens_[6] = close_Button->onClick.AddListener([self] {
            if (self) self->KickCloseButtonAction();
        });
    addedHosterListeners = true;
}

void Multiplayer_UI::RemoveTheHosterListeners() {
    // Asks whether listeners were attached and not whether this player is the host, because
    // Private_CodeJoinButtonAction clears hoster before calling here.
    if (!addedHosterListeners) return;
    for (int i = 0; i < kRoomSlots; ++i)
        if (slot_Button[size_t(i)]) slot_Button[size_t(i)]->onClick.RemoveListener(hosterListenerTokens_[size_t(i)]);
    if (kick_Button) kick_Button->onClick.RemoveListener(hosterListenerTokens_[5]);
    if (close_Button) close_Button->onClick.RemoveListener(hosterListenerTokens_[6]);
    hosterListenerTokens_ = {};
    addedHosterListeners = false;
}

// ---- location ----

void Multiplayer_UI::ShowPrivateLocation(int location) {
    // Anything outside 0 to 3 leaves the picture and name as they are, since it has no entry in
    // kLocationNameKeys.
    if (location < 0 || location > 3) return;
    if (locationSelection_Image_Private && size_t(location) < location_Sprites_Private.size())
        locationSelection_Image_Private->sprite = location_Sprites_Private[size_t(location)];
    SetKey(selectedLocation_Text.get(), kLocationNameKeys[location]);
}

// The host picked `location`: shown, kept, and sent to the room with a road-set start from its range.
void Multiplayer_UI::ChooseLocation(int location) {
    GameManager& gm = *GameManager::instance;
    ShowPrivateLocation(location);
    // The three fields are set together: the arrow handlers step from the first, the end-of-range
    // resend uses the second, and the panel is redrawn from the third.
    locationButtonCount = lastSelectedLocation = gm.multiplayerLocation = location;
    // The location indexes the table without a test, so callers must pass 0 to 3, as both arrow
    // handlers do. The added 1 makes the table's number reachable: location 1 asks for Range(0, 4)
    // and can get 0, 1, 2 or 3.
    gm.multiplayerRoadSetStartIndex = engine::Random::Range(0, kRoadSetStarts[location] + 1);
    if (NetworkClient::instance)
        NetworkClient::instance->ChangeTheLocationinMultiplayerPrivateRace(location, gm.multiplayerRoadSetStartIndex);
}

// At either end the arrow sends the same location again with road-set start 0.
void Multiplayer_UI::ResendLocationAtEnd() {
    GameManager::instance->multiplayerRoadSetStartIndex = 0;
    if (NetworkClient::instance) NetworkClient::instance->ChangeTheLocationinMultiplayerPrivateRace(lastSelectedLocation, 0);
}

void Multiplayer_UI::NextLocationSelectionButtonAction() {
    if (locationButtonCount >= 3) {
        ResendLocationAtEnd();
        return;
    }
    // A negative count is treated as 0, so the first step leads to location 1 and the result stays
    // within 1 to 3.
    const int next = std::max(locationButtonCount, 0) + 1;
    // An arrow changes only where an end is left or reached. Going from 0 to 1 brings the previous
    // arrow back, and going from 2 to 3 hides the next one.
    if (next == 1) ShowRef(location_Previous_Button_GO, true);
    if (next == 3) ShowRef(location_Next_Button_GO, false);
    ChooseLocation(next);
}

void Multiplayer_UI::PreviousSelectionButtonAction() {
    if (locationButtonCount <= 0) {
        ResendLocationAtEnd();
        return;
    }
    // Mirror of the step forward: a count above 3 is treated as 3, so the result stays within 0 to
    // 2. Going from 3 to 2 brings the next arrow back, and from 1 to 0 hides the previous one.
    const int previous = std::min(locationButtonCount, 3) - 1;
    if (previous == 2) ShowRef(location_Next_Button_GO, true);
    if (previous == 0) ShowRef(location_Previous_Button_GO, false);
    ChooseLocation(previous);
}

// Takes over a location already held by the game manager, from the room or from before the race.
// Unlike ChooseLocation it draws no new road-set start and sends nothing, so an incoming update is
// not echoed back to the room.
void Multiplayer_UI::ChangeTheLocationPrivate() {
    const GameManager& gm = *GameManager::instance;
    const int location = gm.multiplayerLocation;
    if (location < 0 || location > 3) return;
    ShowPrivateLocation(location);
    locationButtonCount = location;
    // A member's arrows are left alone here, because LocationSelectionAndBetAmountOnlyForHoster
    // hides them.
    if (gm.hoster) {
        ShowRef(location_Next_Button_GO, location != 3);
        ShowRef(location_Previous_Button_GO, location != 0);
    }
    lastSelectedLocation = location;
}

// ---- bet ----

void Multiplayer_UI::ShowBet() {
    const GameManager& gm = *GameManager::instance;
    if (betAmountPrivateRoom_Text) betAmountPrivateRoom_Text->text = std::to_string(gm.betAmountInPrivateRoom);
}

void Multiplayer_UI::SetBetIndex(int index) {
    GameManager& gm = *GameManager::instance;
    // Keeps the index inside the bucket, which must not be empty. With five entries, an index of 5
    // becomes 4 and -1 becomes 0.
    gm.betAmountPrivateSelectedIndex = std::clamp(index, 0, int(gm.betAmountBucketInPrivateRoom.size()) - 1);
    gm.betAmountInPrivateRoom = gm.betAmountBucketInPrivateRoom[size_t(gm.betAmountPrivateSelectedIndex)];
    ShowBet();
    if (NetworkClient::instance) NetworkClient::instance->BetAmountChangedInPrivateRoom(gm.betAmountInPrivateRoom);
    // Comes after the new amount is stored, because it compares the host's own cash with that
    // amount. Raising the bet can thus cancel the host's own ready state.
    UnreadyIfBetUnaffordable();
}

void Multiplayer_UI::BetIncrementButtonAction() {
    const GameManager& gm = *GameManager::instance;
    // 8000 is the highest bet that can still be raised. At 10000 nothing is changed or sent, and
    // just the arrows are set again.
    if (gm.betAmountInPrivateRoom <= 8000) SetBetIndex(gm.betAmountPrivateSelectedIndex + 1);
    ShowRef(betIncrement_Button_GO, gm.betAmountInPrivateRoom != kHighestBet);
    ShowRef(betDecrement_Button_GO, gm.betAmountInPrivateRoom != kLowestBet);
}

void Multiplayer_UI::BetDecrementButtonAction() {
    const GameManager& gm = *GameManager::instance;
    // 4000 is the lowest bet that can still be lowered. At 2000 SetBetIndex is skipped, so the
    // room gets no message.
    if (gm.betAmountInPrivateRoom >= 4000) SetBetIndex(gm.betAmountPrivateSelectedIndex - 1);
    if (gm.betAmountInPrivateRoom == kLowestBet) ShowRef(betDecrement_Button_GO, false);
    else ShowRef(betIncrement_Button_GO, true);
    if (gm.betAmountInPrivateRoom != kHighestBet) ShowRef(betIncrement_Button_GO, true);
}

// The receiving side of a bet change: the amount is already in the game manager, so it is shown
// and not sent on. The index has to be found again because ReadyButtonAction looks up the price
// through the index and not the amount.
void Multiplayer_UI::UpdateBetAmountAfterChangedByTheHost() {
    GameManager& gm = *GameManager::instance;
    ShowBet();
    for (size_t i = 0; i < gm.betAmountBucketInPrivateRoom.size(); ++i)
        if (gm.betAmountBucketInPrivateRoom[i] == gm.betAmountInPrivateRoom) gm.betAmountPrivateSelectedIndex = int(i);
    UnreadyIfBetUnaffordable();
}

// A ready player who can no longer pay the raised bet is ready no more.
void Multiplayer_UI::UnreadyIfBetUnaffordable() {
    const GameManager& gm = *GameManager::instance;
    // Cash equal to the bet is enough. A player who is not ready gets no pop-up here; the test in
    // ReadyButtonAction catches that case at the next press.
    if (!privateReadyButtonToggle || gm.userCoins >= gm.betAmountInPrivateRoom) return;
    // Goes through SetOwnReady so the room is told too; the other clients would otherwise go on
    // counting this player as ready.
    SetOwnReady(false);
    OpenBetPopup("private_not_enough_cash");
}

// Resets amount, index and arrows together, as they describe the same bet. The change stays on
// this client, and callers run it before the join request.
void Multiplayer_UI::DefaultPrivateBetAmount() {
    GameManager& gm = *GameManager::instance;
    gm.betAmountInPrivateRoom = kLowestBet;
    gm.betAmountPrivateSelectedIndex = 0;
    ShowBet();
    ShowRef(betIncrement_Button_GO, true);
    ShowRef(betDecrement_Button_GO, false);
}

void Multiplayer_UI::MaximumBetInRoom() {
    const GameManager& gm = *GameManager::instance;
    // The poorest player sets the limit, capped at the highest bet. Cash of 7500, 12000 and 30000
    // gives 7500; if everyone holds more than 10000 the result is 10000.
    maximumBetAmount = std::min(*std::min_element(gm.playersHavingMaxCash.begin(), gm.playersHavingMaxCash.end()), kHighestBet);
    if (maximumBetAmountInRoom_Private_Text) {
        maximumBetAmountInRoom_Private_Text->SetIntValues(maximumBetAmount);
        maximumBetAmountInRoom_Private_Text->SetKeyForText("private_max_bet");
    }
}

// ---- slots ----

void Multiplayer_UI::DrawPresentSlot(size_t i) {
    const GameManager& gm = *GameManager::instance;
    const NetworkClient& client = *NetworkClient::instance;
    if (avatar_Sprites_Private[i]) avatar_Sprites_Private[i]->sprite = AvatarPicture(gm.avatarLogoArray[i]);
    const int won = gm.noOfRacesWonInMultiplayer[i], played = gm.noOfRacesPlayedInMultiplayer[i];
    if (winPercentage_Private_Text[i]) winPercentage_Private_Text[i]->text = WinPercentage(won, played);
    if (noOfRaces_Private_Text[i]) noOfRaces_Private_Text[i]->text = std::to_string(won) + "/" + std::to_string(played);
    if (nameOfPlayers_Private_Text[i])
        nameOfPlayers_Private_Text[i]->text = i < client.userNamesArray.size() ? client.userNamesArray[i] : "";
}

void Multiplayer_UI::SlotsAssignedForPrivate() {
    const GameManager& gm = *GameManager::instance;
    // This runs every frame in a private room, so it returns unless the joined or ready count has
    // changed since the last drawing. Without the test the colour tweens below would be restarted
    // each frame.
    if (gm.noOfPlayersJoinedInPrivate == numberOfPlayersInPrivate && gm.playersReadyInRoomCount == numberOfPlayersReadyCount)
        return;
    // maximumBetAmount is what ReadyButtonAction holds against the host's bet, so it is worked out
    // again whenever one of the counts changes.
    MaximumBetInRoom();
    const NetworkClient* client = NetworkClient::instance.get();
    const size_t slots = client ? std::min(client->userIDsArray.size(), size_t(kRoomSlots)) : 0;
    for (size_t i = 0; i < slots; ++i) {
        engine::Image* stroke = slots_BottomStroke_Private_Image[i].get();
        engine::Image* glow = slots_ShadowBGglow_Private_Image[i].get();
        engine::Text* label = slotButton_Text[i] ? slotButton_Text[i]->CharacSelectionName.get() : nullptr;
        if (SlotPresent(i)) {
            DrawPresentSlot(i);
        } else {
            if (avatar_Sprites_Private[i]) avatar_Sprites_Private[i]->sprite = defaultSprite;
            if (winPercentage_Private_Text[i]) winPercentage_Private_Text[i]->text = "-";
            if (noOfRaces_Private_Text[i]) noOfRaces_Private_Text[i]->text = "-";
            if (nameOfPlayers_Private_Text[i]) {
                nameOfPlayers_Private_Text[i]->text = engine::Localization::Get().Get("private_slot_waiting");
            }
            if (label) engine::Tweens::ColorTo(*label, kBlack, 1);
            if (stroke) engine::Tweens::ColorTo(*stroke, kWhite, 0.2f);
            if (glow) engine::Tweens::ColorTo(*glow, kWhite, 0.2f);
        }
        // The ready colours and label are applied to taken and empty slots alike, after the slot's
        // own details.
        const bool ready = gm.playersReadyInRoom[i] != 0;
        SetKey(slotButton_Text[i].get(), ready ? "private_ready" : "private_yet_to_ready");
        if (stroke) engine::Tweens::ColorTo(*stroke, ready ? kReadyGreen : kWhite, 0.2f);
        if (glow) engine::Tweens::ColorTo(*glow, ready ? kReadyGreen : kWhite, 0.2f);
        if (label) engine::Tweens::ColorTo(*label, ready ? kWhite : kBlack, 0.2f);
    }
    // Stored after the drawing, so the next frame compares with what is on screen.
    numberOfPlayersInPrivate = gm.noOfPlayersJoinedInPrivate;
    numberOfPlayersReadyCount = gm.playersReadyInRoomCount;
}

// Refreshes names, pictures and race results of taken slots at once, without waiting for a count
// to change. It leaves the stored counts alone, so a pending full redraw still takes place.
void Multiplayer_UI::UpdatePrivateRaceDetails() {
    const NetworkClient* client = NetworkClient::instance.get();
    const size_t slots = client ? std::min(client->userIDsArray.size(), size_t(kRoomSlots)) : 0;
    for (size_t i = 0; i < slots; ++i)
        if (SlotPresent(i)) DrawPresentSlot(i);
}

// ---- ready ----

void Multiplayer_UI::ReadyLook(bool ready) {
    SetKey(readyButton_Text.get(), ready ? "private_cancel" : "private_ready");
    if (readyButton_Image) readyButton_Image->color = ready ? kWhite : kReadyGreen;
    if (readyButton_Text && readyButton_Text->CharacSelectionName)
        readyButton_Text->CharacSelectionName->color = ready ? kBlack : kWhite;
}

void Multiplayer_UI::SetOwnReady(bool ready) {
    GameManager& gm = *GameManager::instance;
    ReadyLook(ready);
    // Before this client's slot is known there is no flag to write; the button and the message to
    // the room are still updated.
    if (const int own = OwnSlot(); own >= 0) gm.playersReadyInRoom[size_t(own)] = ready ? 1 : 0;
    privateReadyButtonToggle = ready;
    if (NetworkClient::instance) NetworkClient::instance->PlayerReadyInPrivateRoom(ready ? 1 : 0);
    // Has to follow the flag written above. The new count is what SlotsReadyForGameandCount
    // compares with the room size to start or stop the countdown.
    RecountReady();
}

void Multiplayer_UI::OpenBetPopup(const char* key) {
    if (betPopup_Transform) engine::Tweens::MoveAnchoredX(*betPopup_Transform, 0, 0.2f);
    ShowRef(bgBlocker_Bet_popup_GO, true);
    // A null key leaves the text untouched, for a caller that fills in a text with values itself.
    if (key) SetKey(betPopup_Text.get(), key);
}

void Multiplayer_UI::ReadyButtonAction() {
    const float now = engine::Time::time();
    // Ignores presses that come too soon after the last one let through. readyPressAccepted_ lets
    // the first press pass even when the clock is still below the delay.
    if (readyPressAccepted_ && now - readyBtnInteractedTime < readyButtonDelayTime) return;
    readyPressAccepted_ = true;
    readyBtnInteractedTime = now;
    const GameManager& gm = *GameManager::instance;
    // The price is looked up by index, which is why the bet methods keep the index in step with
    // the amount. The clamp to 0 to 4 assumes a bucket of five entries.
    const int bet = gm.betAmountBucketInPrivateRoom[size_t(std::clamp(gm.betAmountPrivateSelectedIndex, 0, 4))];
    if (gm.userCoins < bet) {
        OpenBetPopup("private_not_enough_cash");
        return;
    }
    // A host cannot get ready on a bet that someone in the room cannot pay. With a bet of 6000 and
    // a poorest player holding 4500, the limit is 4500 and the press is refused.
    if (gm.hoster && maximumBetAmount < bet) {
        OpenBetPopup(nullptr);
        for (size_t i = 0; i < gm.playersHavingMaxCash.size(); ++i) {
            // Looks for the present player whose cash equals the limit, to name them in the
            // pop-up. If several hold the same amount, the lowest slot is named.
            if (!SlotPresent(i) || gm.playersHavingMaxCash[i] != maximumBetAmount) continue;
            if (betPopup_Text) {
                betPopup_Text->SetStringValues(gm.playerNameInPrivate[i]);
                betPopup_Text->SetKeyForText("private_player_not_enough_cash");
            }
            break;
        }
        return;
    }
    SetOwnReady(!privateReadyButtonToggle);
}

// Clears the ready state on this client without a message to the room, unlike SetOwnReady. It runs
// just before a join request, when the new room has no ready state from this player yet.
void Multiplayer_UI::ResetTheReadyButton() {
    GameManager& gm = *GameManager::instance;
    ReadyLook(false);
    if (gm.playersReadyInRoomCount > 0) --gm.playersReadyInRoomCount;
    if (const int own = OwnSlot(); own >= 0) gm.playersReadyInRoom[size_t(own)] = 0;
    privateReadyButtonToggle = false;
}

void Multiplayer_UI::BetPopup_Close_OkButton() {
    if (betPopup_Transform) engine::Tweens::MoveAnchoredX(*betPopup_Transform, 4000, 0.2f);
    ShowRef(bgBlocker_Bet_popup_GO, false);
}

// ---- ready hint ----

void Multiplayer_UI::PrivateRoomJoinedTime() {
    if (!privateReadyButtonToggle) {
        // Adds up the time spent in the room without being ready. After 5 s the arrow hint is
        // switched on; getting ready sets the time back to 0.
        privateRoomJoinedTimeCount += engine::Time::deltaTime();
        if (privateRoomJoinedTimeCount >= 5 && !pingpongAnimationActive) {
            pingpongAnimationActive = true;
            pingpongAnimationDeactive = false;
            privateRoomJoinedTimeCount = 0;
        }
    } else {
        ResetReadyHint();
    }
}

// Arms the hint for another round. pingpongActiveOnce allows one new tween start, and
// pingpongAnimationDeactive asks DownArrowPingPongForPrivateRaceReadyButton to hide the arrow.
void Multiplayer_UI::ResetReadyHint() {
    pingpongActiveOnce = true;
    pingpongAnimationActive = false;
    pingpongAnimationDeactive = true;
    privateRoomJoinedTimeCount = 0;
}

void Multiplayer_UI::DownArrowPingPongForPrivateRaceReadyButton() {
    // The flag cleared at the end of this branch limits the start to one frame. Later frames with
    // the hint on fall through both branches and leave the running tween alone.
    if (pingpongAnimationActive && pingpongActiveOnce) {
        ShowRef(downArrowImage_GO, true);
        if (downArrowImage_Transform)
            engine::Tweens::MoveAnchoredY(*downArrowImage_Transform, 0, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
        pingpongActiveOnce = false;
    } else if (pingpongAnimationDeactive) {
        ShowRef(downArrowImage_GO, false);
        if (downArrowImage_Transform) {
            // The tween loops without end, so it must be killed before the position is put back;
            // otherwise it would go on moving the hidden arrow.
            engine::Tweens::Kill(downArrowImage_Transform.get());
            downArrowImage_Transform->SetAnchoredPosition({0, 10});
        }
        pingpongAnimationActive = false;
    }
}

// ---- countdown ----

void Multiplayer_UI::PrivateControlsUsable(bool usable) {
    if (!usable) Show(backButton_GO.get(), false);
    else Show(backButton_GO.get(), true);
    Interactable(readyButton_Private.get(), usable);
    if (Garage::instance) Interactable(Garage::instance->backButton.get(), usable);
    if (GameManager::instance->hoster) {
        ShowRef(location_Next_Button_GO, usable && locationButtonCount != 3);
        ShowRef(location_Previous_Button_GO, usable && locationButtonCount != 0);
    }
}

void Multiplayer_UI::SlotsReadyForGameandCount() {
    const GameManager& gm = *GameManager::instance;
    // The countdown needs a full room with everybody ready. If a player leaves or cancels, this
    // turns false and the branch below puts the clock back to 10 s.
    const bool running = gm.numberOfPlayers > 1 && gm.noOfPlayersJoinedInPrivate == gm.numberOfPlayers &&
                         gm.playersReadyInRoomCount == gm.numberOfPlayers;
    // The ready button doubles as the record of whether the controls are locked, so
    // PrivateControlsUsable is called on a change and not in each frame.
    const bool readyUsable = readyButton_Private && readyButton_Private->interactable();
    if (running) {
        privateMatchStartInSeconds -= engine::Time::deltaTime();
        if (privateMatchStartedInSeconds_Text) {
            // Rounded to the nearest second and kept from going negative: 9.6 shows 10, 0.4 shows
            // 0.
            privateMatchStartedInSeconds_Text->SetIntValues(int(std::lround(std::max(privateMatchStartInSeconds, 0.0f))));
            privateMatchStartedInSeconds_Text->SetKeyForText("private_race_starts_in");
        }
        // The negated time makes the value rise as the start comes nearer, from -10 towards 0.
        if (matchStartsPrivate_Slider) matchStartsPrivate_Slider->SetValue(-privateMatchStartInSeconds);
        // The first frame has already taken time off the 10 s, so the bet arrows are locked as
        // soon as the countdown moves. The bet cannot change under players who agreed to it.
        const bool betArrows = privateMatchStartInSeconds >= kStartSeconds;
        Interactable(betIncrement_Button.get(), betArrows);
        Interactable(betDecrement_Button.get(), betArrows);
        // At 5 s ready and back are locked, so from here a player cannot cancel by those buttons.
        // The other branch frees them if they are still locked while more than 5 s remain.
        if (privateMatchStartInSeconds <= kLockSeconds && readyUsable) PrivateControlsUsable(false);
        else if (privateMatchStartInSeconds > kLockSeconds && !readyUsable) PrivateControlsUsable(true);
        PrivateCountdownEffects(true);
    } else {
        // While seats are empty the text asks for players; once the room is full it asks for them
        // to get ready.
        SetKey(privateMatchStartedInSeconds_Text.get(), gm.noOfPlayersJoinedInPrivate != gm.numberOfPlayers
                                                            ? "private_waiting_to_join"
                                                            : "private_waiting_to_be_ready");
        // Put back before the test further down, so controls locked by a stopped countdown are
        // freed in the same frame.
        privateMatchStartInSeconds = kStartSeconds;
        if (matchStartsPrivate_Slider) matchStartsPrivate_Slider->SetValue(-kStartSeconds);
        Interactable(betIncrement_Button.get(), true);
        Interactable(betDecrement_Button.get(), true);
        PrivateCountdownEffects(false);
        // The back button hidden at 5 s comes back with the rest.
        if (privateMatchStartInSeconds > kLockSeconds && !readyUsable) PrivateControlsUsable(true);
    }
    if (privateMatchStartInSeconds < 0) {
        // Set to 0 so the clock does not run further below zero. Later frames can get here again,
        // and sceneLoadOnce, once set, keeps them from starting the race a second time.
        privateMatchStartInSeconds = 0;
        // The bet is what the cash can pay: it never goes below 0.
        if (!sceneLoadOnce) StartTheRace(std::min(gm.betAmountInPrivateRoom, std::max(gm.userCoins, 0)));
    }
}

// ---- kick-out ----

void Multiplayer_UI::Slot_ButtonAction(int slot) {
    selectedSlot = slot;
    const GameManager& gm = *GameManager::instance;
    // Empty slots and the host's own slot cannot be kicked, and in the last 5 s nobody can. The
    // range test comes first because the later ones use the slot as an index.
    if (slot < 0 || slot >= kRoomSlots || !SlotPresent(size_t(slot)) || gm.multiplayerPlayersIsHost[size_t(slot)] ||
        privateMatchStartInSeconds <= kLockSeconds)
        return;
    engine::RectTransform* under = slot_Transform[size_t(slot)].get();
    if (!under) return;
    ShowRef(kickCloseButtonGroup_GO, true);
    for (engine::RectTransform* r : {bgBlockerSelectedSlot_Transform.get(), kickCloseButton_Recttransform.get()}) {
        if (!r) continue;
        // Over the slot's card, so that the buttons take the presses.
        r->SetParent(under, false);
        r->SetAsLastSibling();
        // Centres the piece on the card sideways and keeps its own height, so it looks the same
        // under whichever slot it is moved to.
        r->SetAnchoredPosition({0, r->anchoredPosition().y});
    }
    ShowRef(bgBlockerSelectedSlot_GO, true);
}

void Multiplayer_UI::KickCloseButtonAction() {
    ShowRef(kickCloseButtonGroup_GO, false);
    ShowRef(bgBlockerSelectedSlot_GO, false);
}

void Multiplayer_UI::KickOutButtonAction() {
    // The buttons may have been opened earlier and still be on screen, so the countdown is tested
    // again at the press.
    if (privateMatchStartInSeconds < kLockSeconds) return;
    KickCloseButtonAction();
    NetworkClient* client = NetworkClient::instance.get();
    // The player is named to the client by user id and not by slot number. A negative slot turns
    // into a huge value in the cast and fails the size test.
    if (client && size_t(selectedSlot) < client->userIDsArray.size())
        client->KickOutPlayerFromTheLobby(client->userIDsArray[size_t(selectedSlot)]);
}

void Multiplayer_UI::OnKickOut() {
    // Leaves by the same route as a press on the back button, so a kicked player goes through the
    // usual steps for going back.
    if (Garage::instance) Garage::instance->BackButton();
    ToastKey("private_toast_kicked");
}

// ---- host ----

void Multiplayer_UI::HosterMarkers() {
    const GameManager& gm = *GameManager::instance;
    for (size_t i = 0; i < size_t(kRoomSlots); ++i) ShowRef(hoster_Go[i], gm.multiplayerPlayersIsHost[i]);
}

// hoster and the host flags must hold the new state before the event is raised, since these steps
// read them. A player who has just become host gets the kick listeners, arrows, bet and tiles
// buttons here.
void Multiplayer_UI::OnHostChanged() {
    AddTheHosterListeners();
    ChangeTheLocationPrivate();
    LocationSelectionAndBetAmountOnlyForHoster();
    TilesButtonOnlyForHoster();
    HosterMarkers();
}

void Multiplayer_UI::UpdateTheHosterMarkers() {
    if (GameManager::instance->inPrivateRoom) HosterMarkers();
}

// ---- rules ----

void Multiplayer_UI::PrivateRoomRulesButtonActionInitial() {
    // Opens the rules by themselves on the first visit. privateRulesButtonPressed stays false on
    // this path, which makes the OK button carry on into the private race.
    if (GameManager::instance->privateroomRaceRulesShowned != 0) return;
    ShowPrivateRules();
}

void Multiplayer_UI::ShowPrivateRules() {
    ShowRef(privateRoomRules_GO, true);
    // Counts as shown on opening and not on OK, and the preference is written at once, so the
    // rules do not open by themselves again.
    GameManager::instance->privateroomRaceRulesShowned = 1;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetMultiplayerPrivateRules(1);
}

void Multiplayer_UI::PrivateRoomRulesButtonAction() {
    ShowPrivateRules();
    Show(previousButton_GO.get(), false);
    // Marks that the player asked for the rules, so the OK button just closes them and does not
    // start the private race.
    privateRulesButtonPressed = true;
}

void Multiplayer_UI::PrivateRoomRulesOkButtonAction() {
    ShowRef(privateRoomRules_GO, false);
    Show(previousButton_GO.get(), true);
    // Opened automatically, the rules had interrupted a press on the private race button, and that
    // press is taken up again here. The flag is cleared afterwards for the next opening.
    if (!privateRulesButtonPressed) PrivateRaceButtonAction();
    privateRulesButtonPressed = false;
}

// ---- back after a race ----

void Multiplayer_UI::BackInThePrivateRoomAfterRace() {
    GameManager& gm = *GameManager::instance;
    ShowBet();
    if (privateRoomCode_Text) privateRoomCode_Text->text = gm.roomCodeInPrivate;
    gm.lobbyState = LobbyState::InLobby;
    if (NetworkClient* client = NetworkClient::instance.get()) {
        // The room is told that this player is back, and with how much cash, because the race may
        // have changed what they can bet.
        client->ChangeLobbyState(PlayerNetState::InRoom);
        client->UpdateCurrentUserCashWhenPrivateGameoverToGarage(gm.userCoins);
        client->GetRaceDetails();
    }
    const size_t slots = std::min(gm.careerRacePlayersRankIndex.size(), size_t(kRoomSlots));
    // Puts the ranks back to slot order 0, 1, 2 and so on, so the order from the last race does
    // not carry over.
    for (size_t i = 0; i < slots; ++i) gm.careerRacePlayersRankIndex[i] = int(i);
    HosterMarkers();
    lastSelectedLocation = gm.multiplayerLocation;
    ChangeTheLocationPrivate();
    // Restores arrows and index at the two ends of the range. Index 4 stands for 10000, which
    // relies on the bucket having five entries. A bet in between keeps its index.
    if (gm.betAmountInPrivateRoom == kHighestBet) {
        ShowRef(betIncrement_Button_GO, false);
        ShowRef(betDecrement_Button_GO, true);
        gm.betAmountPrivateSelectedIndex = 4;
    } else if (gm.betAmountInPrivateRoom == kLowestBet) {
        ShowRef(betIncrement_Button_GO, true);
        ShowRef(betDecrement_Button_GO, false);
        gm.betAmountPrivateSelectedIndex = 0;
    }
    if (NetworkClient::instance) NetworkClient::instance->ResetTheMatForOpponentsInGarage();
    AssignLobbyLeaderBoardToppers();
}

// ---- shared steps ----

void Multiplayer_UI::FadeLobbyDimmer(float alpha) {
    if (!multiplayer_BG_Blocker_Image) return;
    // Set at once and not when the fade ends: fading to 0 lets presses through to the panel behind
    // straight away, and fading in blocks them from the start.
    multiplayer_BG_Blocker_Image->raycastTarget = alpha > 0;
    engine::Tweens::Fade(*multiplayer_BG_Blocker_Image, alpha, 0.3f);
}

// The taunt clips come with the taunt component, which the lobby finds when it opens.
void Multiplayer_UI::EmojiSoundAssign() {}

// The first frame of a run lights the fire and the dust; the first frame after one stops them.
void Multiplayer_UI::PrivateCountdownEffects(bool running) {
    if (running == privateCountdownRan_) return;
    privateCountdownRan_ = running;
    if (fireParticle_GO) fireParticle_GO->SetActive(running);
    for (engine::ParticleSystem* dust : {dust_01_Particles.get(), dust_02_Particles.get(), dust_03_Particles.get()}) {
        if (!dust) continue;
        if (running) dust->Play();
        else dust->Stop();
    }
}

void Multiplayer_UI::ReopenPrivateRoom() {
    if (!GameManager::instance->privateGameOverToGarage) return;
    // Both methods see privateGameOverToGarage and take their short way, so host and member return
    // to the same room without a new join request.
    if (GameManager::instance->hoster) Private_NumberOfPlayersHostButtonAction();
    else Private_CodeJoinButtonAction();
}

// ---- per frame ----

void Multiplayer_UI::PrivateRoomUpdate() {
    if (!GameManager::instance->inPrivateRoom) {
        // A non-zero time shows that the hint was counting when the player left. The reset sets
        // the time to 0, so it is not repeated while outside the room.
        if (privateRoomJoinedTimeCount != 0) ResetReadyHint();
        return;
    }
    // The slots are drawn before the countdown, and the hint's time is counted before its arrow is
    // drawn, so a hint switched on in this frame shows in this frame.
    SlotsAssignedForPrivate();
    SlotsReadyForGameandCount();
    PrivateRoomJoinedTime();
    DownArrowPingPongForPrivateRaceReadyButton();
}

}  // namespace game

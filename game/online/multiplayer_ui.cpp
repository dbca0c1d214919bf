// The lobby's life and the global room: the connectivity check before every room action, the
// room look, the floor tiles, the no-cash pop-up, the countdown and the race start.
#include "game/online/multiplayer_ui.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "game/core/load_scene_controller.h"
#include "game/garage/garage.h"
#include "game/menus/header_panel_ui.h"
#include "game/online/network_client.h"

namespace game {

const std::array<Multiplayer_UI::LobbyLocation, Multiplayer_UI::kLocations> Multiplayer_UI::kLobbyLocations = {{
    {"FARM LAND", "Green_Highway"},
    {"CITY", "City_Highway"},
    {"MOUNTAIN DAY", "MountainDay_Highway"},
    {"MOUNTAIN NIGHT", "MountainNight_Highway"},
}};

namespace {

template <class T>
T* FindComponent(const char* path) {
    engine::SceneObject* o = engine::SceneObject::Find(path);
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

void Multiplayer_UI::Awake() {
    if (!instance) instance = this;
}

void Multiplayer_UI::Start() {
    loadSceneController = FindComponent<LoadSceneController>("Preloading Canvas/LoadScene");
    headerUIScript = FindComponent<HeaderPanelUI>("/HeaderpanelCanvas/Header_Panel");
    ButtonListener(true);
    Garage::instance = FindComponent<Garage>("GarageUI");
    PrivateRoomStart();
    GlobalDefault();
    EventSubscriptions(true);
    PrivateRoomListeners(true);
    LeaderboardListeners(true);
}

void Multiplayer_UI::Update() {
    ThisWeekTimer();
    PrivateRoomUpdate();
}

void Multiplayer_UI::OnDestroy() {
    ButtonListener(false);
    EventSubscriptions(false);
    PrivateRoomListeners(false);
    LeaderboardListeners(false);
    Garage::instance = nullptr;
    if (instance == this) instance = nullptr;
}

void Multiplayer_UI::ButtonListener(bool) {}
void Multiplayer_UI::EventSubscriptions(bool) {}
void Multiplayer_UI::GlobalDefault() {}

engine::Routine Multiplayer_UI::DelayToGetMultiplayerScript() { co_return; }
void Multiplayer_UI::GlobalRaceButtonAction() {}
void Multiplayer_UI::GlobalBetPopupCloseButtonAction() {}
void Multiplayer_UI::JoinHostCloseButton() {}
void Multiplayer_UI::GlobalRoomRulesButtonAction() {}
void Multiplayer_UI::GlobalRoomRulesButtonActionInitial() {}
void Multiplayer_UI::GlobalRoomRulesOkButtonAction() {}
void Multiplayer_UI::GlobalToJoinButtonAction() {}
void Multiplayer_UI::UpdateLocation() {}
void Multiplayer_UI::ChangeTheLocation() {}
void Multiplayer_UI::UpdateRaceDetails() {}
void Multiplayer_UI::NoCashPopUpForGlobalAndPrivateRace() {}
void Multiplayer_UI::NoCashPopup_OkButton() {}
void Multiplayer_UI::AvatarLogoButtonClicked(engine::Button&) {}
void Multiplayer_UI::TilesButtonAction_Public() {}
void Multiplayer_UI::TilesButtonAction_Private() {}
void Multiplayer_UI::TilesCloseButtonAction_Public() {}
void Multiplayer_UI::TilesCloseButtonAction_Private() {}
void Multiplayer_UI::TilesButtonClickedPublicRace(engine::Button&) {}
void Multiplayer_UI::TilesButtonClickedPrivateRace(engine::Button&) {}
void Multiplayer_UI::AssignTilesForMainButton_Public() {}
void Multiplayer_UI::AssignTilesForMainButton_Private() {}
void Multiplayer_UI::TilesChangeForOpponents() {}
engine::Routine Multiplayer_UI::CheckGoogleForMultiplayerInternetConnectivity() { co_return; }
void Multiplayer_UI::PrivateLobbyBackgroundAssetsHide() {}
void Multiplayer_UI::StartTheRace(int) {}

}  // namespace game

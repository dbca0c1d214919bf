// The lobby's life and the global room: the connectivity check before every room action, the
// room look, the floor tiles, the no-cash pop-up, the countdown and the race start.
#include "game/online/multiplayer_ui.h"

#include <cmath>
#include <string>

#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/locale/localization.h"
#include "engine/net/http.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/load_scene_controller.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/sound_manager.h"
#include "game/core/toast_message.h"
#include "game/core/types.h"
#include "game/garage/garage.h"
#include "game/menus/header_panel_ui.h"
#include "game/menus/qvid_ui.h"
#include "game/online/emoji_multiplayer.h"
#include "game/online/network_client.h"

namespace game {

// The index is multiplayerLocation. The same order is assumed by kMountainNight, by the name keys
// in ChangeTheLocation and by location_Sprites_Private, so a row can't be moved alone.
// StartTheRace loads the scene in the second field.
const std::array<Multiplayer_UI::LobbyLocation, Multiplayer_UI::kLocations> Multiplayer_UI::kLobbyLocations = {{
    {"FARM LAND", "Green_Highway"},
    {"CITY", "City_Highway"},
    {"MOUNTAIN DAY", "MountainDay_Highway"},
    {"MOUNTAIN NIGHT", "MountainNight_Highway"},
}};

namespace {

constexpr float kConnectivityTimeout = 10;    // s
constexpr float kRoomActionGuardSeconds = 1;  // a room action this soon after the last one is ignored
// With this much of the countdown left, GlobalCountdown locks the start and takes Back away.
constexpr float kStartLockSeconds = 5;
constexpr float kEngineStartSeconds = 2;
constexpr float kOnlineCountSeconds = 5;
constexpr int kPrizeSlots = 5;  // the prize shown is five bets, whatever the room size
constexpr int kMountainNight = 3;
constexpr int kWideTile = 1;  // the tile drawn at 25 x 40
// The lengths of the name parts in front of the index that IndexInName reads.
constexpr int kTilePrefix = 5, kAvatarPrefix = 6;
constexpr float kSlotPitch = 330;
const engine::Color kPresentSlot{0.3137f, 0.5764f, 0, 1};
constexpr const char* kBaseMap = "_BaseMap";

// Returns null when either the object or its component is missing, so callers keep an empty
// reference rather than fail.
template <class T>
T* FindComponent(const char* path) {
    engine::SceneObject* o = engine::SceneObject::Find(path);
    return o ? o->GetComponent<T>() : nullptr;
}

void Show(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// Moves a parked panel along x.
void SlideX(engine::RectTransform* r, float x, float seconds) {
    if (r) engine::Tweens::MoveAnchoredX(*r, x, seconds);
}

// A dimmer fades and catches touches only while it is up.
void Dim(engine::Image* dimmer, float alpha, float seconds) {
    if (!dimmer) return;
    engine::Tweens::Fade(*dimmer, alpha, seconds);
    dimmer->raycastTarget = alpha > 0;
}

DynamicLocalizationKey* KeyOf(engine::Text* text) {
    return text ? text->gameObject().GetComponent<DynamicLocalizationKey>() : nullptr;
}

void SetKey(engine::Text* text, const char* key) {
    if (DynamicLocalizationKey* k = KeyOf(text)) k->SetKeyForText(key);
}

void SetKeyInt(engine::Text* text, const char* key, int value) {
    if (DynamicLocalizationKey* k = KeyOf(text)) {
        k->intValues = value;
        k->SetKeyForText(key);
        k->SetIntValues(value);
    }
}

// A value that is no word, through the key that shows it as it stands.
void SetPlain(engine::Text* text, const std::string& value) {
    if (DynamicLocalizationKey* k = KeyOf(text)) {
        k->stringValues = value;
        k->SetKeyForText("mp_plain_cc");
    }
}

// The index a button carries in its name after a fixed prefix; -1 when there is none.
int IndexInName(const engine::Button& button, size_t prefix) {
    const std::string& name = button.gameObject().name();
    // At least one character must follow the prefix, whose own letters are not checked. With
    // prefix 5 the name Tile_12 gives 1, then 1 * 10 + 2 = 12; Tile_1a gives -1.
    if (name.size() <= prefix) return -1;
    int value = 0;
    for (size_t i = prefix; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        value = value * 10 + (name[i] - '0');
        // Stops a long run of digits before the int can overflow; 1000 itself still passes, and
        // callers test the index against their own list.
        if (value > 1000) return -1;
    }
    return value;
}

// Sets only whether the garage's Back can be pressed; the lobby's backButton_GO is shown and
// hidden apart from it.
void BackButtonShown(bool shown) {
    if (Garage* g = Garage::instance.get())
        if (g->backButton) g->backButton->SetInteractable(shown);
}

}  // namespace

// ---- life ----

void Multiplayer_UI::Awake() {
    if (!instance) instance = this;
}

void Multiplayer_UI::Start() {
    loadSceneController = FindComponent<LoadSceneController>("Preloading Canvas/LoadScene");
    headerUIScript = FindComponent<HeaderPanelUI>("/HeaderpanelCanvas/Header_Panel");
    ButtonListener(true);
    // The lobby supplies the garage singleton for its own lifetime: it is set here, ahead of the
    // private room's start, and cleared in OnDestroy.
    Garage::instance = FindComponent<Garage>("GarageUI");
    PrivateRoomStart();
    GlobalDefault();
    // Needs NetworkClient to exist already; without it no event is subscribed and the avatar
    // buttons get no action either.
    EventSubscriptions(true);
    PrivateRoomListeners(true);
    LeaderboardListeners(true);
}

void Multiplayer_UI::OnDestroy() {
    ButtonListener(false);
    EventSubscriptions(false);
    PrivateRoomListeners(false);
    LeaderboardListeners(false);
    Garage::instance = nullptr;
    if (instance == this) instance = nullptr;
}

// Adds or removes the click actions through one table of member pointers, so both directions cover
// the same buttons. A button that isn't wired is skipped. Removal clears every listener of a
// button, including any that other code added.
void Multiplayer_UI::ButtonListener(bool add) {
    struct Listener {
        engine::Ref<engine::Button> Multiplayer_UI::*button;
        void (Multiplayer_UI::*action)();
    };
    static constexpr Listener kButtons[] = {
        {&Multiplayer_UI::mainSelectionTiles_Private_Button, &Multiplayer_UI::TilesButtonAction_Private},
        {&Multiplayer_UI::tileSlectionClose_Button, &Multiplayer_UI::TilesCloseButtonAction_Private},
        {&Multiplayer_UI::tilePublicSlectionClose_Button, &Multiplayer_UI::TilesCloseButtonAction_Public},
        {&Multiplayer_UI::mainSelectionTiles_Public_Button, &Multiplayer_UI::TilesButtonAction_Public},
        // the leaderboard's and the private room's rules buttons
        {&Multiplayer_UI::globalRoomRules_Button, &Multiplayer_UI::GlobalRoomRulesButtonAction},
        {&Multiplayer_UI::globalRoomRulesOk_Button, &Multiplayer_UI::GlobalRoomRulesOkButtonAction},
        {&Multiplayer_UI::globalRace_Button, &Multiplayer_UI::GlobalRaceButtonAction},
        // the private room's choice button
        {&Multiplayer_UI::global_Bet_popup_CloseButton, &Multiplayer_UI::GlobalBetPopupCloseButtonAction},
        {&Multiplayer_UI::noCashPopup_Button, &Multiplayer_UI::NoCashPopup_OkButton},
        // the private room's join buttons
        {&Multiplayer_UI::private_JoinHost_Close_Button, &Multiplayer_UI::JoinHostCloseButton},
        // the private room's host, size, bet, ready and location buttons
        {&Multiplayer_UI::shareButton, &Multiplayer_UI::ShareButtonAction},
        // the leaderboard's buttons
    };
    // The callbacks hold this reference and test it, so a click that arrives after the lobby is
    // gone does nothing.
    engine::Ref<Multiplayer_UI> self(this);
    for (const Listener& l : kButtons) {
        engine::Button* button = (this->*l.button).get();
        if (!button) continue;
        if (!add) {
            button->onClick.RemoveAllListeners();
            continue;
        }
        button->onClick.AddListener([self, action = l.action] {
            if (self) (self.get()->*action)();
        });
    }
    // For lists whose action needs the pressed button itself, since the choice is read from the
    // button's name.
    const auto each = [&](std::vector<engine::Ref<engine::Button>>& buttons,
                          void (Multiplayer_UI::*action)(engine::Button&)) {
        for (auto& b : buttons) {
            engine::Button* button = b.get();
            if (!button) continue;
            if (!add) {
                button->onClick.RemoveAllListeners();
                continue;
            }
            engine::Ref<engine::Button> pressed(button);
            button->onClick.AddListener([self, pressed, action] {
                if (self && pressed) (self.get()->*action)(*pressed);
            });
        }
    };
    each(tilesButtonArray_Private, &Multiplayer_UI::TilesButtonClickedPrivateRace);
    each(tilesButtonArray_Public, &Multiplayer_UI::TilesButtonClickedPublicRace);
    // The avatar buttons get their action after the event subscriptions.
    if (!add) each(avatarLogo_Button, &Multiplayer_UI::AvatarLogoButtonClicked);
}

// Connects the client's events to this lobby. Each token in eventTokens_ stands at the position of
// its row in kEvents, and removal pairs them by that index, so the pushes must keep the table's
// order.
void Multiplayer_UI::EventSubscriptions(bool add) {
    struct Subscription {
        engine::Event NetworkClient::*event;
        void (Multiplayer_UI::*action)();
    };
    static constexpr Subscription kEvents[] = {
        // the private room's and the leaderboard's answers
        {&NetworkClient::OnCanJoinInGlobalRoom, &Multiplayer_UI::JoinOnceConnected},
        // the private room's host markers
        {&NetworkClient::OnLocationUpdated, &Multiplayer_UI::UpdateLocation},
        {&NetworkClient::OnUserDisconnectedInLobby, &Multiplayer_UI::JoinHostCloseButton},
        // the private room's host change and the lobby's poster
        {&NetworkClient::OnTilesUpdated, &Multiplayer_UI::TilesChangeForOpponents},
        {&NetworkClient::OnUpdateRaceDetails, &Multiplayer_UI::UpdateRaceDetails},
    };
    NetworkClient* client = NetworkClient::instance.get();
    if (!add) {
        if (client)
            for (size_t i = 0; i < eventTokens_.size() && i < std::size(kEvents); ++i)
                (client->*kEvents[i].event).Unsubscribe(eventTokens_[i]);
        // Cleared even with no client left, so a later subscription starts again from index 0.
        eventTokens_.clear();
        return;
    }
    if (!client) return;
    engine::Ref<Multiplayer_UI> self(this);
    for (const Subscription& s : kEvents)
        eventTokens_.push_back((client->*s.event).Subscribe([self, action = s.action] {
            if (self) (self.get()->*action)();
        }));
    ButtonListenerForAvatars();
}

// Adds without removing first, so a second call would run AvatarLogoButtonClicked twice for one
// press. EventSubscriptions(false) does not remove these listeners, ButtonListener(false) does.
void Multiplayer_UI::ButtonListenerForAvatars() {
    engine::Ref<Multiplayer_UI> self(this);
    for (auto& b : avatarLogo_Button) {
        engine::Button* button = b.get();
        if (!button) continue;
        engine::Ref<engine::Button> pressed(button);
        button->onClick.AddListener([self, pressed] {
            if (self && pressed) self->AvatarLogoButtonClicked(*pressed);
        });
    }
}

void Multiplayer_UI::GlobalDefault() {
    const GameManager& gm = *GameManager::instance;
    SetPlain(overallCashWillGet.get(), std::to_string(gm.betAmountInGlobalRoom * kPrizeSlots));
}

engine::Routine Multiplayer_UI::DelayToGetMultiplayerScript() {
    co_await engine::WaitForSeconds{0.1f};
    // For car 3 the path is CarPositionHolder/Car3/EmojiMultiplayer. If nothing is found there,
    // emojiMultiplayer_Script keeps its former value.
    const std::string path =
        "CarPositionHolder/Car" + std::to_string(GameManager::instance->userLastSelectedCar) + "/EmojiMultiplayer";
    if (engine::SceneObject* o = engine::SceneObject::Find(path)) emojiMultiplayer_Script = o->GetComponent<EmojiMultiplayer>();
}

// ---- every frame ----

void Multiplayer_UI::Update() {
    const GameManager& gm = *GameManager::instance;
    ThisWeekTimer();
    FarClipAdjustInCamera();
    ShowTheRoomTauntControls();
    if (gm.inGlobalRoom) {
        SlotsAssignedForGlobal();
        PlayersOnlineDelay();
    }
    PrivateRoomUpdate();
}

void Multiplayer_UI::FarClipAdjustInCamera() {
    const GameManager& gm = *GameManager::instance;
    // A far plane of exactly 1 cuts off nearly the whole scene, so it is opened to 300 in a room;
    // other values, such as the 100 of PrivateLobbyBackgroundAssetsHide, stay.
    if ((gm.inGlobalRoom || gm.inPrivateRoom) && mainCameraToControlForClip && mainCameraToControlForClip->farClipPlane == 1)
        mainCameraToControlForClip->farClipPlane = 300;
}

void Multiplayer_UI::PlayersOnlineDelay() {
    playerOnlineTimeDelay += engine::Time::deltaTime();
    if (playerOnlineTimeDelay < kOnlineCountSeconds) return;
    SetPlayersOnline();
    playerOnlineTimeDelay = 0;
}

void Multiplayer_UI::SetPlayersOnline() {
    const int online = GameManager::instance->totalNumberofRacersOnline;
    int shown;
    // Up to 100 racers the text shows a random number between 90 and 110 instead of the count.
    // Above that it varies the count by up to a tenth: 500 gives 450 to 550.
    if (online <= 100) {
        randomRacersOnline = engine::Random::Range(90, 110);
        shown = randomRacersOnline;
    } else {
        shown = int(std::lround(engine::Random::Range(0.9f * float(online), 1.1f * float(online))));
    }
    SetKeyInt(racersOnline_Text.get(), "mp_racers_online_cc", shown);
}

void Multiplayer_UI::SlotsAssignedForGlobal() {
    GameManager& gm = *GameManager::instance;
    const int n = gm.noOfPlayersJoinedInGlobal;
    // Names, online count and wait timer are refreshed here only when the player count changes;
    // the two calls at the end run every frame.
    if (n != numberOfPlayersInGlobal) {
        StartRoutine(FeedTheNamesInGlobal());
        numberOfPlayersInGlobal = n;
        SetPlayersOnline();
        if (gm.canUseWaitTimerToPlayersJoin) {
            if (!gm.multiplayerGameTimerStarted) {
                globalRaceWaitTimerToPlayersJoin = 0;
                if (waitTimerToplayersJoin_Slider) waitTimerToplayersJoin_Slider->SetValue(0);
            }
            const int room = gm.maximumPlayersAllowedInMultiplayer;
            // A room for two shows no wait bar, since the second player fills it; a larger room
            // shows it while places are free and the start is not locked.
            if (room == 2 || (n == room && !gm.multiplayerGameTimerStarted)) Show(waitTimer_GO.get(), false);
            else if (!gm.multiplayerGameTimerStarted) Show(waitTimer_GO.get(), true);
        }
    }
    // Comes before GlobalCountdown, so a lock set here lets the countdown begin in the same frame.
    LookForCanStartTheRaceInGlobalRace();
    GlobalCountdown();
}

// Back hidden and refused, StartLocked sent and the start locked; `latch` says by whom.
void Multiplayer_UI::LockTheStart(bool& latch) {
    Show(backButton_GO.get(), false);
    BackButtonShown(false);
    if (NetworkClient::instance) NetworkClient::instance->ChangeLobbyState(PlayerNetState::StartLocked);
    // This flag keeps GlobalCountdown running even when the room is not full or a player leaves.
    GameManager::instance->multiplayerGameTimerStarted = true;
    latch = true;
}

// Decides when a room that is not full may start anyway. It counts the time two or more players
// have waited, and once the limit is reached locks the start with those present. The field of this
// class holds the time waited, the GameManager field of the same name holds the limit.
void Multiplayer_UI::LookForCanStartTheRaceInGlobalRace() {
    GameManager& gm = *GameManager::instance;
    if (!gm.canUseWaitTimerToPlayersJoin || gm.multiplayerGameTimerStarted) return;
    const int n = gm.noOfPlayersJoinedInGlobal;
    if (n <= 1) {
        globalRaceWaitTimerToPlayersJoin = 0;
        if (waitTimerToplayersJoin_Slider) waitTimerToplayersJoin_Slider->SetValue(0);
        // 0 marks that the searching text is shown already, so the key is set once and not in
        // every frame.
        if (shownWaitMissing_ != 0) {
            shownWaitMissing_ = 0;
            SetKey(waitTimerToplayersJoin_Text.get(), "mp_searching_players");
        }
        return;
    }
    // A full room needs no wait: GlobalCountdown runs on the count itself.
    if (n >= gm.maxNumberOfPlayersInTheRoom) return;
    // Tested before the frame time is added, so the bar is drawn full for a frame before the lock.
    if (globalRaceWaitTimerToPlayersJoin >= gm.globalRaceWaitTimerToPlayersJoin) {
        Show(waitTimer_GO.get(), false);
        LockTheStart(waitTimerBackButtonControl);
        return;
    }
    globalRaceWaitTimerToPlayersJoin += engine::Time::deltaTime();
    if (waitTimerToplayersJoin_Slider) {
        waitTimerToplayersJoin_Slider->SetMaxValue(gm.globalRaceWaitTimerToPlayersJoin);
        waitTimerToplayersJoin_Slider->SetValue(globalRaceWaitTimerToPlayersJoin);
    }
    const int missing = gm.maxNumberOfPlayersInTheRoom - n;
    // In a room for 5 with 3 present, 2 are missing and the plural key is used; the text is set
    // again only when this number changes.
    if (missing != shownWaitMissing_) {
        shownWaitMissing_ = missing;
        SetKeyInt(waitTimerToplayersJoin_Text.get(),
                  missing == 1 ? "mp_searching_more_player_cc" : "mp_searching_more_players_cc", missing);
    }
}

// Runs the seconds to the race while the room is full or the start is locked, and otherwise holds
// them at kMatchStartSeconds. A player who leaves before the lock therefore resets the countdown;
// after the lock the flag keeps it going. The shown text, particles, engine sound and Back lock
// each have a latch, so they change when needed rather than in every frame.
void Multiplayer_UI::GlobalCountdown() {
    GameManager& gm = *GameManager::instance;
    const bool runs = gm.noOfPlayersJoinedInGlobal == gm.maxNumberOfPlayersInTheRoom || gm.multiplayerGameTimerStarted;
    if (runs) {
        publicMatchStartSeconds -= engine::Time::deltaTime();
        // Rounded to the nearest whole second, so 4.6 shows 5 and 4.4 shows 4; the text is touched
        // only when that number changes.
        const int shown = int(std::nearbyint(publicMatchStartSeconds));
        if (shown != shownSeconds_) {
            shownSeconds_ = shown;
            SetKeyInt(matchStartedInSeconds_Text.get(), "mp_race_starts_in_cc", shown);
        }
        // The negated time rises towards 0 as the seconds fall, so the bar moves forward while the
        // countdown runs down.
        if (matchStartsPublic_Slider) matchStartsPublic_Slider->SetValue(-publicMatchStartSeconds);
        // Three cases share the two latches. At 5 s with neither set, the start is locked. Above 5
        // s with the countdown's latch set, a fresh countdown has begun after a reset, so Back
        // returns. If the start was locked without a latch, Back and the wait bar are hidden and
        // the wait latch is set, which also keeps the first case from locking again.
        if (publicMatchStartSeconds <= kStartLockSeconds && !raceCountDownBackButtonControl && !waitTimerBackButtonControl) {
            LockTheStart(raceCountDownBackButtonControl);
        } else if (publicMatchStartSeconds > kStartLockSeconds && !waitTimerBackButtonControl &&
                   raceCountDownBackButtonControl) {
            Show(backButton_GO.get(), true);
            BackButtonShown(true);
            raceCountDownBackButtonControl = waitTimerBackButtonControl = false;
        } else if (gm.multiplayerGameTimerStarted && !raceCountDownBackButtonControl && !waitTimerBackButtonControl) {
            Show(backButton_GO.get(), false);
            BackButtonShown(false);
            waitTimerBackButtonControl = true;
            Show(waitTimer_GO.get(), false);
        }
        if (!countdownRan_) {
            countdownRan_ = true;
            Show(fireParticle_GO.get(), true);
            for (engine::ParticleSystem* p : {dust_01_Particles.get(), dust_02_Particles.get(), dust_03_Particles.get()})
                if (p) p->Play();
        }
        // The two toggles hand over to each other: the start sound arms the stop sound, which
        // plays if the countdown is reset afterwards and then arms the start again.
        if (publicMatchStartSeconds <= kEngineStartSeconds && carEngineStart_Audio_Toggle) {
            carEngineStart_Audio_Toggle = false;
            carEngineStop_Audio_Toggle = true;
            if (SoundManager::instance) SoundManager::instance->CarMultiplayerEngineStart();
        }
    } else {
        publicMatchStartSeconds = kMatchStartSeconds;
        // kWaitingShown marks that the waiting text is up, so the key is set once on entering this
        // state.
        if (shownSeconds_ != kWaitingShown) {
            shownSeconds_ = kWaitingShown;
            SetKey(matchStartedInSeconds_Text.get(), "mp_waiting_for_players");
        }
        if (matchStartsPublic_Slider) matchStartsPublic_Slider->SetValue(-kMatchStartSeconds);
        if (Garage* g = Garage::instance.get())
            if (g->backButton && !g->backButton->interactable()) g->backButton->SetInteractable(true);
        if (countdownRan_) {
            countdownRan_ = false;
            for (engine::ParticleSystem* p : {dust_01_Particles.get(), dust_02_Particles.get(), dust_03_Particles.get()})
                if (p) p->Stop();
            Show(fireParticle_GO.get(), false);
        }
    }
    // The exact comparison works because the waiting branch assigns this very constant.
    if (carEngineStop_Audio_Toggle && publicMatchStartSeconds == kMatchStartSeconds) {
        carEngineStop_Audio_Toggle = false;
        carEngineStart_Audio_Toggle = true;
        if (SoundManager::instance) SoundManager::instance->CarMultiplayerEngineStop();
    }
    if (publicMatchStartSeconds < 0) {
        // Held at 0 and guarded by sceneLoadOnce, since the next frame takes the time below 0
        // again while the scene loads.
        publicMatchStartSeconds = 0;
        if (!sceneLoadOnce) StartTheRace(gm.betAmountInGlobalRoom);
    }
}

// ---- race start ----

void Multiplayer_UI::StartTheRace(int bet) {
    // Takes the bet and leaves the lobby for the race scene. What the race needs in GameManager is
    // written before LoadLevel is called.
    GameManager& gm = *GameManager::instance;
    NetworkClient* client = NetworkClient::instance.get();
    // Set first, so that GlobalCountdown does not start the race a second time.
    sceneLoadOnce = true;
    // A location with no race scene starts nothing and costs nothing: the room is left.
    if (gm.multiplayerLocation < 0 || gm.multiplayerLocation >= kLocations) {
        gm.multiplayerGameTimerStarted = false;
        // A later room of this lobby starts its own race.
        sceneLoadOnce = false;
        // With sceneLoadOnce open again, a time left at 0 would try to start in the next frame, so
        // it goes back to full length.
        publicMatchStartSeconds = kMatchStartSeconds;
        if (client) client->ToastKey("toast_connection_error");
        if (Garage* g = Garage::instance.get()) {
            // This leave closes the connection itself: its drop is not one more Back.
            g->backButtonInteractedFromMultiplayer = true;
            // The step is set before BackButton is called, so that the press counts as one made in
            // the room.
            g->backClickCount = int(GarageBackStep::Room);
            g->BackButton();
        }
        return;
    }
    if (client) client->ChangeLobbyState(PlayerNetState::RaceLoading);
    gm.oneWay = true;
    gm.userLastSelectedGameMode = GameModeId::Multiplayer;
    // Stops the lobby's tweens before the scene changes, so none goes on writing to objects that
    // are about to go.
    engine::Tweens::KillAll();
    // From here on EmojiMultiplayer takes no new own taunt, because it checks for this scene.
    gm.currentScene = SceneName::GameScene;
    if (client) client->ResetThePositionIfTheOpponentPlayers();
    gm.lobbyState = LobbyState::InGame;
    engine::PrefsGroup group;
    // The bet is taken here, after the location check, not in GlobalToJoinButtonAction, which only
    // tests that the coins suffice.
    gm.userCoins -= bet;
    gm.canUpdateUserCoins = true;
    gm.SetPlayerHasUnSyncedProgress(1);
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetUserCoins(gm.userCoins);
    gm.enableMultiplayerOpponent = false;
    if (client) {
        client->RotateTheOpponentsForGame();
        client->UpdateTotalRacePlayedInDB();
    }
    gm.multiplayerGameTimerStarted = false;
    gm.nightMode = gm.multiplayerLocation == kMountainNight ? 1 : 0;
    gm.userLastSelectedLocation = gm.multiplayerLocation;
    if (loadSceneController) loadSceneController->LoadLevel(kLobbyLocations[size_t(gm.multiplayerLocation)].scene);
}

// ---- connectivity check ----

engine::Routine Multiplayer_UI::CheckGoogleForMultiplayerInternetConnectivity() {
    NetworkClient* client = NetworkClient::instance.get();
    if (!client) co_return;
    // The blocker covers the lobby during the request, which may take up to the 10 s timeout.
    client->ShowBlocker(true, "blocker_loading_please_wait");
    auto request = engine::Http::Get().Get(client->connectivityCheckURL, kConnectivityTimeout);
    co_await request;
    GameManager& gm = *GameManager::instance;
    // HttpError counts as online too, because a server had to answer for it.
    const auto kind = request->result().kind;
    // Only an answer says the network is there; the waiting action goes on either way.
    if (kind == engine::HttpResult::Kind::Success || kind == engine::HttpResult::Kind::HttpError) gm.userOnline = true;
    // The client may have gone during the wait, so it is checked again before the pointer is used.
    if (!NetworkClient::instance) co_return;
    // In the two join cases the blocker stays up, because connecting goes on from here; otherwise
    // it is taken down before the private action.
    if (!gm.inGlobalRoom && !privateCodeJoinButtonActionClicked) client->ShowBlocker(false, nullptr);
    if (gm.inGlobalRoom) ConnectToGlobalRoomIfInternetIsPresent();
    else PrivateActionAfterCheck();
}

// ---- global room ----

void Multiplayer_UI::GlobalRaceButtonAction() {
    // Each test either returns or lets the press through, in this order: rules seen, account
    // fields set, last action at least 1 s ago, enough coins. After them the room flags are set
    // and the connectivity check is started, which goes on to the join.
    GameManager& gm = *GameManager::instance;
    NetworkClient* client = NetworkClient::instance.get();
    Garage* garage = Garage::instance.get();
    if (garage) garage->backButtonInteractedFromMultiplayer = false;
    // On the first press the rules open instead; their OK button calls this method again, and by
    // then the flag is 1.
    if (gm.globalroomRaceRulesShowned == 0) {
        GlobalRoomRulesButtonActionInitial();
        return;
    }
    if (!((gm.validated != 0 || gm.isGuestUser != 0) && gm.qvid != 0)) {
        if (client) StartRoutine(client->MultiplayerFirstPingToTheServer());
        if (qvid_script) Show(qvid_script->multiplayer_Getinfo_GO.get(), true);
        Show(backButton_GO.get(), false);
        return;
    }
    if (!client || engine::Time::time() - client->lobbyInteractedTime < kRoomActionGuardSeconds) return;
    if (gm.userCoins < gm.betAmountInGlobalRoom) {
        NoCashPopUpForGlobalAndPrivateRace();
        return;
    }
    // Stamped after the tests, so a refused press does not hold up the next one.
    client->lobbyInteractedTime = engine::Time::time();
    gm.inGlobalRoom = true;
    gm.inPrivateRoom = false;
    AssignTilesForMainButton_Public();
    // Back stays refused until the room panel has slid in; DelayToChangeBackButtonControl lifts
    // it.
    gm.backButtonShouldNotWork = true;
    if (garage && garage->backButton) garage->backButton->SetInteractable(true);
    Show(backButton_GO.get(), true);
    // The private room's choices are dropped, so that a later check does not see an old one.
    privateRaceButtonClicked = privateCodeJoinButtonClicked = privateCodeJoinButtonActionClicked =
        privateHostButtonClicked = JoinAsHostButtonActionClicked = false;
    if (emojiMultiplayer_Script) EmojiMultiplayer::EmojiSoundAssignInSound();
    StartRoutine(CheckGoogleForMultiplayerInternetConnectivity());
}

void Multiplayer_UI::RoomOnGarage() {
    if (Garage* garage = Garage::instance.get()) {
        garage->MultiplayerCubemapSettings();
        garage->USerCarNameAssignForMultiplayer();
        garage->CarNameMeshGameObjectDisable();
    }
}

void Multiplayer_UI::ConnectToGlobalRoomIfInternetIsPresent() {
    RoomOnGarage();
    PrivateLobbyBackgroundAssetsHide();
    NetworkClient* client = NetworkClient::instance.get();
    if (!client) return;
    // With a connection the join follows at once; without one the flag is set before connecting,
    // so an event raised during the connect call is not missed.
    if (client->IsConnected()) {
        GlobalToJoinButtonAction();
        return;
    }
    // The join follows the connection's "register".
    waitingForTheConnection_ = true;
    client->ConnectToTheServer();
    if (client->blocker) client->blocker->SetActive(true);
    if (client->blocker_StatusText) client->blocker_StatusText->text = engine::Localization::Get().Get("blocker_please_wait");
}

// Only a room entry of this lobby waits for the connection; another "register" joins nothing.
void Multiplayer_UI::JoinOnceConnected() {
    if (!waitingForTheConnection_) return;
    // Cleared before the join, so the event's next arrival does nothing.
    waitingForTheConnection_ = false;
    // The player may have left the room while the connection was being made.
    if (GameManager::instance->inGlobalRoom) GlobalToJoinButtonAction();
}

// Also called for the global room, on connecting and again on joining, so every step must bear
// being repeated.
void Multiplayer_UI::PrivateLobbyBackgroundAssetsHide() {
    Show(locationBackgroundImage_GO.get(), false);
    if (mainCameraToControlForClip) {
        mainCameraToControlForClip->farClipPlane = 100;
        mainCameraToControlForClip->fieldOfView = 25;
    }
    for (engine::Image* card : {privateRoomRace_Image.get(), globalRoomRace_Image.get()}) Dim(card, 0, 0.3f);
    Show(global_Private_Selection_Group_GO.get(), false);
    Show(multiplayer_BG_GO.get(), false);
    // The room stands in the lobby's 3D set: the garage's screen-wide backdrop goes too.
    if (Garage* garage = Garage::instance.get())
        if (garage->locationBG_Image) engine::Tweens::Fade(*garage->locationBG_Image, 0, 0.3f);
}

void Multiplayer_UI::GlobalToJoinButtonAction() {
    GameManager& gm = *GameManager::instance;
    // Tested again because the join can come much later than the press, after a connection was
    // made.
    if (gm.userCoins < gm.betAmountInGlobalRoom) {
        NoCashPopUpForGlobalAndPrivateRace();
        return;
    }
    SlideX(global_Bet_popup_Transform.get(), 3000, 0.3f);
    Dim(multiplayer_BG_Blocker_Image.get(), 0, 0.3f);
    if (global_Room_RectTransform) {
        engine::Tweens::MoveAnchoredX(*global_Room_RectTransform, 0, 0.3f);
        StartRoutine(DelayToChangeBackButtonControl());
    }
    Show(nextButton_GO.get(), false);
    if (Garage* garage = Garage::instance.get()) garage->backClickCount = int(GarageBackStep::Room);
    NumberOfPlayersSlotsAssignInPublic();
    gm.inGlobalRoom = true;
    gm.inPrivateRoom = false;
    AssignTilesForMainButton_Public();
    if (emojiMultiplayer_Script) EmojiMultiplayer::EmojiSoundAssignInSound();
    RoomOnGarage();
    PrivateLobbyBackgroundAssetsHide();
    Show(previousWeekWinner_GO.get(), false);
    Show(thisWeekTopper_GO.get(), false);
    // Comes last, when the panel, slots and flags are ready for the server's answers.
    if (NetworkClient::instance) NetworkClient::instance->AttemptToJoinGame();
}

// Once the room panel is in, Back works again.
engine::Routine Multiplayer_UI::DelayToChangeBackButtonControl() {
    co_await engine::WaitForSeconds{0.3f};
    GameManager::instance->backButtonShouldNotWork = false;
}

void Multiplayer_UI::NumberOfPlayersSlotsAssignInPublic() {
    const int room = GameManager::instance->maximumPlayersAllowedInMultiplayer;
    for (int i = 0; i < kGlobalSlots; ++i) {
        engine::SceneObject* slot = numberOfPlayers_Slot_Public_GO[size_t(i)].get();
        // A room for 5 puts the slots at -660, -330, 0, 330 and 660; a room for 2 at -165 and 165.
        // Slots from the room size on are hidden.
        Show(slot, i < room);
        // The shown slots stand centred in their row.
        if (slot && i < room)
            if (engine::RectTransform* r = engine::GetRectTransform(*slot))
                r->SetAnchoredPosition({(float(i) - float(room - 1) / 2) * kSlotPitch, r->anchoredPosition().y});
    }
}

engine::Routine Multiplayer_UI::FeedTheNamesInGlobal() {
    co_await engine::WaitForSeconds{0.05f};
    const GameManager& gm = *GameManager::instance;
    const NetworkClient* client = NetworkClient::instance.get();
    if (!client) co_return;
    // One branch is a temporary, so the expression yields a copy of the list, and the const
    // reference keeps that copy alive for the loop. Without a header the list is empty and no
    // picture is set.
    const auto& sprites = headerUIScript ? headerUIScript->profilePicturesSprites : std::vector<std::shared_ptr<engine::Sprite>>{};
    for (size_t i = 0; i < size_t(kGlobalSlots); ++i) {
        // A slot counts as taken when its code is 1; a list shorter than the slots leaves the rest
        // empty.
        const bool present = i < client->networkStatusCodeArray.size() && client->networkStatusCodeArray[i] == 1;
        if (present) {
            const int avatar = i < gm.avatarLogoArray.size() ? gm.avatarLogoArray[i] : 0;
            if (avatar_Sprites_Global[i] && avatar >= 0 && size_t(avatar) < sprites.size())
                avatar_Sprites_Global[i]->sprite = sprites[size_t(avatar)];
            for (engine::Image* stroke : {slots_BottomStroke[i].get(), slots_ShadowBGGlow[i].get()})
                if (stroke) engine::Tweens::ColorTo(*stroke, kPresentSlot, 1);
            const int won = gm.noOfRacesWonInMultiplayer[i], played = gm.noOfRacesPlayedInMultiplayer[i];
            // 3 wins in 8 races give 37.5, shown next to 3/8; with no race played the test avoids
            // a division by zero.
            const double percent = won == 0 || played == 0 ? 0.0 : double(won) / double(played) * 100.0;
            SetPlain(winPercentage[i].get(), engine::Localization::Get().Fixed(percent, 1) + "%");
            SetPlain(noOfRaces[i].get(), std::to_string(won) + "/" + std::to_string(played));
            SetPlain(nameOfThePlayers[i].get(), i < client->userNamesArray.size() ? client->userNamesArray[i] : "");
        } else {
            for (engine::Image* avatar : {avatar_Sprites_Global[i].get(), playerProfile_Image[i].get()})
                if (avatar) avatar->sprite = defaultSprite;
            for (engine::Image* stroke : {slots_BottomStroke[i].get(), slots_ShadowBGGlow[i].get()})
                if (stroke) engine::Tweens::ColorTo(*stroke, engine::Color::White(), 1);
            SetPlain(winPercentage[i].get(), "-");
            SetPlain(noOfRaces[i].get(), "-");
            SetKey(nameOfThePlayers[i].get(), "mp_slot_searching");
        }
    }
}

void Multiplayer_UI::UpdateRaceDetails() {
    const GameManager& gm = *GameManager::instance;
    if (gm.inGlobalRoom) StartRoutine(FeedTheNamesInGlobal());
    else if (gm.inPrivateRoom) UpdatePrivateRaceDetails();
}

void Multiplayer_UI::UpdateLocation() {
    if (GameManager::instance->inPrivateRoom) ChangeTheLocationPrivate();
    else ChangeTheLocation();
}

void Multiplayer_UI::ChangeTheLocation() {
    const GameManager& gm = *GameManager::instance;
    const int l = gm.multiplayerLocation;
    // The index goes into the sprite and key tables below, so an unknown location leaves the old
    // picture and name.
    if (!gm.inGlobalRoom || l < 0 || l >= kLocations) return;
    if (locationSelection_Image_Global) locationSelection_Image_Global->sprite = location_Sprites_Private[size_t(l)];
    static constexpr const char* kNameKeys[kLocations] = {"mp_location_0", "mp_location_1", "mp_location_2",
                                                          "mp_location_3"};
    SetKey(location_Global_Text.get(), kNameKeys[l]);
}

// ---- pop-ups ----

void Multiplayer_UI::NoCashPopUpForGlobalAndPrivateRace() {
    SlideX(noCashPopup_Recttransform.get(), 0, 0.3f);
    Dim(noCashPopupBlocker_Image.get(), 0.5f, 0.2f);
    GameManager::instance->inPrivateRoom = false;
    SetKey(cashPopup_Text.get(), "mp_no_cash");
}

void Multiplayer_UI::NoCashPopup_OkButton() {
    SlideX(noCashPopup_Recttransform.get(), 3000, 0.3f);
    Dim(noCashPopupBlocker_Image.get(), 0, 0.2f);
}

void Multiplayer_UI::GlobalBetPopupCloseButtonAction() {
    SlideX(global_Bet_popup_Transform.get(), 2000, 0.3f);
    Dim(multiplayer_BG_Blocker_Image.get(), 0, 0.3f);
    Show(previousWeekWinner_GO.get(), true);
    Show(thisWeekTopper_GO.get(), true);
}

void Multiplayer_UI::JoinHostCloseButton() {
    // Also called when the client reports a disconnect in the lobby, so it must work with the
    // pop-up already closed.
    SlideX(hostJoin_Popup_rectTransform.get(), 3000, 0.3f);
    Dim(multiplayer_BG_Blocker_Image.get(), 0, 0.3f);
    GameManager::instance->backButtonShouldNotWork = false;
    HostPlayersDefaultValue();
}

// ---- global rules ----

std::string Multiplayer_UI::GlobalRulesText() const {
    // The room size stands between the first two text parts. The 49 spaces and the align tag come
    // before the third, and centerAllign supplies the rest of the tag.
    return engine::Localization::Get().Get("mp_global_rules_1") +
           std::to_string(GameManager::instance->maximumPlayersAllowedInMultiplayer) +
           engine::Localization::Get().Get("mp_global_rules_2") + std::string(49, ' ') + "<align=" + centerAllign +
           engine::Localization::Get().Get("mp_global_rules_3");
}

void Multiplayer_UI::GlobalRoomRulesButtonActionInitial() {
    if (globalRoomRules_GO) globalRoomRules_GO->transform().SetAsLastSibling();  // over every lobby panel
    Show(globalRoomRules_GO.get(), true);
    if (globalRules_Text) globalRules_Text->text = GlobalRulesText();
    // Stored for this run and in the preferences, so GlobalRaceButtonAction gets past the rules
    // next time.
    GameManager::instance->globalroomRaceRulesShowned = 1;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetMultiplayerGlobalRules(1);
}

void Multiplayer_UI::GlobalRoomRulesButtonAction() {
    GlobalRoomRulesButtonActionInitial();
    Show(previousButton_GO.get(), false);
    // Tells the OK button that the rules were opened to be read, so closing them does not enter a
    // room.
    globalRulesButtonPressed = true;
}

void Multiplayer_UI::GlobalRoomRulesOkButtonAction() {
    Show(globalRoomRules_GO.get(), false);
    Show(previousButton_GO.get(), true);
    // Without that mark the rules interrupted a press on the race button, so the press is carried
    // on here.
    if (!globalRulesButtonPressed) GlobalRaceButtonAction();
    globalRulesButtonPressed = false;
}

// ---- avatars ----

void Multiplayer_UI::AvatarLogoButtonClicked(engine::Button& button) {
    const int avatar = IndexInName(button, kAvatarPrefix);
    const size_t avatars = headerUIScript ? headerUIScript->profilePicturesSprites.size() : 0;
    // Without a header the count is 0 and every index is refused, so headerUIScript is set when
    // the last line uses it.
    if (avatar < 0 || size_t(avatar) >= avatars) return;
    selectedLogoButton = avatar;
    GameManager::instance->avatarLogo_Index = avatar;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetLogoIndex(avatar);
    headerUIScript->StartRoutine(headerUIScript->InitialLogoSprite());
}

// ---- floor tiles ----

void Multiplayer_UI::DrawFloor(engine::Vector2 scale) {
    const int tile = GameManager::instance->lastSelectedTiles;
    if (!lobby_Ground_Material || tile < 0 || size_t(tile) >= groundTexture.size()) return;
    engine::Renderer* renderer = lobby_Ground_Material->GetComponent<engine::Renderer>();
    if (!renderer || !renderer->material()) return;
    engine::Material& m = *renderer->material();
    m.SetMainTexture(groundTexture[size_t(tile)]);
    // A zero x asks for the tile's own scale: 25 x 40 for tile 1, 12 x 12 for the others.
    if (scale.x == 0) scale = tile == kWideTile ? engine::Vector2{25, 40} : engine::Vector2{12, 12};
    m.SetTextureScale(kBaseMap, scale);
}

void Multiplayer_UI::OpenPicker(engine::RectTransform* panel, engine::Image* dimmer,
                                std::vector<engine::Ref<engine::Image>>& highlights) {
    const int tile = GameManager::instance->lastSelectedTiles;
    // The highlight is faded in on opening, so the current tile is marked even if it was chosen in
    // the other picker.
    if (tile >= 0 && size_t(tile) < highlights.size() && highlights[size_t(tile)])
        engine::Tweens::Fade(*highlights[size_t(tile)], 1, 0.3f);
    SlideX(panel, 0, 0.3f);
    Dim(dimmer, 0.5f, 0.3f);
}

void Multiplayer_UI::TilesButtonAction_Public() {
    OpenPicker(tilesSelectionPanel_Public_Popup.get(), tileSelection_Blocker_Public_Image.get(),
               tilesSelectedHighlight_PublicRace_Image);
}

void Multiplayer_UI::TilesButtonAction_Private() {
    OpenPicker(tilesSelectionPanel_Private_Popup.get(), tileSelection_Blocker_Private_Image.get(),
               tilesSelectedHighlight_Image);
}

void Multiplayer_UI::TilesCloseButtonAction_Public() {
    SlideX(tilesSelectionPanel_Public_Popup.get(), 3000, 0.3f);
    Dim(tileSelection_Blocker_Public_Image.get(), 0, 0.3f);
}

void Multiplayer_UI::TilesCloseButtonAction_Private() {
    SlideX(tilesSelectionPanel_Private_Popup.get(), 3000, 0.3f);
    Dim(tileSelection_Blocker_Private_Image.get(), 0, 0.3f);
}

// Returns whether the tile is one of the pickers'.
bool Multiplayer_UI::ChooseTile(engine::Button& button, std::vector<engine::Ref<engine::Image>>& highlights,
                                engine::Image* pickerPicture, engine::Vector2 scale) {
    GameManager& gm = *GameManager::instance;
    const int tile = IndexInName(button, kTilePrefix);
    if (tile < 0 || size_t(tile) >= groundTexture.size()) return false;
    // Kept before the overwrite, to fade out the former highlight.
    const int old = gm.lastSelectedTiles;
    gm.lastSelectedTiles = tile;
    // Reads lastSelectedTiles, so it has to follow the assignment.
    DrawFloor(scale);
    if (size_t(tile) < highlights.size() && highlights[size_t(tile)]) engine::Tweens::Fade(*highlights[size_t(tile)], 1, 0.3f);
    // Pressing the same tile again must not fade out the highlight just faded in.
    if (old != tile && old >= 0 && size_t(old) < highlights.size() && highlights[size_t(old)])
        engine::Tweens::Fade(*highlights[size_t(old)], 0, 0.3f);
    if (pickerPicture && size_t(tile) < tilesSprites.size()) pickerPicture->sprite = tilesSprites[size_t(tile)];
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetTilesColorForMultiplayer(tile);
    return true;
}

void Multiplayer_UI::TilesButtonClickedPublicRace(engine::Button& button) {
    // The global room's choice stays on this device, drawn wider until the floor is drawn again.
    ChooseTile(button, tilesSelectedHighlight_PublicRace_Image, mainSelectedButton_Public_Image.get(), {20, 20});
}

void Multiplayer_UI::TilesButtonClickedPrivateRace(engine::Button& button) {
    // The zero scale lets DrawFloor pick. A refused button name returns false and sends nothing to
    // the room.
    if (ChooseTile(button, tilesSelectedHighlight_Image, mainSelectedButton_Image.get(), {0, 0}) && NetworkClient::instance)
        NetworkClient::instance->UpdateTilesTexture(GameManager::instance->lastSelectedTiles);
}

void Multiplayer_UI::AssignTiles(engine::Image* pickerPicture) {
    const int tile = GameManager::instance->lastSelectedTiles;
    if (pickerPicture && tile >= 0 && size_t(tile) < tilesSprites.size()) pickerPicture->sprite = tilesSprites[size_t(tile)];
    DrawFloor();
}

void Multiplayer_UI::AssignTilesForMainButton_Public() { AssignTiles(mainSelectedButton_Public_Image.get()); }

void Multiplayer_UI::AssignTilesForMainButton_Private() { AssignTiles(mainSelectedButton_Image.get()); }

// Draws what lastSelectedTiles holds, so the new index must be stored before the event is raised.
void Multiplayer_UI::TilesChangeForOpponents() { DrawFloor(); }

}  // namespace game

#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/vector.h"

namespace engine {
class Button;
class Camera;
class Image;
class ParticleSystem;
class RectTransform;
class SceneObject;
class Slider;
class Sprite;
class Text;
class Texture2D;
}  // namespace engine

namespace game {

class EmojiMultiplayer;
class Multiplayer_UI;
// The rooms' taunt sticks with their rings and the microphone button, under `lobby`.
void BuildLobbyTaunts(Multiplayer_UI& ui, engine::Transform& lobby);
class Garage;
class HeaderPanelUI;
class LoadSceneController;
class QVID_UI;

// The multiplayer lobby on "FX_Canvas/Multiplayer" in the garage: the room choice, the global
// room from its button to the race scene, the pieces both rooms share (the connectivity check
// before every room action, the room look, the floor tiles, the no-cash pop-up, the race start
// at the countdown's end), the global rules and the avatar buttons. The private room and the
// weekly leaderboard are the other files of this component.
class Multiplayer_UI : public engine::Component {
public:
    static inline engine::Ref<Multiplayer_UI> instance;
    static constexpr int kGlobalSlots = 5;
    static constexpr int kLocations = 4;  // the multiplayer locations, LocationId 0 to 3
    static constexpr float kMatchStartSeconds = 10;

    // A multiplayer location: its name in the lobby and its race scene.
    struct LobbyLocation {
        const char* name;
        const char* scene;
    };
    static const std::array<LobbyLocation, kLocations> kLobbyLocations;

    // ---- lobby state ----
    float publicMatchStartSeconds = kMatchStartSeconds;
    float privateMatchStartInSeconds = kMatchStartSeconds;
    bool raceCountDownBackButtonControl = false;
    bool waitTimerBackButtonControl = false;
    float globalRaceWaitTimerToPlayersJoin = 0;
    int numberOfPlayersInGlobal = 0;
    bool sceneLoadOnce = false;
    bool particles_01_PlayOnce_Toggle = true, particles_02_PlayOnce_Toggle = true;
    bool carEngineStart_Audio_Toggle = true, carEngineStop_Audio_Toggle = false;
    float playerOnlineTimeDelay = 0;
    int randomRacersOnline = 0;
    bool globalRulesButtonPressed = false;
    std::string centerAllign = "center";
    bool privateRaceButtonClicked = false, privateCodeJoinButtonClicked = false,
         privateCodeJoinButtonActionClicked = false, privateHostButtonClicked = false,
         JoinAsHostButtonActionClicked = false;
    int selectedLogoButton = 0;
    engine::Ref<LoadSceneController> loadSceneController;
    engine::Ref<HeaderPanelUI> headerUIScript;
    engine::Ref<EmojiMultiplayer> emojiMultiplayer_Script;
    engine::Ref<QVID_UI> qvid_script;

    // ---- scene objects: room choice, backdrop, navigation ----
    engine::Ref<engine::Button> globalRace_Button, privateRace_Button;
    engine::Ref<engine::Image> globalRoomRace_Image, privateRoomRace_Image;
    engine::Ref<engine::SceneObject> global_Private_Selection_Group_GO, multiplayer_BG_GO, locationBackgroundImage_GO;
    engine::Ref<engine::Camera> mainCameraToControlForClip;
    engine::Ref<engine::SceneObject> backButton_GO, nextButton_GO, previousButton_GO;
    engine::Ref<engine::Image> multiplayer_BG_Blocker_Image;
    engine::Ref<engine::RectTransform> global_Bet_popup_Transform;
    engine::Ref<engine::Button> global_Bet_popup_CloseButton;
    engine::Ref<engine::Text> overallCashWillGet;
    std::vector<engine::Ref<engine::Button>> avatarLogo_Button;

    // ---- scene objects: the global room ----
    engine::Ref<engine::RectTransform> global_Room_RectTransform;
    std::array<engine::Ref<engine::SceneObject>, kGlobalSlots> numberOfPlayers_Slot_Public_GO;
    std::array<engine::Ref<engine::Image>, kGlobalSlots> avatar_Sprites_Global, playerProfile_Image,
        slots_BottomStroke, slots_ShadowBGGlow;
    std::array<engine::Ref<engine::Text>, kGlobalSlots> winPercentage, noOfRaces, nameOfThePlayers;
    std::shared_ptr<engine::Sprite> defaultSprite;
    engine::Ref<engine::Text> matchStartedInSeconds_Text;
    engine::Ref<engine::Slider> matchStartsPublic_Slider;
    engine::Ref<engine::SceneObject> waitTimer_GO;
    engine::Ref<engine::Slider> waitTimerToplayersJoin_Slider;
    engine::Ref<engine::Text> waitTimerToplayersJoin_Text;
    engine::Ref<engine::Text> racersOnline_Text;
    engine::Ref<engine::Image> locationSelection_Image_Global;
    engine::Ref<engine::Text> location_Global_Text;
    std::array<std::shared_ptr<engine::Sprite>, kLocations> location_Sprites_Private;
    engine::Ref<engine::SceneObject> fireParticle_GO;
    engine::Ref<engine::ParticleSystem> dust_01_Particles, dust_02_Particles, dust_03_Particles;
    engine::Ref<engine::SceneObject> lobby_Ground_Material;

    // ---- scene objects: shared pop-ups, rules, leaderboard buttons ----
    engine::Ref<engine::RectTransform> noCashPopup_Recttransform;
    engine::Ref<engine::Image> noCashPopupBlocker_Image;
    engine::Ref<engine::Button> noCashPopup_Button;
    engine::Ref<engine::Text> cashPopup_Text;
    engine::Ref<engine::RectTransform> hostJoin_Popup_rectTransform;
    engine::Ref<engine::Button> private_JoinHost_Close_Button;
    engine::Ref<engine::SceneObject> globalRoomRules_GO;
    engine::Ref<engine::Text> globalRules_Text;
    engine::Ref<engine::Button> globalRoomRules_Button, globalRoomRulesOk_Button;
    engine::Ref<engine::SceneObject> thisWeekTopper_GO, previousWeekWinner_GO;
    engine::Ref<engine::Button> shareButton;

    // ---- scene objects: floor tiles ----
    engine::Ref<engine::Button> mainSelectionTiles_Public_Button;
    engine::Ref<engine::Image> mainSelectedButton_Public_Image;
    engine::Ref<engine::RectTransform> tilesSelectionPanel_Public_Popup;
    engine::Ref<engine::Image> tileSelection_Blocker_Public_Image;
    engine::Ref<engine::Button> tilePublicSlectionClose_Button;
    std::vector<engine::Ref<engine::Button>> tilesButtonArray_Public;
    std::vector<engine::Ref<engine::Image>> tilesSelectedHighlight_PublicRace_Image;
    engine::Ref<engine::Button> mainSelectionTiles_Private_Button;
    engine::Ref<engine::Image> mainSelectedButton_Image;
    engine::Ref<engine::SceneObject> tilesSelectionButton_GO;
    engine::Ref<engine::RectTransform> tilesSelectionPanel_Private_Popup;
    engine::Ref<engine::Image> tileSelection_Blocker_Private_Image;
    engine::Ref<engine::Button> tileSlectionClose_Button;
    std::vector<engine::Ref<engine::Button>> tilesButtonArray_Private;
    std::vector<engine::Ref<engine::Image>> tilesSelectedHighlight_Image;
    std::vector<std::shared_ptr<engine::Sprite>> tilesSprites;
    std::vector<std::shared_ptr<engine::Texture2D>> groundTexture;

    // ---- taunts and the microphone in a room (multiplayer_ui_taunts.cpp) ----
    engine::Ref<engine::SceneObject> emojiGroup_Public_GO, emojiGroup_Private_GO;
    engine::Ref<engine::Image> joystickBorder_Public_Image;
    // Each room's taunt stick and microphone button, shown while the player is in that room.
    engine::Ref<engine::SceneObject> globalRoomRace_GO, privateRoomRace_GO, mike_GO;
    void EmojiTauntPublicPointerDown();
    void EmojiTauntPublicPointerUp();
    void EmojiTauntPrivatePointerDown();
    void EmojiTauntPrivatePointerUp();
    void ShowTheRoomTauntControls();
    // ---- end taunts ----

    // ---- private room: fields ----
    // ---- end private room: fields ----

    // ---- weekly leaderboard: fields ----
    // ---- end weekly leaderboard: fields ----

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- operations other screens call ----
    engine::Routine DelayToGetMultiplayerScript();
    void GlobalRaceButtonAction();
    void GlobalBetPopupCloseButtonAction();
    void JoinHostCloseButton();

    // ---- global room ----
    void GlobalRoomRulesButtonAction();
    void GlobalRoomRulesButtonActionInitial();
    void GlobalRoomRulesOkButtonAction();
    void GlobalToJoinButtonAction();
    void UpdateLocation();
    void ChangeTheLocation();
    void UpdateRaceDetails();
    void NoCashPopUpForGlobalAndPrivateRace();
    void NoCashPopup_OkButton();
    void ShareButtonAction() {}
    void AvatarLogoButtonClicked(engine::Button& button);

    // ---- floor tiles ----
    void TilesButtonAction_Public();
    void TilesButtonAction_Private();
    void TilesCloseButtonAction_Public();
    void TilesCloseButtonAction_Private();
    void TilesButtonClickedPublicRace(engine::Button& button);
    void TilesButtonClickedPrivateRace(engine::Button& button);
    void AssignTilesForMainButton_Public();
    void AssignTilesForMainButton_Private();
    void TilesChangeForOpponents();

    // ---- shared by both rooms ----
    engine::Routine CheckGoogleForMultiplayerInternetConnectivity();
    void PrivateLobbyBackgroundAssetsHide();
    // The countdown ran out: RaceLoading, the bet paid with `bet`, the location's race scene.
    void StartTheRace(int bet);

    // ---- private room: operations ----
    // ---- end private room: operations ----

    // ---- weekly leaderboard: operations ----
    // ---- end weekly leaderboard: operations ----

private:
    void ButtonListener(bool add);
    void EventSubscriptions(bool add);
    void GlobalDefault();
    void FarClipAdjustInCamera();
    void ConnectToGlobalRoomIfInternetIsPresent();
    void NumberOfPlayersSlotsAssignInPublic();
    engine::Routine FeedTheNamesInGlobal();
    engine::Routine DelayToChangeBackButtonControl();
    void SlotsAssignedForGlobal();
    void LookForCanStartTheRaceInGlobalRace();
    void GlobalCountdown();
    void PlayersOnlineDelay();
    void SetPlayersOnline();
    void ButtonListenerForAvatars();
    void JoinOnceConnected();
    void RoomOnGarage();
    // The floor from the chosen tile; a zero scale is the tile's own.
    void DrawFloor(engine::Vector2 scale = {0, 0});
    void OpenPicker(engine::RectTransform* panel, engine::Image* dimmer,
                    std::vector<engine::Ref<engine::Image>>& highlights);
    bool ChooseTile(engine::Button& button, std::vector<engine::Ref<engine::Image>>& highlights,
                    engine::Image* pickerPicture, engine::Vector2 scale);
    void AssignTiles(engine::Image* pickerPicture);
    void LockTheStart(bool& latch);
    std::string GlobalRulesText() const;

    std::vector<unsigned> eventTokens_;
    bool waitingForTheConnection_ = false;
    bool countdownRan_ = true;  // the first frame stops the effects as after a run
    // What the countdown and wait texts show, so they are set again only when it changes.
    static constexpr int kWaitingShown = -1000;
    int shownSeconds_ = kWaitingShown + 1, shownWaitMissing_ = -1;
};

// "FX_Canvas/Multiplayer" under the garage's effects canvas: the lobby, the global room and
// their pop-ups.
Multiplayer_UI& BuildMultiplayerUI(engine::Transform& fxCanvas, Garage& garage, HeaderPanelUI& header, QVID_UI& account);

}  // namespace game

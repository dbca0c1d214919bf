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

// Kinds of the private room and the leaderboard.
namespace engine {
class InputField;
class Material;
class Texture;
class TextMesh;
}  // namespace engine
namespace game {
class DynamicLocalizationKey;
}  // namespace game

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
    static constexpr int kRoomSlots = 5;
    template <class T>
    using Slots = std::array<engine::Ref<T>, kRoomSlots>;
    float readyButtonDelayTime = 1, readyBtnInteractedTime = 0;
    int locationButtonCount = 0, lastSelectedLocation = 0;
    int numberOfPlayersInPrivate = 0, numberOfPlayersReadyCount = 0;
    int maximumBetAmount = 0, selectedSlot = 0;
    bool privateReadyButtonToggle = false, addedHosterListeners = false, privateRulesButtonPressed = false;
    float privateRoomJoinedTimeCount = 0;
    bool pingpongAnimationActive = false, pingpongAnimationDeactive = true, pingpongActiveOnce = true;
    // The host-or-join pop-up.
    engine::Ref<engine::SceneObject> joinHost_Popup_GO, enterCode_Popup_GO, numberOfRacesPopup_GO;
    engine::Ref<engine::Button> privateRace_Join_Button, global_Host_Button, private_Code_join_Button;
    engine::Ref<engine::InputField> roomCode_InputField;
    engine::Ref<engine::Button> leftButtonIncrement_Button, rightButtonIncrement_Button,
        private_NumberofPlayers_Host_Button;
    engine::Ref<engine::SceneObject> leftIncrementButton_GO, rightIncrementButton_GO;
    engine::Ref<engine::Text> numberOfPlayers_Text;
    // The room.
    engine::Ref<engine::RectTransform> private_Room_RectTransform;
    Slots<engine::SceneObject> numberOfPlayers_Slot_GO, hoster_Go;
    Slots<engine::Image> avatar_Sprites_Private, slots_BottomStroke_Private_Image, slots_ShadowBGglow_Private_Image;
    Slots<engine::Text> winPercentage_Private_Text, noOfRaces_Private_Text, nameOfPlayers_Private_Text;
    Slots<DynamicLocalizationKey> slotButton_Text;
    Slots<engine::Button> slot_Button;
    Slots<engine::RectTransform> slot_Transform;
    engine::Ref<engine::SceneObject> kickCloseButtonGroup_GO, bgBlockerSelectedSlot_GO;
    engine::Ref<engine::Button> kick_Button, close_Button;
    engine::Ref<engine::RectTransform> kickCloseButton_Recttransform, bgBlockerSelectedSlot_Transform;
    engine::Ref<engine::Text> privateRoomCode_Text, betAmountPrivateRoom_Text;
    engine::Ref<engine::Button> betIncrement_Button, betDecrement_Button;
    engine::Ref<engine::SceneObject> betIncrement_Button_GO, betDecrement_Button_GO, hosterGraphics_GO;
    engine::Ref<DynamicLocalizationKey> maximumBetAmountInRoom_Private_Text;
    engine::Ref<engine::Image> locationSelection_Image_Private;
    engine::Ref<DynamicLocalizationKey> selectedLocation_Text;
    engine::Ref<engine::Button> location_NextSwap_Button, location_Previous_ButtonSwap;
    engine::Ref<engine::SceneObject> location_Next_Button_GO, location_Previous_Button_GO;
    engine::Ref<engine::Button> readyButton_Private;
    engine::Ref<engine::Image> readyButton_Image;
    engine::Ref<DynamicLocalizationKey> readyButton_Text;
    engine::Ref<engine::SceneObject> downArrowImage_GO;
    engine::Ref<engine::RectTransform> downArrowImage_Transform;
    engine::Ref<DynamicLocalizationKey> privateMatchStartedInSeconds_Text;
    engine::Ref<engine::Slider> matchStartsPrivate_Slider;
    engine::Ref<engine::RectTransform> betPopup_Transform;
    engine::Ref<DynamicLocalizationKey> betPopup_Text;
    engine::Ref<engine::SceneObject> bgBlocker_Bet_popup_GO;
    engine::Ref<engine::Button> betPopup_Ok_Button, betPopupClose_Button;
    engine::Ref<engine::SceneObject> privateRoomRules_GO;
    engine::Ref<engine::Button> privateRoomRules_Button, privateRoomRulesOk_Button;

    // ---- end private room: fields ----

    // ---- weekly leaderboard: fields ----
    bool topperListCanShowNow = false;
    float intervalTimeToUpdateTime = 0;
    bool getResponseFromServerWhenTimeZero = true;
    bool nextWeekWinnerclicked = false, previousWeekWinnerclicked = false;
    static constexpr int kLeaderboardRows = 11;
    template <class T>
    using Rows = std::array<engine::Ref<T>, kLeaderboardRows>;
    engine::Ref<engine::Button> todayTopper_Button, previousDayWinner_Button;
    engine::Ref<engine::Image> bgBlocker_image;
    // The current week.
    engine::Ref<engine::RectTransform> todayTopper_Transform;
    engine::Ref<engine::Button> todayTopperClose_Button;
    Rows<engine::Text> rankingNames_Text, rankingNumber_Text, noOfRacesWinsCount_Text;
    Rows<engine::Image> slotHiglight_Image, todayTopperAvatar_Image;
    engine::Ref<engine::Text> thisWeekLeftSlotTopperName_Text, thisLeftSlotTopperPoints_Text;
    engine::Ref<engine::Image> thisWeekTopperLeftSlotImageAvatar;
    engine::Ref<engine::SceneObject> todayTopperLastRow_GO;
    engine::Ref<DynamicLocalizationKey> todayTopperTimer_Text;
    // The previous weeks.
    engine::Ref<engine::RectTransform> previousDayWinner_Transform;
    engine::Ref<engine::Button> previousDayWinner_Ok_Button, previousDayWinner_Next_Button, previousDayWinner_Back_Button;
    engine::Ref<engine::SceneObject> previousDayWinner_Next_GO, previousDayWinner_Back_GO;
    engine::Ref<DynamicLocalizationKey> previousDay_Text;
    Rows<engine::Text> previousDayWinner_Ranks_Text, previousDayWinner_Name_Text, noOfRaces_Text;
    Rows<engine::Image> previousDayWinnerSlot_Image;
    engine::Ref<engine::SceneObject> eleventhSlot_GO, previousWeekSlotGroup, middleStroke_GO, theresNopreviousWeek_Text;
    engine::Ref<engine::Image> avatarHolder_Image;
    engine::Ref<engine::Text> topper_NoOfRacesCompleted, winnerProfileName_Text;
    engine::Ref<engine::SceneObject> congrats_GO;
    std::array<engine::Ref<engine::ParticleSystem>, 2> congrats_Particles;
    // The rules.
    engine::Ref<engine::SceneObject> leaderBoardRules_GO;
    engine::Ref<DynamicLocalizationKey> leaderBoardRules_Text;
    engine::Ref<engine::Button> leaderBoardRulesQuestionmark_Button, leaderBoardRulesOK_Button;
    // The 3D board of last week's top three.
    engine::Ref<engine::SceneObject> defaultGraphicsIn3DLeaderboard, thisWeekTopperIn3DLeaderboard;
    std::array<engine::Ref<engine::TextMesh>, 3> topperNamesIn3DLeaderboard;
    std::shared_ptr<engine::Material> PreviousWeekFirstTopperAvatar_Shader, PreviousWeekSecondTopperAvatar_Shader,
        PreviousWeekThirdTopperAvatar_Shader;
    std::vector<std::shared_ptr<engine::Texture>> avatar_Texture;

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
    void PrivateRaceButtonAction();
    void ConnectToPrivateRoomIfInternetIsPresent();
    void PrivateRaceJoinButtonAction();
    void CodeJoinButtonAction();
    void PrivateRaceHostButtonAction();
    void PrivateHostButtonAction();
    void HostPlayersDefaultValue();
    void NumberOfPlayersIncrementalButtonAction();
    void NumberOfPlayersDecrementalButtonAction();
    void Private_NumberOfPlayersHostButtonAction();
    void HostJoinInternetValidation();
    void HostJoinNumberOfPlayersAction();
    void UpdateThePrivateRoomId();
    void Private_CodeJoinButtonAction();
    void PrivateJoinAsSlaveButtonAction();
    void PrivateRoomIdIsWrong();
    void UpdateThePrivateRoomCode();
    void BringInThePrivateJoinActionAfterValidation();
    void LocationSelectionAndBetAmountOnlyForHoster();
    void TilesButtonOnlyForHoster();
    void AddTheHosterListeners();
    void RemoveTheHosterListeners();
    void NextLocationSelectionButtonAction();
    void PreviousSelectionButtonAction();
    void ChangeTheLocationPrivate();
    void BetIncrementButtonAction();
    void BetDecrementButtonAction();
    void UpdateBetAmountAfterChangedByTheHost();
    void DefaultPrivateBetAmount();
    void SlotsAssignedForPrivate();
    void UpdatePrivateRaceDetails();
    void ReadyButtonAction();
    void ResetTheReadyButton();
    void BetPopup_Close_OkButton();
    void PrivateRoomJoinedTime();
    void DownArrowPingPongForPrivateRaceReadyButton();
    void SlotsReadyForGameandCount();
    void Slot_ButtonAction(int slot);
    void KickOutButtonAction();
    void KickCloseButtonAction();
    void OnKickOut();
    void OnHostChanged();
    void UpdateTheHosterMarkers();
    void PrivateRoomRulesButtonAction();
    void PrivateRoomRulesButtonActionInitial();
    void PrivateRoomRulesOkButtonAction();
    void BackInThePrivateRoomAfterRace();
    // After the race: the room panel back as host or member, as the player left it.
    void ReopenPrivateRoom();
    // The private room's buttons and events (added when the scene starts, removed when destroyed),
    // and its start: the room restored after its race, or the defaults.
    void PrivateRoomListeners(bool add);
    void PrivateRoomStart();
    // The private action that waited for the connectivity check.
    void PrivateActionAfterCheck();
    // The private room's per-frame work; outside a private room it resets the ready hint.
    void PrivateRoomUpdate();
    // The private room's and the leaderboard's scene objects under the lobby's root.
    static void BuildPrivateRoom(Multiplayer_UI& ui, engine::Transform& root);
    // A square card button with a glyph, centred at (x, y) of its parent.
    static engine::Button& GlyphButton(const std::string& name, engine::Transform& parent, float x, float y, float size,
                                       const char* glyph);
    static void BuildLeaderboard(Multiplayer_UI& ui, engine::Transform& root);
    // The 3D board of last week's top three, standing in the garage set.
    // Under the lobby's set, so it shows only with the lobby.
    static void BuildLeaderboardBoard(Multiplayer_UI& ui, engine::Transform& lobbySet);

private:
    void SetPrivateAction(bool& action);
    void LocationArrows(bool shown);
    void FadeLobbyDimmer(float alpha);
    void RoomSizeArrows();
    void SlideInPrivateRoom();
    void NumberOfPlayersAssign_PrivateJoin();
    void EmojiSoundAssign();
    void ShowPrivateLocation(int location);
    void ChooseLocation(int location);
    void ResendLocationAtEnd();
    void ShowBet();
    void SetBetIndex(int index);
    void UnreadyIfBetUnaffordable();
    void MaximumBetInRoom();
    void DrawPresentSlot(size_t slot);
    void ReadyLook(bool ready);
    void SetOwnReady(bool ready);
    void OpenBetPopup(const char* key);
    void ResetReadyHint();
    void PrivateControlsUsable(bool usable);
    void PrivateCountdownEffects(bool running);
    void HosterMarkers();
    void ShowPrivateRules();
    // The host-only actions on the five slots, kick and close, while they are added.
    std::array<unsigned, kRoomSlots + 2> hosterListenerTokens_{};
    bool readyPressAccepted_ = false;
    bool privateCountdownRan_ = true;
    std::vector<std::pair<engine::Ref<engine::Button>, unsigned>> privateButtonTokens_;
    std::vector<unsigned> privateEventTokens_;

public:
    // ---- end private room: operations ----

    // ---- weekly leaderboard: operations ----
    void LeaderboardListeners(bool add);
    void LeaderBoardRulesButtonAction();
    void LeaderBoardRulesOkButtonAction();
    void MaximumPlayerForLeaderBoard();
    void TodayTopperButtonAction();
    void TodayTopperCloseButtonAction();
    void LoadCurrentToppersList();
    void ThisWeekTimer();
    void PreviousWeekWinnerAction();
    void OnPreviousWeekWinnersLoaded();
    void HighlightPlayerRankedSlotColor();
    void PreviousWeekWinnerNextButtonAction();
    void PreviousWeekWinnerBackButtonAction();
    void PreviousDayWinnerOkButtonAction();
    void CongratsParticlesActive();
    void CongratsParticleDisable();
    void AssignLobbyLeaderBoardToppers();
    // The week countdown's clock form: "hh : mm : ss", or "- : - : -" once the week is over.
    static std::string WeekClock(float secondsLeft);
    // An avatar picture by AvatarIndex; an index the pictures do not have shows the default.
    std::shared_ptr<engine::Sprite> AvatarPicture(int index) const;

private:
    void SignInForLeaderboard(bool ping);
    void RequestPreviousWeek();
    void PreviousWeekWinnerArrows();
    std::vector<std::pair<engine::Ref<engine::Button>, unsigned>> leaderboardButtonTokens_;
    std::vector<unsigned> leaderboardEventTokens_;

public:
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

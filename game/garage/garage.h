#pragma once
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {
class AudioSource;
class Button;
class Camera;
class Cubemap;
class VerticalLayoutGroup;
class Canvas;
class Event;
class Image;
class InputField;
class Material;
class RectTransform;
class Renderer;
class SceneObject;
class Slider;
class Text;
class TextMesh;
class Transform;
}  // namespace engine

namespace game {

class CarRotationScript;
class CarSettings;
class ChallengeMode;
class DynamicLocalizationKey;
class GameManager;
class GameMode;
class LoadSceneController;
class Location;
class Multiplayer_UI;
class NetworkClient;

// What Next does next (Garage::nextClickCount).
enum GarageStep {
    CarView = 0, RoadModeSelected = 1, LocationPanel = 2, ChallengeSelected = 3, ChallengeMap = 4,
    CareerRaceSelected = 5, MultiplayerSelected = 6
};
// What Back does next (Garage::backClickCount).
enum class GarageBackStep {
    CarView = 0, CustomisationPanel = 1, ModePanel = 2, LocationPanel = 3, ChallengeMap = 4, CareerRaceMap = 5,
    Lobby = 6, Room = 7
};
// The open customisation panel (Garage::userLastSelectedCustomizationType).
enum CustomizationType { None = 0, Light = 1, Stance = 2, Paint = 3, Wheel = 4, Upgrade = 5, NamePlate = 6 };

// The garage scene's controller on "GarageUI": the car carousel and its purchases, upgrades,
// paints and rims, and the Next/Back walk from the car view to a race.
class Garage : public engine::Component {
public:
    static inline engine::Ref<Garage> instance;
    static constexpr const char* kAllTwelve = "0|1|2|3|4|5|6|7|8|9|10|11";

    // ---- step machine ----
    int nextClickCount = 0;
    int backClickCount = 0;
    bool backButtonInteractedFromMultiplayer = false;
    int lastSelectedLocation = 0;
    bool isNamePlateCLicked = false;
    int paintClick = 0, wheelClick = 0, upgradeClick = 0, numberPlateClick = 0, lightButtonclick = 0,
        stanceButtonInteracted = 0;
    int userLastSelectedCustomizationType = CustomizationType::None;

    // ---- the shown car and its looks ----
    int selectedCarIndex = 0, previousSelectedCarIndex = 0;
    int selectedColorIndex = 0, lastSelectedColorIndex = 0;
    int selectedWheelIndex = 0, previousSelectedRim = 0;
    int selectedLightIndex = 0;
    float garageStartTime = -1;
    float delayCarPanelAnimationTime = 0;
    bool canLoadCarPanel = false;
    bool canSpawnCar = true;
    bool spawnStatus = false;
    float carLastSpawnedTime = 0;
    bool canStopPlayingGamePlayBG = false;
    std::string unlockedColorId = kAllTwelve, unlockedRimId = kAllTwelve;

    // ---- upgrades ----
    int speedUpgradeLevel = 1, handlingUpgradeLevel = 1, brakeUpgradeLevel = 1;
    int carFullyUnlocked = 0;

    // ---- scene objects: Next, Back, arrows, dimmers, pop-ups ----
    engine::Ref<engine::Button> nextButton, backButton, leftArrow_Button, rightArrow_Button;
    engine::Ref<engine::SceneObject> nextButton_GO, leftArrow_Button_GO, rightArrow_Button_GO;
    engine::Ref<engine::Image> leftArrow_Image, rightArrow_Image;
    engine::Ref<engine::Text> next_Text, backButton_Text;
    std::array<engine::Ref<engine::Image>, 3> nextIcon_Image;
    engine::Ref<engine::RectTransform> nextIcon_Transform;
    engine::Ref<engine::Image> garageBG_Image, headerBG_Image;
    engine::Ref<engine::RectTransform> carLockPopup_Transform;
    engine::Ref<DynamicLocalizationKey> carLockPopup_TextKey;
    engine::Ref<engine::Button> lockPopUpOk_Button, lockPopUpCancel_Button;
    engine::Ref<engine::SceneObject> commonForAllCarsBuyButton_GO;
    engine::Ref<engine::RectTransform> challengeModeLockPopup;
    engine::Ref<engine::Image> BG_ChallengeModePopup_Image;
    engine::Ref<engine::Canvas> challengeModeMap_GO;  // the challenge map's own canvas
    engine::Ref<engine::RectTransform> noCashPopup_Recttransform;
    engine::Ref<engine::Image> noCashPopupBlocker_Image;
    engine::Ref<engine::Button> cashPopup_Button;

    // ---- scene objects: information block and full-screen panels ----
    engine::Ref<engine::SceneObject> garageInformationPanel_GO, currentSelectedGameModeText_GO, gameModeSelection_GO,
        locationSelection_GO, maximumDistanceInSingleRace_GO, totalDistance_GO;
    engine::Ref<DynamicLocalizationKey> dynamicKeyGameModeText, dynamicKeyLocationText, totalDistance_TextKey,
        maximumDistanceInSingleRace_TextKey;
    engine::Ref<engine::RectTransform> sceneInformationPanelReference_Transform;
    engine::Ref<engine::RectTransform> locationPanel_Transform;
    engine::Ref<engine::Image> locationBG_Image;

    // ---- scene objects: car view ----
    engine::Ref<engine::Transform> carPositionHolder, cameraHolder;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::SceneObject> currentUserCar;
    engine::Ref<CarSettings> carSettings;
    std::vector<engine::Ref<engine::Button>> carSelectionArray;
    std::vector<engine::Ref<engine::RectTransform>> carButtons;
    std::vector<engine::Ref<engine::Image>> carSelectedImage, carDeselectedImage, carLockImage;
    engine::Ref<engine::RectTransform> carSelectionRect, carHorizontalPanel, carHorizontalPanel_Transform;
    engine::Ref<engine::RectTransform> carBuyPanel, garageUpgradePanel, carSelectionPanel, carInformationPanel,
        carTestDrivePanel;
    engine::Ref<engine::Text> carPrice, carName_Text;
    engine::Ref<engine::Image> carPriceImg;
    engine::Ref<DynamicLocalizationKey> carBuyButton_Txt, dynamicpremiumTextKey;
    engine::Ref<engine::Button> carBuyButton;
    engine::Ref<engine::SceneObject> lockImage, premiumCarImage;
    engine::Ref<engine::Text> userMoney_Text;

    // ---- scene objects: upgrades (handling and brake mirror speed) ----
    engine::Ref<engine::Button> upgrade_Button;
    engine::Ref<engine::Image> upgradeIcon_Image;
    engine::Ref<engine::RectTransform> upgradeButtonPanel;
    engine::Ref<engine::Slider> carSpeedSlider, carHandlingSlider, carBrakeSlider;
    engine::Ref<engine::RectTransform> speedSliderBGimage, handlingSliderBGimage, brakeSliderBGimage;
    engine::Ref<engine::RectTransform> speedMaxLimit, handlingMaxLimit, brakeMaxLimit;
    engine::Ref<engine::Button> upgradeSpeed_Btn, upgradeHandling_Btn, upgradeBrake_Btn;
    engine::Ref<engine::Image> speedUpgrade_Image, handlingUpgrade_Image, brakeUpgrade_Image;
    engine::Ref<engine::SceneObject> speedTick, handlingTick, brakeTick, speedCashIcon, handlingCashIcon, brakeCashIcon;
    engine::Ref<engine::Text> speedUpgradeCoin_Txt, handlingUpgradeCoin_Txt, brakeUpgradeCoin_Txt;
    engine::Ref<DynamicLocalizationKey> speedUpgradeCoin_TxtKey, handlingUpgradeCoin_TxtKey, brakeUpgradeCoin_TxtKey;
    engine::Ref<engine::Text> crSpeedLvl_Txt, crHandlingLvl_Txt, crBrakeLvl_Txt;
    // An upgrade's flares: the large one over the stat, the small one that flies from the buy
    // button to the stat's icon, and the two reflections that sweep the button afterwards.
    engine::Ref<engine::Image> upgradeSpeedFlare, upgradeHandlingFlare, upgradeBrakeFlare;
    engine::Ref<engine::Image> speedIcon_Flare_Image, handling_Flare_Image, brake_Flare_Image;
    engine::Ref<engine::RectTransform> speedIcon_Flare_Transform, handling_Flare_Transform, brake_Flare_Transform;
    engine::Ref<engine::RectTransform> speedIcon_Flare_Transform_Origin, handling_Flare_Transform_Origin,
        brake_Flare_Transform_Origin;
    engine::Ref<engine::RectTransform> speedIcon_Position, handlingIcon_Position, brakeIcon_Position;
    engine::Ref<engine::RectTransform> speedIconReflectionImage_Transform, speedTextReflectionImage_Transform,
        handlingIconReflectionImage_Transform, handlingTextReflectionImage_Transform, brakeIconReflectionImage_Transform,
        brakeTextReflectionImage_Transform;
    using Pips = std::array<engine::Ref<engine::SceneObject>, 5>;
    Pips speedUpgradeLevel_Selected, speedUpgradeLevel_Deselected, handlingUpgradeLevel_Selected,
        handlingUpgradeLevel_Deselected, brakeUpgradeLevel_Selected, brakeUpgradeLevel_Deselected;

    // ---- scene objects: paints and rims ----
    engine::Ref<engine::Button> paint_Button, wheel_Button;
    engine::Ref<engine::Image> paintIcon_Image, wheelIcon_Image;
    std::vector<engine::Ref<engine::Button>> carColorButtonArray, carWheelButtonArray;
    std::vector<engine::Ref<engine::RectTransform>> paintsButton, wheelsButton;
    std::vector<engine::Ref<engine::Image>> carPaintLockImage, carWheelLockImage;
    engine::Ref<engine::RectTransform> paintSelectionRect, paintHorizontalPanel, wheelSelectionRect,
        wheelHorizontalPanel, paintButtonPanel, wheelButtonPanel, paintBuyPanel, wheelBuyPanel;
    engine::Ref<engine::Text> colorPrice, wheelPrice;
    engine::Ref<engine::Image> colorPriceImg, wheelPriceImg;
    engine::Ref<DynamicLocalizationKey> paintBuyButton_Txt, wheelBuyButton_Txt;
    engine::Ref<engine::Button> paintBuyButton, wheelBuyButton;

    // ---- lights ----
    std::vector<engine::Ref<engine::Button>> light_Button;
    std::vector<engine::Ref<engine::Image>> lightGlow_Image, lightLock_Image;
    engine::Ref<engine::Button> lightLeftCustomize_Button, lightoff_Button;
    engine::Ref<engine::RectTransform> lightScrollRect, lightHorizontalPanel, lightSelection_Transform,
        lightWobbleInteract_Transform;
    engine::Ref<engine::Image> lightWobbleInteract_Image, lightIconUpgradePanel_Image;
    engine::Ref<engine::Text> lightTextUpgradePanel_Text;
    int lastSelectedLightIndex = 0, lightOffButtonInteract = 0;
    engine::Ref<engine::SceneObject> lightOff_GO;

    // ---- stance ----
    engine::Ref<engine::Button> stance_Button;
    engine::Ref<engine::Slider> stance_Slider;
    engine::Ref<engine::Text> stanceSlider_Text, stanceButton_Text;
    engine::Ref<engine::RectTransform> stanceSliderPercentage_Text, stanceSlider_Parent_RectTransform,
        stanceWobble_Transform;
    engine::Ref<engine::Image> stanceWobble_Image, stanceButton_Image;
    engine::Ref<engine::SceneObject> stanceButton_GO, rimButton_GO, upgradeButton_GO;
    // The left customisation list: its scroll view, its content stacked by the layout group,
    // and the content's height with and without the special cars' three hidden buttons.
    engine::Ref<engine::RectTransform> leftUpgradePanel_ScrollRect, leftUpgradePanel_verticalPanel, scrollImage_Transform;
    engine::Ref<engine::VerticalLayoutGroup> garageUpgrade_LayoutGroup;
    float forothercars = 976, forNewCars = 757;

    // ---- name plate ----
    engine::Ref<engine::Button> editCarNamePlate;
    engine::Ref<engine::InputField> userNameInputField;
    engine::Ref<engine::SceneObject> enterNamePanel;
    engine::Ref<engine::RectTransform> downArrow, numberBoardClickable_Transform;
    engine::Ref<engine::Image> numberBoardClickable_Image, nameBoardIcon_Image;
    engine::Ref<engine::Text> nameboardIcon_Text;
    std::string boardName;

    // ---- garage background ----
    engine::Ref<engine::Button> garageBG_toggle_Button;
    engine::Ref<engine::SceneObject> garageBGColor_Toggle_GO, garageSet, garageGlassShader;
    engine::Ref<engine::RectTransform> garageHandler_Transform;
    engine::Ref<engine::Image> garageToggle_BG_Image, garageHandler_Image;
    engine::Ref<engine::Renderer> garageSetRenderer, garageGlassShaderRenderer;
    int colorId = -1;

    // ---- orbit view ----
    engine::Ref<engine::Transform> cameraMainTransform;
    engine::Ref<CarRotationScript> carRotationScript;

    // ---- multiplayer entry, winnings and rate-us ----
    engine::Ref<engine::SceneObject> garage_InteriorSet_GO, multiplayer_InteriorSet_GO, carBody_GO;
    std::shared_ptr<engine::Cubemap> interior_Garage_Cubemap, interior_multiplayerLobby_Cubemap;
    // The account form's blocks, put back to e-mail entry when the lobby is left.
    engine::Ref<engine::SceneObject> registrationOrLoginBlock_GO, verificationCodeBlock_GO, userHasAccountBlock_GO;
    engine::Ref<DynamicLocalizationKey> verificationMailID_TMPKey;
    engine::Ref<engine::Button> resendCode_Button;
    engine::Ref<engine::RectTransform> sendVerificationCode_Btn_Recttransform;
    engine::Ref<engine::SceneObject> userCashText_Lobby, userCoinsIcon_Lobby, settingsIcon_Lobby;
    engine::Ref<engine::RectTransform> multiplayer_Parent_Transform;
    // the lobby's objects the garage shows, hides and moves when a room opens or closes
    engine::Ref<Multiplayer_UI> multiplayer_Script;
    engine::Ref<engine::SceneObject> locationBackgroundImage_GO, global_Private_Selection_Group_GO, multiplayer_BG_GO;
    engine::Ref<engine::Camera> mainCameraToControlForClip;
    engine::Ref<engine::Image> privateRoomRace_Image, globalRoomRace_Image;
    engine::Ref<engine::RectTransform> globalRoom_Transform, privateRoom_Transform;
    engine::Ref<engine::SceneObject> previousWeekWinner_GO, thisWeekTopper_GO;
    engine::Ref<engine::RectTransform> userUnlaimedCashPopup_Transform;
    engine::Ref<engine::Text> unclaimedCashPopup_Text;
    engine::Ref<engine::RectTransform> rateUs_Transform;
    engine::Ref<engine::Button> rateUs_Button, rateUs_CloseButton;
    engine::Ref<engine::Text> rateUs_Txt;
    engine::Ref<DynamicLocalizationKey> rateUs_TxtKey;

    // ---- found at start ----
    engine::Ref<LoadSceneController> loadSceneController;
    engine::Ref<GameMode> gameMode;
    engine::Ref<Location> location;
    engine::Ref<ChallengeMode> challengeMode;
    engine::Ref<engine::AudioSource> purchased, leftUIselection, carTransitionSound, upgrade, textScrambleSound,
        paintTransition, backButton_Sound, settingsPanelSlide_Audio, wheelSelection_Audio, uiButtonSlide,
        buttonClick, nextButtonAudio;

    // ---- onboarding tips ----
    int okGotItButtonCount = 0, okGotItButtonCount_PRC = 0;
    engine::Vector2 previousPositionOnboarding{0, 0};
    bool GarageHandDragAnimation = true;
    engine::Ref<engine::SceneObject> skipButton_GO, onBoardingHighLight_GO, highLight_GO, fillColor_GO,
        onboarding_PRC_SelectionPanel_GO, womenInstructorThumbnail, onBoardingInstructionOkButton_GO, okGotIt_GO,
        handIcon_GO, onboardingInstructionBuyPanel_GO, onboardingInstructionforChallengeMode_GO;
    engine::Ref<engine::Transform> onBoardingHighLight_Transform;
    engine::Ref<engine::Button> skip_Button, okGotIt_Button, tips_PRC_Button, okGotit_ButtonBuyButton,
        onboardingInstructionForChallengeMode_GotitButton;
    engine::Ref<DynamicLocalizationKey> onBoardingTips_TextKey, OkGotItButton_TextKey;
    engine::Ref<engine::RectTransform> tipBox_Transform, tipBoxGroup_Transform, onBoardingTapHandIcon_Rect,
        handIconfor_CPR_Transform;
    engine::Ref<engine::Transform> onBoardingInstructionReferencePoint_Transform, nextButtonReferencePoint, paint_Image,
        wheel_Image, Upgrade_Image;
    engine::Ref<engine::Image> onBoardingTapHand_Image;

    void OnBoardingInstructionGarage();
    void OnboardingOkGotItButtonAction();
    void OnboardingOkGotIt_PRC_ButtonAction();
    void SkipButtonAction();
    void onBoardingInstructionChallengeModeGotItButtonAction();
    void OnboardingGarageGotItButton();
    void HandAnimation();
    // The dragging-hand hint waits for a player fresh from the first drive who has not skipped.
    static bool DragHintPending(const GameManager& gm);
    void HandTapAnimation();
    // The challenge-mode tip at a Next from the car view, until it is acknowledged.
    void ChallengeModeTip();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- set-up and per-frame work ----
    engine::Routine GarageStartup();
    void FindObjects();
    void ButtonListeners();
    void ForEachLoops();
    void NextButtonAnim();
    void NextButtonPingpongAnimation();
    void NextButtonAnimationkillFunction();
    void NextButtonOnDown();
    void NextButtonOnUp();
    void BackButtonPointDown();
    void BackButtonPointUp();
    void BackButtonUIInteracted();
    void CameraFarClipReduce();
    void EnableGameBGMusic();
    // The car's 3D game-name text, when the car has one.
    engine::TextMesh* GameNameText() const;
    bool gameNameCanDisolveText = false;  // the game-name text shows faintly
    bool startTextsHidden_ = false;
    // The challenge map slides off to the left, then the mode picker's clouds part.
    void SlideChallengeMapAway();
    engine::RectTransform* ChallengeMapPanel() const;
    void CarViewPanelsIn();
    // The back key over a pop-up: the header's, the settings panel's and the garage's own close.
    void CloseOpenPopUps();

    // ---- step machine ----
    void NextButtonAction();
    void BackButton();
    void CarLockedPopUp_OK();
    void CarLockedPopUp_Cancel();
    void ResetCarBuyPopup();
    void GameoverToCareerMap();
    void CareerRaceButtonAction();
    void ChallengeGarageButtonAction();
    void GameModeSelectionPanel();
    void SceneInformationPanelSlideInOut();
    void SceneInformationPanelTweenControl();
    void LocationBGImageTweenHandler();
    void ChallengeModeMapDisable();
    void ChallengeLockPopUp();
    engine::Routine LandingSceneGameModeSelectionButtonInteracted();
    void LastSelectedGameMode();
    void LoadLocationSelectionScreen();
    void LoadSceneOnLocationSelection();
    void LoadSceneOnChallegeModeSelection();
    void LoadCareerRace();
    void AssignLocation();
    void ResetCommonCarBuyButton();
    void LongestDistanceOneWayTwoWay();

    // ---- car carousel and purchase ----
    void Init();
    void CheckCarStatus();
    void CarButtonClicked(engine::Button& tapped);
    void LeftArrowButtonAction();
    void RightArrowButtonAction();
    void CheckCarPanelClickForLeftArrow();
    // The carousel steps to car `to` (-1: no car that way), unless a look panel is open.
    void StepCarTo(int to);
    void CheckCarPanelClickForRightArrow();
    void HandleCarsThumbnail();
    void SetLastCarSelectedIndex();
    void SetCarDetails();
    void CarMoveAnimationOrder();
    void NextCarAnimation();
    void PreviousCarAnimation();
    void SnapToFunction();
    void SnapToCar(engine::RectTransform& thumbnail);
    void LeftRightButtonDisable();
    void ControlCarSpawning();
    void CarBuyBtnAction();
    void UnlockCar();
    void IsAllCarUnlocked();
    void IsGoblinUnlocked();
    engine::Routine ButtonInteractableOffForPurchase();
    // A bought car's rear wheels smoke.
    engine::Routine CarFlareLightBlink();
    void SeeingTheParticularCarsInTheGarageForTheFirstTimeInThatSession(int car);
    // The next car in arrow order, or -1 where the carousel ends.
    static int RightStepFrom(int car);
    static int LeftStepFrom(int car);

    // ---- upgrades ----
    void UpgradeButtonAction();
    void CarSpeedUpgrade();
    void CarHandlingUpgrade();
    void CarBrakeUpgrade();
    void SpeedUpgradeAction();
    void HandlingUpgradeAction();
    void BrakeUpgradeAction();
    void SpeedUpgradeFlareEffect();
    void HandlingUpgradeFlareEffect();
    void BrakeUpgradeFlareEffect();
    void CarUpgradeLevel();
    void CarUpgradeLevelReset();
    void CarPropertiesSlider();
    void CarUnlockedItemsCount();
    void FirstCarUpgradeOfUserCar();
    void MaxOutAnyThreeCars();
    void LookForParticularCarFullUpgrade();
    void LookForCarMaxedEffect();
    // Tints the maxed-car glow shown or hidden with the car's texts, for a fully upgraded car.
    void TintCarMaxedGlow(bool shown);
    // The name text's own material and the glow laid over the name and speed texts.
    std::shared_ptr<engine::Material> carName_Mat, carMaxEffect_Mat;

    // ---- paints and rims ----
    void PaintButtonAction();
    void WheelButtonAction();
    void PaintButtonClicked(engine::Button& tapped);
    void WheelButtonClicked(engine::Button& tapped);
    void CheckPaintPanelClickForLeftArrow();
    void CheckPaintPanelClickForRightArrow();
    void CheckWheelPanelClickForLeftArrow();
    void CheckWheelPanelClickForRightArrow();
    void PaintBuyButtonAction();
    void WheelBuyButtonAction();
    void UnlockColor();
    void UnlockWheel();
    void SetLastColorSelectedIndex();
    void SetLastWheelSelectedIndex();
    void CheckPaintStatusAndAnimatePaintBuyButtonPanel();
    void CheckWheelStatusAndAnimateWheelBuyButtonPanel();
    void CheckPaintStatus();
    void SelectionLeftandRightArrow();
    void CheckLastSelectedWheelAndPaintIndex();
    void PaintRimLastSelectedResetTransform();
    void PaintsUnlockedParticularCar();
    void RimsUnlockedParticularCar();
    // Hides what the special cars may not change: their rims and upgrades.
    void PaintRimStanceBlockFor_NewCars();
    // A scroll hint: the left list moves by its first button's depth and settles a third of it the other way.
    engine::Routine LeftUpgradePanel();
    void SnapToLeftUpgradePanel(engine::RectTransform& target);

    // ---- lights ----
    void LightButtonAction();
    void LightButtonClicked(engine::Button& btn);
    void LightsOff();
    void CheckLightPanelClickForLeftArrow();
    void CheckLightPanelClickForRightArrow();
    void CheckLightStatus();
    void LightGlowFunction();
    void LightGlowOffAction();
    void SetLastLightSelectedIndex();
    void SnapToLight(engine::RectTransform& target);
    void ScaleDownLightThumbnailAnimation();
    void ScaleLightThumbnailAnimation();
    void ScaleDownLightOffThummbnailAnimation();

    // ---- stance ----
    void StanceButtonAction();
    void StanceButtonSliderDrag();
    void StanceButtonClick();
    void StanceButtonSliderReleased();
    void StanceSliderValuePlayerPreferenceSet();

    // ---- name plate ----
    void CarNumberPlateAction();
    void InputFieldNumberPlateOnValueChanged();
    void NumberBoardAchievementCompleted();

    // ---- garage background ----
    void GarageColorSettings();
    void GarageBGcolor();
    void CheckAndChangeGarageBGColor();
    void GarageStartCheckBGcolorToggle();
    // The start-up tint of the set (at once for a tinted garage, a fade for a plain one).
    void GarageStartBGColor(bool withGlass);

    // ---- shared panel operations ----
    void CommonLeftPanelCallBacks();
    void CameraHolderReset();
    void GarageCustomizationPanelDeselect();
    void ChangeLeftPanelWheelColor();
    void ChangeLeftPanelPaintColor();
    void ChangeLeftPanelLightColor();
    void ChangeLeftPanelUpgradeColor();
    void ChangeLeftPanelNameBoardColor();
    void ChangeLeftPanelStanceColor();

    // ---- multiplayer entry and rate-us ----
    void GarageCubemapSettings();
    void MultiplayerCubemapSettings();
    void HeaderPanelControl_Enable();
    void HeaderPanelControl_Disable();
    void CarNameMeshGameObjectDisable();
    void USerCarNameAssignForMultiplayer();
    void PrivateLobbyBackgroundAssetsEnable();
    void ServerMaintenanceandForceUpdateCheck() {}
    void LandingSceneMultiplayerButtonInteracted();
    void HandleMultiplayerReplayAndDisconnected();
    engine::Routine GameOverToGlobalRaceRoom();
    // Back from the lobby: the account form returns to e-mail entry.
    engine::Routine DisableSubmitCodeBlock();
    void GameOverToPrivateRaceRoom();
    void NavigateFromDisconnectToGarage();
    void UserDisconnectedInLobby();
    void UserUnclaimedCash();
    void UserUnclaimedCashCloseAction();
    void RateUsFiveStarPopup();
    void RateUsComponents();
    engine::Routine BringTheRateUsPopUpIn();
    void RateUsFiveStarButtonAction();
    void RateUsCloseButtonAction();
    void OpenLobby();
    // The light row, stance slider and plate entry put away (another panel opens).
    void HideLookRows();
    // Leaving every look panel: the rows away, the stance at rest, the camera back in front.
    void LookPanelsAway();
    void BackFromLobby(GarageBackStep step);

    // ---- not-enough-cash pop-up ----
    void InsufficientCashPopUp(int offerType, int upgradeType);
    void NoCashPopup_OkButton();

    // The garage's achievement grant: only while still locked.
    static void UnlockAchievement(int id);
    // The shared cash step of a purchase: false (nothing changed) when the cash is short.
    bool SpendCash(int price);

    // One stat's tables and screen objects (speed, handling, brake).
    struct StatRow;

private:
    void BuyLevel(const StatRow& row);
    void UpgradeAction(const StatRow& row);
    // The small flare's flight to the stat's icon, then the bar's run to `percentage`, then the flare effect.
    void FlyUpgradeFlare(const StatRow& row, float percentage);
    void UpgradeFlareEffect(const StatRow& row);
    void ShowStatButton(const StatRow& row, int level);
    void ShowStatBar(const StatRow& row, bool animate);
    void ShowPips(const StatRow& row, int level);
    void ShowCarName();
    void ShowSpeedText();
    void SpawnCar(int car, engine::Vector3 start, bool animate);
    void PanelsAway();
    void LeaveCarView();
    void ReArmNext();
    void LockPopUp(bool kindA, const char* key);
    void HighlightThumbnail(int car, bool on);
    void TryPaint(int paint);
    void TryWheel(int rim);
    void OpenOrClosePaintPanel(bool rims);
    void ShowLockIcons(bool rims);
    void CloseCustomisationPanel();
    void BackToCarView();
    void BackToModePanel(int fromStep);
    void SetArrowsInteractable(bool on);
    void FadeDimmer(engine::Image* dimmer, float alpha, float seconds);
    void EnableTheLeftAndRightArrows();
    void LightThumbnail(int light, bool highlight);
    void LightGlow(int light, bool on);
    void StepLight(int to);
    void ApplyLight(int light);
    void TintButton(engine::Image* icon, engine::Text* label, bool selected);
    void Pulse(engine::RectTransform* ring, engine::Image* glow, float toScale);
    void TintGarageSet(engine::Color set, engine::Color glass, float seconds);
    void ShowMessage(const char* key);
    void HideBlocker();
    int AppliedLightOfShownCar();
    int carTextLatch_ = 0;
    // The client's events the garage listens to, with their subscription tokens.
    std::vector<std::pair<engine::Event NetworkClient::*, unsigned>> networkSubscriptions_;
    void SubscribeToTheNetworkClient();
    // Back in a room is refused this long after the last room entry or exit.
    static constexpr float kRoomLeaveGuardSeconds = 1.5f;
};

// "GarageUI" with its garage, the showroom, the garage's sounds and its canvases.
Garage& BuildGarage();

}  // namespace game

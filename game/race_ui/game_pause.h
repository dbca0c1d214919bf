#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/tween/sequence.h"
#include "game/core/user_progress_saving_constant.h"

namespace engine {
class AudioSource;
class Button;
class Canvas;
class EngineSoundSynth;
class Graphic;
class Image;
class RectTransform;
class SceneObject;
class Selectable;
class Transform;
}  // namespace engine

namespace game {

class CameraController;
class GameManager;
class ChallengeModeUIcontroller;
class DynamicLocalizationKey;
class GamePlayUI;
class LoadSceneController;
class Settings;

// The pause layer of a race on "Canvas/GamePauseUI": the start pop-ups of challenge and chase
// races, the 3-2-1-GO countdown every start and resume passes through, the pause menu with its
// camera views, settings, restart and quit, the idle prompt, focus loss and the back key, and
// the interrupted-run record of an endless race.
class GamePause : public engine::Component {
public:
    static inline engine::Ref<GamePause> instance;
    // Off-screen and on-screen places; only the targets are fixed, the rest is this game's look.
    static constexpr float kMenuHiddenY = -1300, kCounterHiddenX = 3000, kPopupGoneX = 3000;
    static constexpr float kCameraPanelHiddenX = 1000, kButtonRowHiddenX = -1000;
    static constexpr float kQuitPopupHiddenX = -1600, kIdlePromptHiddenY = -2000;

    // ---- state ----
    bool counterEnd = false;
    bool applicationSuspendStatus = false;
    bool stoppedPlayingGameTimer = false;
    float oppositeLaneDurationToShow = 0;
    bool animateOnce = true;
    bool destroyOnce = true;
    bool previewSlotMoveToReferencePoint = true;
    int lastSelectedLocation = 0;
    int lastSelectedGameMode = 0;
    int osKeyPressCount = 0;
    bool savedTheIntermidiateUserProgress = false;
    UserProgressSavingConstant playerUnFinishedData;

    // ---- countdown ----
    engine::Ref<engine::SceneObject> counter_GO;
    engine::Ref<engine::RectTransform> counter_Transform;
    // The signs are graphics that fade: big text on this canvas.
    engine::Ref<engine::Graphic> counter_3_Text_Image, counter_2_Text_Image, counter_1_Text_Image,
        counter_GO_Text_Image;
    engine::Ref<engine::RectTransform> counter_3_Text_Transform, counter_2_Text_Transform, counter_1_Text_Transform,
        counter_GO_Text_Transform;
    engine::Ref<engine::Image> counterBG_Image;
    engine::Ref<engine::SceneObject> counterBG_Image_GO;
    engine::Ref<engine::Graphic> letsGo_Image;
    engine::Ref<engine::RectTransform> letsGo_Transform;

    // ---- pause menu ----
    engine::Ref<engine::SceneObject> gamePause_Panel_GO;
    engine::Ref<engine::Image> gamePausePanel_Image;
    engine::Ref<engine::RectTransform> gamePauseBG_Transform, gamePauseBottomPanel_Transform,
        gamePauseCameraBottomPanel_Transform;
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::SceneObject> pauseButton_GO;
    engine::Ref<engine::Selectable> DummyNavigation;
    engine::Ref<engine::Button> continue_Button, settings_Button, restart_Button, camera_Button, back_Button,
        mainmenu_Button, camera01_Button, camera02_Button, camera03_Button, quitPopup_Yes_Button,
        quitPopup_No_Button, cameraButton, automaticContinue_Button;
    engine::Ref<engine::SceneObject> camera1_Selected, camera1_Deselected, camera2_Selected, camera2_Deselected,
        camera3_Selected, camera3_Deselected, mainMenu_Selected, mainMenu_Deselected;
    engine::Ref<engine::Image> quitPopup_Image;
    engine::Ref<DynamicLocalizationKey> quitPopup_TextKey;
    engine::Ref<engine::RectTransform> automaticPauseGuidePanel_Transform;
    engine::Ref<DynamicLocalizationKey> automaticPauseGuideButton_TextKey;
    engine::Ref<DynamicLocalizationKey> currentLocation_TextKey, currentGameMode_TextKey;
    // By LocationId, then by GameModeId up to the career race.
    std::array<engine::Ref<engine::SceneObject>, 5> locationIcons;
    std::array<engine::Ref<engine::SceneObject>, 6> gameModeIcons;

    // ---- HUD panels that slide in at start (the HUD's objects, when it has them) ----
    engine::Ref<engine::RectTransform> leftTopUI_Transform, LeftTop_UI_Incremental_Transform, LeftTop_UI_AnimatedUI,
        TopRight_UI_IncrementalText, TopRight_UI_Challenge_IncrementalText, topRightPanelUI_Transform,
        bottomPanelUI_Transform, middleLeftPanelUI_Transform, careerRaceModeSlots_RectTransform,
        cameraButton_rectTransform_ReferenceForCareerMode;
    engine::Ref<engine::SceneObject> overtakeRight_GO, overtake_Right_Text_GO;

    // ---- start pop-up (challenge and chase) ----
    engine::Ref<engine::RectTransform> buyCarPopup_Transform;
    engine::Ref<engine::SceneObject> challengeModePopup_GO, chaseModePopup_GO;
    // "SwapUnlockedCarSuggestion_Upgrade", "NextCar_Upgrade", "UpgradeCar_Text" and its inner one.
    std::array<engine::Ref<engine::SceneObject>, 4> otherSuggestions;
    // "Rays_Image", "Car_Image", "CarName_Text".
    std::array<engine::Ref<engine::SceneObject>, 3> carSuggestionParts;
    engine::Ref<DynamicLocalizationKey> challenge_TextKey, chaseLevel_TextKey, targetCount_TextKey,
        chaseModeTimer_TextKey;
    engine::Ref<engine::Button> challengeOk_Button, chaseOk_Button;
    engine::Ref<engine::Transform> chaseTarget_Row;

    // ---- opposite-lane arrow, preview map, name plate ----
    engine::Ref<engine::Transform> overTakeMonitor;
    engine::Ref<engine::SceneObject> oppositeLaneArrow_GO;
    engine::Ref<engine::Transform> oppositeLaneArrowMarkAnimate_Transform;
    engine::Ref<engine::RectTransform> careerRacemode_PreviewMap_Recttransform;
    engine::Ref<engine::Transform> topPreviewMapPosition_Transform, downPreviewMapPosition_Transform;
    engine::Ref<engine::SceneObject> multiplayerBorder_GO, racerName_GO, avatarLogo_GO;

    // ---- found when the scene starts ----
    engine::Ref<engine::EngineSoundSynth> realisticEngineSound;
    engine::Ref<CameraController> cameraController;
    engine::Ref<engine::SceneObject> settingsPanel_GO, cloudSignInObject, userCar;
    engine::Ref<engine::RectTransform> settingsPanel;
    engine::Ref<engine::Canvas> settingsCanvas;
    engine::Ref<Settings> settingsUI;
    engine::Ref<LoadSceneController> loadSceneController;
    engine::Ref<GamePlayUI> gameplayUI;
    engine::Ref<ChallengeModeUIcontroller> challengeModeUIcontroller;
    engine::Ref<engine::AudioSource> buttonSelection, settingsPanelSlide_Sound;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;

    // ---- start and countdown (game_pause_countdown.cpp) ----
    void Counter();
    void Resume();
    void ResetCounter();
    void KillCounterTween();
    void ChallengePopupOkButtonAction();
    void BackButtonAction();
    void PreviewMapPosition();

    // ---- pause menu (game_pause_menu.cpp) ----
    void PauseButtonAction();
    void ContinueButtonAction();
    void SettingsButtonAction();
    void CameraButtonAction();
    void CameraBackButton();
    void ThirdPersonCamera();
    void FirstPersonCamera();
    void TopDownViewCamera();
    // FirstPerson -> TopDown -> ThirdPerson -> FirstPerson.
    void CameraToggle();

    // ---- leaving a race (game_pause_leave.cpp) ----
    void RestartButtonAction();
    void MainMenuButtonAction();
    void QuitPopUpNoButtonAction();
    void QuitPopUpYesButtonAction();

    // ---- focus, idle prompt, interrupted run (game_pause_focus.cpp) ----
    void UserNotInteractSooLong();
    void UserNotInteractSooLongContinueButtonAction();
    void SaveTheUserIntermediateProgress();

    // ---- control placement (game_pause_controls.cpp) ----
    // Puts the on-screen controls onto the player's layout.
    void AssignControls();
    using Rect = engine::Ref<engine::RectTransform>;
    using Object = engine::Ref<engine::SceneObject>;
    // The control elements that are placed, the inner ones a custom layout snaps, and the
    // objects that show or hide them.
    Rect accelerator_Recttransform, brake_Recttransform, horn_Recttransform, camera_Recttransform,
        leftButton_Recttransform, rightButton_Recttransform, steering_Recttransform, booster_RectTransform,
        emoji_RectTransform, leftRight_Button_Parent;
    Rect accelerator_Child_Recttransform, brake_Child_Recttransform, horn_Child_Recttransform,
        leftButton_Child_Recttransform, rightButton_Child_Recttransform, stearingButton_Child_Recttransform,
        steeringParent_Recttransform;
    Object horn_GO, camera_GO, booster_GO, emoji_GO;
    engine::Ref<engine::Image> steeringChild_Image;
    // Anchor frames of the hand layouts.
    Rect accelerator_RightHandUser_Reference, brake_RightHandUser_Reference, horn_RightHandUser_Reference,
        accelerator_LeftHandUser_Reference, brake_LeftHandUser_Reference, horn_LeftHandUser_Reference,
        leftandRightControl_LeftHandUser_Reference, steering_RightHandUser_Reference, steering_LeftHandUser_Reference,
        booster_RightHandUserReference, booster_LeftHandUserReference, emoji_RightHandUserReference,
        emoji_LeftHandUserReference, camera_RightHandUser_Reference, camera_LeftHandUser_Reference,
        tilt_Accelerate_Reference, brake_Tilt_LeftHandUser, brake_Tilt_LeftHandUser_Reference,
        brake_LeftTop_Recttransform;
    // The custom layout's common parent, its anchor frames and the booster and emoji parents.
    Rect customisationCanvas_Recttransform, acceleratorTransform_Customisation, brakeTransform_Customisation,
        hornTransform_Customisation, hornTransform_Button_Customisation, cameraTransform_Customisation,
        leftControl_Customisation, rightControl_Customisation, steeringControl_Customisation,
        boosterTransform_Customisation, emojiTransform_Customisation, booster_CustomisationReference,
        emoji_CustomisationReference;
    // Slide-in containers of the custom anchor frames.
    Rect accelerator_Custom, brake_Custom, horn_Custom, horn_Steering_Button_Custom, camera_Reference_Custom,
        leftControl_Custom, rightControl_Custom, steering_Custom;
    // Every frame the race-start slide-in brings to its place.
    std::vector<Rect> slideInFrames;
    Object onboarding_Customisation_GO;
    // Calls of AssignControls in a custom layout: 1 hides the extra buttons, 2 shows them again.
    int32_t secondTimeAssing = 0;

    // The editor's touch targets: the drag images take its taps and drags, the button images
    // the presses of a race.
    engine::Ref<engine::Image> accelerator_Image, brake_Image, horn_Image, leftButton_Image, rightButton_Image;
    engine::Ref<engine::Image> accelerator_Button_Image, brake_Button_Image, horn_Button_Image,
        leftControl_Button_Image, rightControl_Button_Image;
    engine::Ref<engine::Image> steeringControl_Parent_Image;
    // The stick and the wheel read drags of their own, which the editor needs.
    engine::Ref<engine::Component> emojiStick, steeringTouch;
    // Pause-menu entries the editor forbids, and the settings panel's hand buttons (found at start).
    Object restartImageGrey_GO, cameraImageGrey_GO, mainMenuImageGrey_GO;
    engine::Ref<engine::Graphic> restartButton_Text, cameraButton_Text, mainMenuButton_Text, leftHand_Text,
        rightHand_Text;
    engine::Ref<engine::Button> leftHandControl_Button, rightHandControl_Button;
    engine::Ref<engine::Image> leftHandButton_Image, rightHandButton_Image;
    // The settings panel's hand choices, shown again when a race resumes.
    Object leftHandUser_GO, rightHandUser_GO, customiseButton_GO;

    void ControlUIGetInToScreenDifferentControls();
    void CustomisationButtonBlocker();
    void ControlsBlockLeftandRightHandControlReference();
    // Back to the race's touch targets when the opacity panel closes.
    void ControlsCustomisationEnded();
    void ControlsDisableCustomisationInGamePlay();
    void ControlsDisableCustomisationButtonNotFromGameplay();
    void EmojiEnableControl();
    void ControlsCustomisationControlsButtonDisabledImagedEnabled();
    void OpponentSlotsForCustomisation();
    void OnboardingCustomisationReferencesCleaned();
    void OnboardingCustomiseControlGotItButtonAction();
    engine::Routine CheckForControlsChangedInThatSessionForFirstTime();
    // ---- end of control placement ----

private:
    // Start-up steps.
    void LoadExpcetedObjects();
    void ButtonListeners();
    void RemoveButtonListeners();
    void CurrentLocationSelected();
    void CurrentGameModeSelected();
    void StartDecision();
    void PrepareStartPopup();
    void ChallengeModeGameStartUpInformation();
    engine::Routine ChaseModeGameStartUpInformation();
    engine::Routine ControlsUIGetintoScreen();
    engine::Routine AssignControlsDelayInStart();
    engine::Routine ResumeAfterRealSecond();
    void ChallengeModeOppositeLaneArrowInstantiate();
    void MultiplayerUserCarInformationAvatarCheckWhileStart();
    // Every frame.
    void OppositeLaneChallengeMission();
    void PreviewSlotMoveToTopLayer();
    void MultiplayerLetsGOImage();
    engine::Routine CounterBGdisable();
    void BackKey();
    void CameraKey();
    // Shared steps.
    void PlayClick();
    void ReleaseControls();
    void SilenceRace();
    void WriteSingleRaceRecords();
    void MarkCameraView(int cameraType);
    void ShowNamePlate(bool shown);
    void LoadGameOnContinueButton();
    void ClearInterruptedRun();
    void EndTrials();

    engine::Sequence counterSequence_;
    engine::Tween arrowTween_;
    // Control placement.
    void AssignCustomControls(GameManager& gm);
    void AssignHandControls(GameManager& gm, bool rightHand);
};

// "GamePauseUI" on the race canvas with the countdown, the pause menu, the quit confirmation,
// the idle prompt and the start pop-up canvas.
GamePause& BuildGamePause();
// The anchor frames and slide-in containers of the drive controls, and the editor guide.
void BuildControlPlacement(GamePause& pause);

}  // namespace game

#pragma once
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/tween/tween.h"

namespace engine {
class AudioSource;
class Button;
class Image;
class RectTransform;
class SceneObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

class CarController;
class DynamicLocalizationKey;
class GamePause;

// The race HUD on "Canvas/GamePlay_UI": read-outs refreshed by the car every 0.2 s, score
// pop-ups at overtakes and traffic hits, the combo and high-speed side panels, laid out for the
// mode and the camera when the race starts.
class GamePlayUI : public engine::Component {
public:
    static inline engine::Ref<GamePlayUI> instance;

    // One pop-up: its text, the localised key on it and its rectangle.
    struct Popup {
        engine::Ref<engine::Text> text;
        engine::Ref<DynamicLocalizationKey> key;
        engine::Ref<engine::RectTransform> rect;
    };

    // ---- state ----
    float overtakeScoreFadeoutDuration = 1.2f;
    float previousScore = 0;
    float previousUserCarSpeed = 0;
    int previousOvertakes = 0;
    int previousOverTakeCombo = 0;
    float previousHighSpeed = 0;
    int previousGear = 0;
    bool speedIn_KM_forString = true;
    bool speedIn_Miles_forString = true;
    bool isOverTakeCombo = true;
    bool isNotOVerTakeCombo = true;
    bool isHighSpeed = true;
    bool isNotHighSpeed = true;
    float currentOverTake_XGlobalPosition = 0;
    float previousOverTake_XGloablPosition = 0;

    // ---- found by path at start ----
    engine::Ref<engine::Text> speedText, scoreText, distanceText, overtakesText, overtakesComboText;
    engine::Ref<engine::RectTransform> highSpeed_Background, highSpeed_Stroke, highSpeed_Transform;
    engine::Ref<engine::Text> highSpeed_Text;
    engine::Ref<engine::SceneObject> scoreBG_GO, highSpeedBG_GO, overTakeComboBG_GO;
    engine::Ref<engine::SceneObject> overTakeScoreText_Left_GO, overTakeScoreText_Right_GO, overTakeScoreText_Middle_GO;
    Popup overTakeScore_Left, overTakeScore_Middle, overTakeScore_Right;
    engine::Ref<engine::Text> challengeTimerText;
    engine::Ref<engine::RectTransform> challengeTimer_Transform;
    engine::Ref<DynamicLocalizationKey> speed_Textkey;
    engine::Ref<GamePause> gamePause_Script;
    engine::Ref<CarController> CarController_Script;
    engine::Ref<engine::Image> highSpeed_Stroke_Image, overTakeCombo_Stroke_Image;

    // ---- assigned by the scene ----
    engine::Ref<engine::Text> gear_Text;
    std::array<engine::Ref<engine::SceneObject>, 3> gearText_GO;
    engine::Ref<engine::Text> chaseModeTimer;
    engine::Ref<DynamicLocalizationKey> distanceMilesandKilometerkey;
    // Lanes 0 to 3 of the top-down camera.
    std::array<Popup, 4> laneOverTake;
    Popup middleOverTake;
    engine::Ref<engine::RectTransform> overTakeCombo_Stroke, overTakeCombo_Background, overTakeCombo_Transform;
    // The combo bar: the car writes the seconds left of the combo window into it.
    engine::Ref<engine::Slider> overTakeCombo_Slider;
    engine::Ref<engine::RectTransform> timeTrialTimer_Transform, timeTrialText_Transform;
    engine::Ref<engine::SceneObject> pauseButton_GO, overTake_GO, overTake_Text_GO;
    engine::Ref<engine::SceneObject> highSpeed_GO, closeOverTakesBG_GO, challengeModeDistanceBG_GO;
    engine::Ref<engine::SceneObject> chaseMode_Canvas, challengeMode_Canvas;
    // The first-run onboarding layer, the first race's two panels and the place the accelerate,
    // brake and tilt steps point at.
    engine::Ref<engine::SceneObject> onboardingInstruction_GO, onboardingInstructionBottomPanel_GO,
        onboardingInstructionGameOver_GO, onboardingReference_AccelerateBrakeTilt_GO;
    // The chase strip's row and the catch sound.
    engine::Ref<engine::RectTransform> targetList_Transform;
    engine::Ref<engine::AudioSource> chaseSuccessfullAudio_UI;
    // The revive offer, made after a crash while a rewarded video is ready. Its seconds left run
    // down across the openings of one race.
    engine::Ref<engine::RectTransform> gamePlayRewardedPopUp;
    engine::Ref<engine::Slider> rvvideoSlider;
    engine::Ref<engine::Button> watchGamePlayReward_Btn, rvVideo_Close_Button;
    float rvVideoMaximumTime = 6;
    bool showedRvInGameplay = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UpdateGameUI();
    // position: 0 left, 1 middle, 2 right; any other shows nothing.
    void DisplayScore(int position, float value);
    void DisplayScoreTopDownCamera(float value);
    void TopDownViewUserOverTakeMiddle();
    void MultiplayerWhileHitOnTrafficTimerTextEffect();
    void ShowGamePlayRewardedPopUp();
    void LooseTheRewardedChanceInGamePlay();
    void WatchGamePlayRewardedVideo();
    void CloseGamePlayRewardedPopUp();
    void RVsliderRewardedVideoInUpdate();
    // count: caught chase targets, 1 to 4.
    void ChaseCompletedUIAnim(int count);
    // s: race position whose career preview-map pin moves.
    void PreviewMapAllign(int s);
    // The first-run hand pointer: shown while the game-play tip is on, else hidden.
    void HandAnimation();
    void MetalXBoosterDown();
    void MetalXBoosterUp();
    void TeslaBooster();
    void EmojiEnableControl();
    void WhileEnterIntoGameButtonAlphaAssign();

    // ---- progress map of a career or room race (game_play_ui_progress.cpp) ----
    engine::Ref<engine::RectTransform> previewMapParent;
    float previewMapHeight = 0;
    std::array<engine::Ref<engine::RectTransform>, 6> careerRacePreviewMapModePins_Recttransform;
    std::array<engine::Ref<engine::SceneObject>, 6> careerRaceModePin_GO;
    std::array<engine::Ref<engine::Image>, 6> careerRaceModePin_Image;
    float targetPosition = 0;
    // 0.1 s after set-up: one pin per career racer, the player's last and green.
    engine::Routine PreviewMapSlotAssign();
    // 0.1 s after set-up: the room's present racers, the own pin green.
    engine::Routine PreviewMapSlotAssignForMultiplayer();
    // slot: a room racer; distanceZ: metres travelled.
    void PreviewMapAllignInMultiplayer(int playerIndex, float distanceZ);
    // Puts the chase strip where the camera needs it.
    void ChaseModeUICameraView();
    engine::Ref<engine::RectTransform> chaseTargetCars_UI_Transform, chaseModeTopPanel_UI, chaseModeBottomPanel_UI;
    float chasePanelWidth = 0, chasePanelHeight = 0;
    engine::Routine ChaseModeUIgetInStartUpDelay();
    // The camera button under the pause layer's career place, at its origin.
    void PlaceCameraButtonForCareer();
    // ---- end of the progress map ----

    // ---- in-race tips, booster meter, best room time (game_play_ui_tips.cpp) ----
    enum Tip { SpeedTip, ComboTip, HornTip, kTips };
    // Where each tip is placed: the speed readout, the combo panel's mask, the horn.
    std::array<engine::Ref<engine::Transform>, kTips> tipReference;
    std::array<engine::Ref<engine::SceneObject>, kTips> tipShown_GO;
    std::array<bool, kTips> tipShown = {};
    engine::Ref<engine::SceneObject> turnOffMask, leftTopAnimatedUI_Top;
    std::array<engine::Ref<engine::Image>, 3> boosterUI_Images;
    engine::Ref<engine::Image> boosterBG_Image, teslaBooster_Glow_Image;
    engine::Ref<engine::SceneObject> teslaBooster_GO;
    float fillBoosterBGImage = 0;
    bool teslaGlowEffectOn_UpdateOnce = true, teslaGlowEffectOff_UpdateOnce = true,
         teslaInitialGlowEffectON_UpdateOnce = true;
    // The lit bolts' colour, taken at set-up from the booster's rest alpha.
    engine::Color boltColorCode;
    engine::Ref<engine::SceneObject> multiplayerBestTimeCompleted_GO;
    engine::Ref<engine::Text> multiplayerBestTimeCompleted;
    void Update() override;
    void OnboardingForHighSpeed();
    void OnboardingForOverTakeCombo();
    void OnboardingForHorn();
    // Got it on a tip (or Space / Return): closes it; the last one to close counts down.
    void TipGotIt(Tip tip);
    void TeslaBoosterUI_Update();
    void TeslaBoosterGlow();
    void MultiplayerBestTimeCompleted_Text();
    // Removes the accelerate, brake and tilt place once those steps are done or after the first launch.
    void CleanOnboardingInstruction();
    void MultiplayerRacerCompletedTimeTrack();
    // ---- emoji wheel (game_play_ui_tips.cpp) ----
    engine::Ref<engine::SceneObject> emojiTaunt_GO, emojiGroup_GO, highlight_EmojiSelection;
    engine::Ref<engine::RectTransform> highlightPlaceOnEmojiSelection;
    engine::Ref<engine::Image> joystickBorder_Image;
    engine::Ref<engine::Component> joystick_Script;
    // Removes the emoji control outside free ride, career and rooms.
    void DestroyEmoji();
    void EmojiTauntPointerDown();
    void EmojiTauntPointerUp();
    void EmojiSelection();
    void EmojiCustomisation();
    // ---- end of the tips ----

    // ---- first race's control-layout panel (game_play_ui_control_layout.cpp) ----
    engine::Ref<engine::SceneObject> controlLayoutPanel_GO;
    engine::Ref<engine::RectTransform> controlLayoutPanel_Rect;
    engine::Ref<engine::Image> controlLayoutPanel_BgFade;
    engine::Ref<engine::Button> controlLayout_CloseBtn;
    std::array<engine::Ref<engine::SceneObject>, 2> controlLayoutImage;  // 0 phone, 1 computer
    // The panel is due in this race: first launch, manual acceleration, not multiplayer.
    static bool ShowsControlLayoutPanel();
    engine::Routine OnBoardingControlLayout();
    void ControlLayoutCloseAction();
    // ---- end of the control-layout panel ----

    // ---- drive button sets (game_play_ui_button_sets.cpp) ----
    engine::Ref<engine::SceneObject> brakeButton, accelerateButton, leftRight_GO, rightCustom_GO, leftCustomControl_GO;
    // Not a frame of the placement: the wheel is shown with its own scheme only.
    engine::Ref<engine::SceneObject> steeringWheel_GO;
    engine::Ref<engine::RectTransform> hornButton_Transform, middleLeftUI_Transform, topRightHornReference_Transform,
        referencePointFor_BA_Button_Right;
    // Shows the buttons of the control scheme and puts the pedals and the horn on its frames.
    void CheckButtonControls();
    void TiltButtonAction();
    void ButtonAction();
    void StearingAction();
    // ---- end of the button sets ----

    // ---- control opacity editor (game_play_ui_opacity.cpp) ----
    engine::Ref<engine::RectTransform> opacityGroup_Recttransform;
    engine::Ref<engine::Slider> buttonOpacity_Slider;
    engine::Ref<engine::Text> opacitySlider_Value;
    engine::Ref<DynamicLocalizationKey> selectedButtonName_Text;
    engine::Ref<engine::Button> opactiyExit_Button;
    // The layout editor's save button: the drawing order is saved by it alone.
    engine::Ref<engine::Button> editorSave_Button;
    engine::Ref<engine::Image> accelerator_Image, brake_Image, horn_Image, leftButton_Image, rightButton_Image,
        steeringImage_OpacityControl, emoji_Image;
    // As many as the scene draws the control with: one each here.
    std::array<engine::Ref<engine::Image>, 3> camera_Image;
    // Image 0 would be the booster's glow, clear while racing; here only image 1 is drawn.
    std::array<engine::Ref<engine::Image>, 4> booster_Image;
    // The click components of the drive controls (a hold trigger, the camera's button), off
    // while the editor is open.
    engine::Ref<engine::Component> accelerate_Button, brake_Button, left_Button, right_Button, camera_Button,
        horn_Button;
    void ButtonOnTapForName();
    void ButtonName();
    void AdjustsliderWhenTapOnDifferentButton();
    void SliderWhileDrag();
    void SliderWhenUp();
    void OpacityExitButton();
    void SetDriveClicksEnabled(bool enabled);
    // ---- end of the opacity editor ----

private:
    void ShowTip(Tip tip);
    bool TipsAllowed() const;
    void BoltsLightUp();
    void BoltsDim();
    void GlowPulse(bool in);
    engine::Tween glowTween_;
    void ObjectReference();
    void SetUpScoreTexts();
    void HighSpeedOverTakeSlideOut();
    // From the second race on, once the player can drive without them.
    void RemoveFirstRacePanels();
    void ChaseMode_UI();
    void HideComputerControls();
    void RefreshGear();
    void RefreshDistanceAndSpeed();
    void RefreshUnitLabels();
    void RefreshComboPanel();
    void RefreshHighSpeedPanel();
    void StorePreviousValues();
    // Alpha 0, y 0, alpha 1, then fade and rise on unscaled time.
    void PopupCycle(const Popup& popup, float fadeDuration);
    void RefreshOpacityValueText();
    // Every image of the named control; the booster's glow only when asked, else it goes clear.
    void FadeControl(const std::string& name, float alpha, bool boosterGlowToo);
    // Writes the pop-up's text for the mode; in a challenge it adds the seconds to the timer.
    void PopupText(const Popup& popup, float score);
    const Popup* LanePopup(int lane) const;
};

// The HUD's read-outs, panels and pop-ups on the race canvas, with the component on
// "Canvas/GamePlay_UI" beside the drive controls.
GamePlayUI& BuildGamePlayUI();
// The first race's control-layout panel, closed.
void BuildControlLayoutPanel(GamePlayUI& hud);
// The frames and objects of the drive button sets.
void BuildButtonSets(GamePlayUI& hud);
// The opacity panel of the layout editor, out of sight above the screen.
void BuildOpacityEditor(GamePlayUI& hud);
// The career and room progress map with its pins and places, and the camera button's career place.
engine::SceneObject& BuildProgressMap(GamePlayUI& hud, GamePause& pause);
// The tips' places, the booster's meter and the emoji wheel, on the HUD and the drive controls
// built before; after BuildOpacityEditor, which binds the emoji control.
void BuildSideFeatures(GamePlayUI& hud);

}  // namespace game

/*
 * Fills the race HUD from the values held in the game manager and fits it to the selected mode.
 * Start binds the scene objects by path, shows the drive controls, then hides or destroys what the
 * mode does not use. After that, UpdateGameUI compares most values with copies kept from the
 * previous call, rewrites the texts that changed and stores new copies at the end. The side panels
 * instead use pairs of flags, so each slide starts once per change. Many references stay empty in
 * some modes, and the small helpers skip those.
 */
#include "game/race_ui/game_play_ui.h"

#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/singleton.h"
#include "engine/locale/localization.h"
#include "engine/math/format.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/driving/car_controller.h"
#include "game/race_ui/game_pause.h"

namespace game {

namespace {

// A panel's background waits on the left and its text on the right, so the two close in on x 0
// from opposite sides.
constexpr float kPanelHiddenLeft = -700, kPanelHiddenRight = 700;

GameManager& Gm() { return *GameManager::instance; }

// The same test decides which pop-ups and stroke images are bound in ObjectReference and which
// read-outs UpdateGameUI refreshes. If the two drifted apart, the refresh would work on references
// that were never filled.
bool ScoresShown(int mode) { return mode != GameModeId::FreeRide && mode != GameModeId::CareerRace; }

bool InRoom(const GameManager& gm) { return gm.inGlobalRoom || gm.inPrivateRoom; }

// Gives null both for a missing object and for an object without the component, so a caller cannot
// tell the two apart.
template <class T>
T* Found(const char* path) {
    engine::SceneObject* o = engine::SceneObject::Find(path);
    return o ? o->GetComponent<T>() : nullptr;
}

engine::RectTransform* FoundRect(const char* path) {
    engine::SceneObject* o = engine::SceneObject::Find(path);
    return o ? engine::GetRectTransform(*o) : nullptr;
}

void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

// Takes the reference itself rather than a copy, so it can be emptied along with the object. A
// later Show on it then does nothing instead of reaching a destroyed object.
void Remove(engine::Ref<engine::SceneObject>& o) {
    if (o) engine::SceneObject::Destroy(o.get());
    o.Reset();
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& value) {
    if (t) t->text = value;
}

// Unlike the pause menu's tweens, these follow game time, so a slide in progress halts while the
// race is frozen and goes on afterwards.
void MoveX(const engine::Ref<engine::RectTransform>& rect, float x, float duration) {
    if (rect) engine::Tweens::MoveAnchoredX(*rect, x, duration);
}

// Places the panel at once, without a tween, and keeps its y.
void SetX(const engine::Ref<engine::RectTransform>& rect, float x) {
    if (!rect) return;
    engine::Vector2 at = rect->anchoredPosition();
    rect->SetAnchoredPosition({x, at.y});
}

void SetAlpha(const engine::Ref<engine::Image>& image, float alpha) {
    if (image) image->color.a = alpha;
}

void FadeTo(const engine::Ref<engine::Image>& image, float alpha, float duration) {
    if (image) engine::Tweens::Fade(*image, alpha, duration);
}

}  // namespace

void GamePlayUI::Awake() { engine::ClaimSingleton(instance, this, false); }

void GamePlayUI::OnDestroy() {
    // Only the HUD that holds the claim gives it up, so destroying a second one leaves the active
    // instance in place.
    if (instance == this) instance.Reset();
}

void GamePlayUI::ObjectReference() {
    const GameManager& gm = Gm();
    const int mode = gm.userLastSelectedGameMode;
    speedText = Found<engine::Text>("Canvas/TopRight_UI_IncrementalText/SpeedText");
    scoreText = Found<engine::Text>("Canvas/TopRight_UI_IncrementalText/Score");
    distanceText = Found<engine::Text>("Canvas/TopRight_UI_IncrementalText/DistanceText");
    overtakesText = Found<engine::Text>("Canvas/TopRight_UI_IncrementalText/OverTake_Count");
    overtakesComboText = Found<engine::Text>(
        "Canvas/LeftTop_UI_AnimatedUI/OverTakeCombo_BG/BG_MASK/OverTakeCombo_Text/OverTakeCombo_Text (1)");
    highSpeed_Background = FoundRect("Canvas/LeftTop_UI_AnimatedUI/HighSpeed_BG/BG_Mask/HighSpeed_BG");
    highSpeed_Stroke = FoundRect("Canvas/LeftTop_UI_AnimatedUI/HighSpeed_BG/BG_Mask/HighSpeed_BG/HighSpeed_Stroke");
    highSpeed_Transform = FoundRect("Canvas/LeftTop_UI_AnimatedUI/HighSpeed_BG/BG_Mask/HIGH SPEED Text");
    highSpeed_Text =
        Found<engine::Text>("Canvas/LeftTop_UI_AnimatedUI/HighSpeed_BG/BG_Mask/HIGH SPEED Text/HighSpeed_Count_Text");
    scoreBG_GO = engine::SceneObject::Find("Canvas/LeftTop_UI/Score_BG");
    highSpeedBG_GO = engine::SceneObject::Find("Canvas/LeftTop_UI_AnimatedUI/HighSpeed_BG");
    overTakeComboBG_GO = engine::SceneObject::Find("Canvas/LeftTop_UI_AnimatedUI/OverTakeCombo_BG");
    overTakeScoreText_Left_GO = engine::SceneObject::Find("/Canvas/OverTake_Text_Animation/OverTake_Left");
    overTakeScoreText_Right_GO = engine::SceneObject::Find("/Canvas/OverTake_Text_Animation/OverTake_Right");
    overTakeScoreText_Middle_GO = engine::SceneObject::Find("/Canvas/OverTake_Text_Animation/OverTake_Middle");
    if (ScoresShown(mode)) {
        // A missing object yields a pop-up whose three references are empty, so the slot can still
        // be assigned.
        const auto popupOf = [](const engine::Ref<engine::SceneObject>& o) {
            if (!o) return Popup{};
            return Popup{o->GetComponent<engine::Text>(), o->GetComponent<DynamicLocalizationKey>(),
                         engine::GetRectTransform(*o)};
        };
        overTakeScore_Left = popupOf(overTakeScoreText_Left_GO);
        overTakeScore_Middle = popupOf(overTakeScoreText_Middle_GO);
        overTakeScore_Right = popupOf(overTakeScoreText_Right_GO);
    }
    if (mode == GameModeId::Challenge || mode == GameModeId::Multiplayer) {
        challengeTimerText = Found<engine::Text>("/Canvas/TopRight_UI_Challenge_IncrementalText/Time");
        challengeTimer_Transform = FoundRect("/Canvas/TopRight_UI_Challenge_IncrementalText/Time");
    }
    speed_Textkey = Found<DynamicLocalizationKey>("Canvas/TopRightPanel_UI/Speed_BG/KMH");
    gamePause_Script = Found<GamePause>("/Canvas/GamePauseUI");
    // A button assigned by the scene wins; the pause menu's own is the fallback. The pause script
    // therefore has to be bound before this line.
    if (!pauseButton_GO && gamePause_Script) pauseButton_GO = gamePause_Script->pauseButton_GO;
    // The side buttons' shared frame belongs to the placement.
    if (!leftRight_GO && gamePause_Script && gamePause_Script->leftRight_Button_Parent)
        leftRight_GO = &gamePause_Script->leftRight_Button_Parent->gameObject();
    // The cars are found by number, so car 3 is looked up as "Car3". The temporary string lives
    // until the end of the full expression, which keeps its character pointer valid during the
    // lookup.
    CarController_Script = Found<CarController>(("Car" + std::to_string(gm.userLastSelectedCar)).c_str());
    if (ScoresShown(mode)) {
        if (highSpeed_Stroke) highSpeed_Stroke_Image = highSpeed_Stroke->gameObject().GetComponent<engine::Image>();
        if (overTakeCombo_Stroke)
            overTakeCombo_Stroke_Image = overTakeCombo_Stroke->gameObject().GetComponent<engine::Image>();
    }
}

void GamePlayUI::Start() {
    const GameManager& gm = Gm();
    const int mode = gm.userLastSelectedGameMode;
    // Must come first: the steps below work on the references bound here and would skip whatever
    // is still empty.
    ObjectReference();
    CheckButtonControls();
    if (mode == GameModeId::Multiplayer) Show(pauseButton_GO, false);
    Show(onboardingInstruction_GO, false);
    if (mode == GameModeId::Chase || mode == GameModeId::TimeTrial || mode == GameModeId::Multiplayer) {
        MoveX(timeTrialTimer_Transform, 0, 0.3f);
        MoveX(timeTrialText_Transform, 0, 0.3f);
    }
    SetUpScoreTexts();
    if (mode != GameModeId::Challenge) {
        Remove(highSpeed_GO);
        Remove(closeOverTakesBG_GO);
        Remove(challengeModeDistanceBG_GO);
    }
    RemoveFirstRacePanels();
    if (mode == GameModeId::Chase) ChaseMode_UI();
    else Show(chaseMode_Canvas, false);
    if (mode != GameModeId::Challenge) Show(challengeMode_Canvas, false);
    // Runs after SetUpScoreTexts, which in this case writes a dash to the score alone; the other
    // read-outs get theirs here.
    if (mode == GameModeId::FreeRide && gm.fromCustomisationButtonNotFromGamePlay) {
        SetText(overtakesText, "-");
        SetText(scoreText, "-");
        SetText(distanceText, "-");
    }
    // Both flags are raised so that the first refresh writes the unit labels whichever unit is
    // selected.
    GameManager::instance->checkSpeed_KM = true;
    GameManager::instance->checkSpeed_MILES = true;
    WhileEnterIntoGameButtonAlphaAssign();
    if (mode == GameModeId::CareerRace || mode == GameModeId::Multiplayer) {
        Show(scoreBG_GO, false);
        if (scoreText) scoreText->SetEnabled(false);
    }
    if (mode == GameModeId::Chase) StartRoutine(ChaseModeUIgetInStartUpDelay());
    if (mode == GameModeId::CareerRace) {
        if (previewMapParent) previewMapHeight = previewMapParent->rect().height;
        StartRoutine(PreviewMapSlotAssign());
        PlaceCameraButtonForCareer();
    }
    if (mode == GameModeId::Multiplayer) {
        if (previewMapParent) previewMapHeight = previewMapParent->rect().height;
        StartRoutine(PreviewMapSlotAssignForMultiplayer());
    }
    MultiplayerBestTimeCompleted_Text();
    CleanOnboardingInstruction();
    // This only drops the reference for the other cars. Unlike Remove, it does not destroy the
    // object.
    if (gm.userLastSelectedCar != 14) teslaBooster_GO.Reset();
    DestroyEmoji();
    overtakeScoreFadeoutDuration = mode == GameModeId::Multiplayer ? 3 : 1.2f;
    EmojiEnableControl();
    HighSpeedOverTakeSlideOut();
    boltColorCode = {0.0274f, 1, 0.8627f, gm.boosterInitialOpacityLevel};
    // Has to follow CheckButtonControls, which shows the buttons of the control scheme and could
    // bring hidden ones back.
    if (gm.platform == GameManager::Platform::Computer) HideComputerControls();
    if (ShowsControlLayoutPanel()) StartRoutine(OnBoardingControlLayout());
}

void GamePlayUI::SetUpScoreTexts() {
    const GameManager& gm = Gm();
    // Every mode except free ride starts from zero and leaves here. The rest handles free ride,
    // either as the backdrop of the layout editor or as a real drive.
    if (gm.userLastSelectedGameMode != GameModeId::FreeRide) {
        SetText(scoreText, "0");
        SetText(overtakesText, "0");
        return;
    }
    if (gm.fromCustomisationButtonNotFromGamePlay) {
        // The race behind the layout editor: nothing to read, nothing to press.
        SetText(scoreText, "-");
        SetX(timeTrialTimer_Transform, 0);
        Show(pauseButton_GO, false);
        SetDriveClicksEnabled(false);
        for (const engine::Ref<engine::Image>* image :
             {&accelerator_Image, &brake_Image, &leftButton_Image, &rightButton_Image, &horn_Image})
            if (*image) (*image)->raycastTarget = false;
    } else {
        SetText(scoreText, "");
        SetText(overtakesText, "0");
        // Its panel is hidden: the count goes with it rather than stand alone on the road.
        if (overtakesText) overtakesText->SetEnabled(false);
        Show(overTake_GO, false);
        Show(overTake_Text_GO, false);
        Remove(scoreBG_GO);
    }
    // Both kinds of free ride lose these panels, since UpdateGameUI refreshes combos and high
    // speed only in modes with scores.
    Remove(overTakeComboBG_GO);
    Remove(highSpeedBG_GO);
}

void GamePlayUI::RemoveFirstRacePanels() {
    const GameManager& gm = Gm();
    if (gm.totalNumberofRaces < 2) return;
    // One of the three values being 1 is enough to remove the panels. In a third race with all
    // three at 0 they stay; with automatic acceleration at 1 they go.
    if (gm.onBoardingAccelerateButton_int != 1 && gm.mobilePlayUserControl != 1 && gm.autoAcceleration != 1) return;
    Remove(onboardingInstructionBottomPanel_GO);
    Remove(onboardingInstructionGameOver_GO);
}

void GamePlayUI::CleanOnboardingInstruction() {
    const GameManager& gm = Gm();
    const bool stepsDone =
        gm.onBoardingAccelerateButton_int == 1 && gm.onBoardingBrakeButton_int == 1 && gm.onboardingTiltAction_int == 1;
    if (stepsDone || gm.numberOfGameLaunches > 1) Remove(onboardingReference_AccelerateBrakeTilt_GO);
}

// Puts both side panels in their hidden places without a tween, so that the first slide in starts
// from off screen.
void GamePlayUI::HighSpeedOverTakeSlideOut() {
    SetAlpha(highSpeed_Stroke_Image, 0);
    SetAlpha(overTakeCombo_Stroke_Image, 0);
    SetX(highSpeed_Background, kPanelHiddenLeft);
    SetX(overTakeCombo_Background, kPanelHiddenLeft);
    SetX(highSpeed_Transform, kPanelHiddenRight);
    SetX(overTakeCombo_Transform, kPanelHiddenRight);
}

// By reference: the placement has moved the controls onto its frames by the time a race resumes.
void GamePlayUI::HideComputerControls() {
    for (const engine::Ref<engine::SceneObject>* control : {&accelerateButton, &brakeButton, &leftCustomControl_GO, &rightCustom_GO})
        Show(*control, false);
    if (hornButton_Transform) hornButton_Transform->gameObject().SetActive(false);
    if (camera_Button) camera_Button->gameObject().SetActive(false);
}

void GamePlayUI::UpdateGameUI() {
    GameManager& gm = Gm();
    const int mode = gm.userLastSelectedGameMode;
    // The two timers are written before the game-over exit below, so they still show the final
    // time.
    if (mode == GameModeId::Chase) SetText(chaseModeTimer, engine::Localization::Get().Fixed(gm.chaseModeTimer, 1));
    if (mode == GameModeId::Multiplayer) SetText(challengeTimerText, engine::Localization::Get().Fixed(gm.multiplayerUserTime, 1));
    if (gm.gameOver) {
        // A race that ends while frozen or slowed is brought back to normal speed, sound and pause
        // state. Once the scale is 1 again, later calls skip this and just return.
        if (engine::Time::timeScale() < 1) {
            engine::Time::SetTimeScale(1);
            gm.isGamePaused = false;
            if (SoundManager* sound = SoundManager::instance.get()) sound->SetGameStartSnapShot(0);
        }
        return;
    }
    RefreshGear();
    RefreshDistanceAndSpeed();
    RefreshUnitLabels();
    if (ScoresShown(mode)) {
        if (float(gm.userScore) != previousScore) SetText(scoreText, std::to_string(gm.userScore));
        if (gm.totalOvertakes != previousOvertakes) SetText(overtakesText, std::to_string(gm.totalOvertakes));
        // In a room the two side panels do not slide, though the texts on them are still kept up
        // to date.
        if (!InRoom(gm)) RefreshComboPanel();
        if (gm.overtakeCombos != previousOverTakeCombo)
            SetText(overtakesComboText, "X " + std::to_string(gm.overtakeCombos));
        if (!InRoom(gm)) RefreshHighSpeedPanel();
        if (gm.highSpeed != previousHighSpeed) {
            // The value goes through a two-decimal text and back before it is shown with one:
            // 7.261 becomes 7.26, then 7.3. std::stod throws on text that is not a number, so it
            // is given the plain format and not the localised one.
            const double twoDecimals = std::stod(engine::Format::Fixed(gm.highSpeed, 2));
            SetText(highSpeed_Text, engine::Localization::Get().Fixed(twoDecimals, 1));
        }
    }
    // Has to stay last. Stored any earlier, the copies would equal the current values and the
    // texts would stop changing.
    StorePreviousValues();
}

void GamePlayUI::RefreshGear() {
    const GameManager& gm = Gm();
    // Car 14 has no gear read-out: its objects are hidden and the text below is never written.
    if (gm.userLastSelectedCar == 14) {
        for (const auto& o : gearText_GO) Show(o, false);
        return;
    }
    if (gm.currentCarGear == previousGear) return;
    // The cast turns a negative car number into a huge one, so it too fails the range check and
    // falls back to entry 0. The table therefore needs at least one entry.
    const size_t car = size_t(gm.userLastSelectedCar) < gm.numberOfGearsPerCar.size() ? size_t(gm.userLastSelectedCar) : 0;
    // The table holds one less than the total shown: in third gear with a table value of 5, the
    // text reads "3/6".
    SetText(gear_Text, std::to_string(gm.currentCarGear) + "/" + std::to_string(gm.numberOfGearsPerCar[car] + 1));
}

void GamePlayUI::RefreshDistanceAndSpeed() {
    GameManager& gm = Gm();
    const bool miles = gm.speedInMiles;
    const auto shown = [&](float km) { return miles ? gm.ChangeKmToMiles(km) : km; };
    std::string distance = engine::Localization::Get().Fixed(shown(gm.userTravelledDistance), 1);
    // A career race also shows its full length in the same unit, for example "1.2/5.0".
    if (gm.userLastSelectedGameMode == GameModeId::CareerRace)
        distance += "/" + engine::Localization::Get().Fixed(shown(gm.careerRaceModeDistance), 1);
    SetText(distanceText, distance);
    if (float(gm.userCarSpeed) == previousUserCarSpeed) return;
    if (!miles) {
        SetText(speedText, std::to_string(gm.userCarSpeed));
        return;
    }
    // Rounds to the nearest whole number instead of cutting off: a converted speed of 62.7 shows
    // as 63.
    SetText(speedText, std::to_string(int(std::nearbyint(shown(float(gm.userCarSpeed))))));
}

void GamePlayUI::RefreshUnitLabels() {
    GameManager& gm = Gm();
    const auto apply = [&](const char* speedKey, const char* distanceKey) {
        if (speed_Textkey) speed_Textkey->SetKeyForText(speedKey);
        if (distanceMilesandKilometerkey) distanceMilesandKilometerkey->SetKeyForText(distanceKey);
    };
    // The check flag lets one pass through each time it is raised, and the string flags remember
    // which unit is on the labels. Writing "mph" clears the miles flag and arms the kilometre one,
    // so raising the check again without a change of unit rewrites nothing.
    if (gm.speedInMiles) {
        if (!gm.checkSpeed_MILES) return;
        if (speedIn_Miles_forString) {
            apply("mph", "mi");
            speedIn_KM_forString = true;
            speedIn_Miles_forString = false;
        }
        gm.checkSpeed_MILES = false;
        return;
    }
    if (!gm.checkSpeed_KM) return;
    if (speedIn_KM_forString) {
        apply("kph", "km");
        speedIn_KM_forString = false;
        speedIn_Miles_forString = true;
    }
    gm.checkSpeed_KM = false;
}

void GamePlayUI::RefreshComboPanel() {
    const GameManager& gm = Gm();
    // Both flags start true, so whichever case comes first can run. At a combo of 2 the panel
    // slides in and its flag drops; a combo of 3 then starts no new slide. It slides out once the
    // combo is below 2 and the slider has stopped counting down; in between, it stays as it is.
    if (gm.overtakeCombos >= 2 && gm.canDecrementComboSlider && isOverTakeCombo) {
        SetAlpha(overTakeCombo_Stroke_Image, 1);
        MoveX(overTakeCombo_Background, 0, 0.4f);
        MoveX(overTakeCombo_Transform, 0, 0.8f);
        isOverTakeCombo = false;
        isNotOVerTakeCombo = true;
    } else if (gm.overtakeCombos < 2 && !gm.canDecrementComboSlider && isNotOVerTakeCombo) {
        FadeTo(overTakeCombo_Stroke_Image, 0, 0.2f);
        MoveX(overTakeCombo_Background, kPanelHiddenLeft, 0.6f);
        // The text leaves faster than its background, the reverse of the way in, where it arrives
        // last.
        MoveX(overTakeCombo_Transform, kPanelHiddenRight, 0.4f);
        isOverTakeCombo = true;
        isNotOVerTakeCombo = false;
    }
}

void GamePlayUI::RefreshHighSpeedPanel() {
    const GameManager& gm = Gm();
    // The speed must be strictly above the mark: a car exactly at the mark counts as not fast, and
    // the panel slides out.
    if (float(gm.userCarSpeed) > gm.HIGH_SPEED_MARK && isHighSpeed) {
        SetAlpha(highSpeed_Stroke_Image, 1);
        MoveX(highSpeed_Background, 0, 0.4f);
        MoveX(highSpeed_Stroke, 0, 0.6f);
        MoveX(highSpeed_Transform, 0, 0.8f);
        isHighSpeed = false;
        isNotHighSpeed = true;
    } else if (!(float(gm.userCarSpeed) > gm.HIGH_SPEED_MARK) && isNotHighSpeed) {
        FadeTo(highSpeed_Stroke_Image, 0, 0.2f);
        MoveX(highSpeed_Background, kPanelHiddenLeft, 0.6f);
        MoveX(highSpeed_Transform, kPanelHiddenRight, 0.4f);
        isHighSpeed = true;
        isNotHighSpeed = false;
    }
}

void GamePlayUI::StorePreviousValues() {
    const GameManager& gm = Gm();
    // Score and speed are stored with the same float conversion the comparisons use, so an
    // unchanged value compares equal on the next call.
    previousScore = float(gm.userScore);
    previousUserCarSpeed = float(gm.userCarSpeed);
    previousOvertakes = gm.totalOvertakes;
    previousOverTakeCombo = gm.overtakeCombos;
    previousHighSpeed = gm.highSpeed;
    previousGear = gm.currentCarGear;
}

void GamePlayUI::HandAnimation() {}

}  // namespace game

// The start of a race and of every resume: the start pop-up's OK, the 3-2-1-GO countdown on
// real time, and Resume, which sets the race running.
#include "engine/audio/audio_source.h"
#include "engine/audio/engine_sound_synth.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/device/screen.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/race_ui/game_pause.h"
#include "game/race_ui/game_play_ui.h"

namespace game {

namespace {

void SetAlpha(const engine::Ref<engine::Graphic>& g, float alpha) {
    if (g) g->color.a = alpha;
}

// Moves the element sideways and keeps its height. Counter brings sign 3 to x 0 with it, and
// Resume parks the sign at kCounterHiddenX again.
void SetAnchoredX(const engine::Ref<engine::RectTransform>& r, float x) {
    if (r) r->SetAnchoredPosition({x, r->anchoredPosition().y});
}

// One sign of the countdown: it fades in, turns edge-on and vanishes.
void AppendSign(engine::Sequence& s, engine::Graphic& sign, engine::RectTransform& t) {
    // The sequence can outlive the sign (the layer may go while it counts), so hold it weakly.
    engine::Ref<engine::Graphic> held(&sign);
    // The steps run one after another, so a sign takes 0.4 + 0.2 = 0.6 seconds. Three signs make
    // 1.8, and GO adds 0.3 + 0.4 + 0.2 = 0.9, so Resume comes about 2.7 seconds after the start.
    s.Append(engine::Tweens::Fade(sign, 1, 0.4f))
        .Append(engine::Tweens::RotateLocal(t, {0, 90, 0}, 0.2f))
        .AppendCallback([held] {
            // Only the alpha is cleared here; the sign stays turned by 90 degrees until
            // ResetCounter turns it back for the next countdown.
            if (held) held->color.a = 0;
        });
}

}  // namespace

// Prepares the screen, then reaches Resume by one of three ways: after one real second for the
// layout editor, at once if a sign is missing, or at the end of the countdown.
void GamePause::Counter() {
    const GameManager& gm = *GameManager::instance;
    // A countdown that starts again begins from sign 3; the old one must not resume the race.
    counterSequence_.Kill();
    if (counter_GO) counter_GO->SetActive(true);
    SetAnchoredX(counter_3_Text_Transform, 0);
    // While this is false BackKey ignores the back key, so the countdown cannot be interrupted
    // that way. Resume sets it again.
    counterEnd = false;
    // SetUpdate(true) puts a tween on real time. A pause may have set the time scale to 0, and a
    // tween on game time would then stand still.
    if (counterBG_Image) engine::Tweens::Fade(*counterBG_Image, 0.4f, 0.8f).SetUpdate(true);
    if (gm.cameraType == CameraTypeId::TopDown && counter_Transform)
        counter_Transform->SetAnchoredPosition({counter_Transform->anchoredPosition().x, 0});
    if (gamePauseBG_Transform) engine::Tweens::MoveAnchoredY(*gamePauseBG_Transform, kMenuHiddenY, 0.2f).SetUpdate(true);
    if (gamePausePanel_Image) engine::Tweens::Fade(*gamePausePanel_Image, 0, 0.2f).SetUpdate(true);
    // Coming from the layout editor there are no signs to show, only a short wait.
    if (gm.fromCustomisationButtonNotFromGamePlay || gm.fromCustomisationInGameplay) {
        StartRoutine(ResumeAfterRealSecond());
        return;
    }
    // The code below dereferences all eight, so one missing part skips the countdown but still
    // lets the race go on.
    if (!counter_3_Text_Image || !counter_2_Text_Image || !counter_1_Text_Image || !counter_GO_Text_Image ||
        !counter_3_Text_Transform || !counter_2_Text_Transform || !counter_1_Text_Transform ||
        !counter_GO_Text_Transform) {
        Resume();
        return;
    }
    // The last callback runs seconds later, when this layer may be gone, so it tests a Ref instead
    // of using a bare pointer.
    engine::Ref<GamePause> self(this);
    counterSequence_ = engine::Tweens::NewSequence();
    AppendSign(counterSequence_, *counter_3_Text_Image, *counter_3_Text_Transform);
    AppendSign(counterSequence_, *counter_2_Text_Image, *counter_2_Text_Transform);
    AppendSign(counterSequence_, *counter_1_Text_Image, *counter_1_Text_Transform);
    counterSequence_.Append(engine::Tweens::Fade(*counter_GO_Text_Image, 1, 0.3f))
        .Append(engine::Tweens::Scale(*counter_GO_Text_Transform, 2, 0.4f))
        .Append(engine::Tweens::Fade(*counter_GO_Text_Image, 0, 0.2f))
        .AppendCallback([self] {
            if (self) self->Resume();
        });
    counterSequence_.SetUpdate(true);
}

// Waits in real seconds, because game time may be stopped at this point and a scaled wait would
// not end.
engine::Routine GamePause::ResumeAfterRealSecond() {
    co_await engine::WaitForRealSeconds{1};
    Resume();
}

void GamePause::ResetCounter() {
    for (const engine::Ref<engine::Graphic>* sign :
         {&counter_3_Text_Image, &counter_2_Text_Image, &counter_1_Text_Image, &counter_GO_Text_Image})
        SetAlpha(*sign, 0);
    for (const engine::Ref<engine::RectTransform>* t :
         {&counter_3_Text_Transform, &counter_2_Text_Transform, &counter_1_Text_Transform, &counter_GO_Text_Transform})
        if (*t) engine::Tweens::RotateLocal(**t, {0, 0, 0}, 0.2f).SetUpdate(true);
    if (counter_GO_Text_Transform) engine::Tweens::Scale(*counter_GO_Text_Transform, 1, 0.4f).SetUpdate(true);
}

// Stops the tweens on each sign and then the sequence, so its final callback can no longer call
// Resume.
void GamePause::KillCounterTween() {
    for (const engine::Ref<engine::Graphic>* sign :
         {&counter_3_Text_Image, &counter_2_Text_Image, &counter_1_Text_Image, &counter_GO_Text_Image})
        if (*sign) engine::Tweens::Kill(sign->get());
    for (const engine::Ref<engine::RectTransform>* t :
         {&counter_3_Text_Transform, &counter_2_Text_Transform, &counter_1_Text_Transform, &counter_GO_Text_Transform})
        if (*t) engine::Tweens::Kill(static_cast<engine::Transform*>(t->get()));
    counterSequence_.Kill();
}

void GamePause::Resume() {
    GameManager& gm = *GameManager::instance;
    SoundManager* sound = SoundManager::instance.get();
    // Here the race does not go on but gives way to the layout editor. The pause flag is set so
    // that the paused branch further down runs as well, and time is stopped again near the end.
    if (gm.fromCustomisationInGameplay) {
        if (gameplayUI && gameplayUI->opacityGroup_Recttransform)
            engine::Tweens::MoveAnchoredY(*gameplayUI->opacityGroup_Recttransform, 0, 0.2f);
        if (sound && sound->musicSource) sound->musicSource->volume = 0;
        if (sound) sound->SetGameEndSnapShot(0);
        gm.isGamePaused = true;
        if (gm.onboardingCustomiseControl == 0 && onboarding_Customisation_GO) {
            onboarding_Customisation_GO->SetActive(true);
            engine::Time::SetTimeScale(0);
        }
        if (pauseButton_GO) pauseButton_GO->SetActive(false);
    }
    // Despite its name, applicationSuspendStatus holds the last focus state: true means the
    // application has focus. Time therefore stays as it is when focus is away.
    if (applicationSuspendStatus) engine::Time::SetTimeScale(1);
    if (pauseButton) pauseButton->SetInteractable(true);
    if (settingsCanvas) settingsCanvas->SetEnabled(false);
    ResetCounter();
    if (gamePausePanel_Image) gamePausePanel_Image->raycastTarget = false;
    if (counterBG_Image) engine::Tweens::Fade(*counterBG_Image, 0, 0.3f).SetUpdate(true);
    StartRoutine(CheckForControlsChangedInThatSessionForFirstTime());
    // Undoes what a pause stopped. The first start through the start pop-up skips this, because
    // its OK button has already cleared the flag.
    if (gm.isGamePaused) {
        if (realisticEngineSound) realisticEngineSound->SetEnabled(true);
        gm.isGamePaused = false;
        if (applicationSuspendStatus) engine::Time::SetTimeScale(1);
        // The timer sound restarts only if a pause had stopped it; the flag is then cleared so
        // that the next resume does not play it again.
        if (stoppedPlayingGameTimer && sound && sound->gameTimerAudioSource) sound->gameTimerAudioSource->Play();
        stoppedPlayingGameTimer = false;
        // Replaces the system's sleep setting, which the idle prompt restores, so the screen stays
        // on while driving.
        engine::Screen::Get().SetSleepTimeout(engine::Screen::NeverSleep);
    }
    // Runs once per race: later resumes keep the first start time, and a restart clears
    // gameStarted so that it is taken anew.
    if (!gm.gameStarted) {
        gm.gameStarted = true;
        gm.gameStartedTime = engine::Time::time();
    }
    BackButtonAction();
    counterEnd = true;
    SetAnchoredX(counter_3_Text_Transform, kCounterHiddenX);
    if (counter_GO) counter_GO->SetActive(false);
    if (!gm.fromCustomisationButtonNotFromGamePlay && sound) sound->SetGameStartSnapShot(0);
    // The lines above may have set the time scale to 1; the editor needs the race to stand still
    // behind it.
    if (gm.fromCustomisationInGameplay) {
        ControlsCustomisationControlsButtonDisabledImagedEnabled();
        engine::Time::SetTimeScale(0);
    }
    // Placed after all other changes of the time scale so that it wins: a multiplayer race keeps
    // running even without focus or with the editor open.
    if (gm.userLastSelectedGameMode == GameModeId::Multiplayer) engine::Time::SetTimeScale(1);
    AssignControls();
    for (const Object* choice : {&leftHandUser_GO, &rightHandUser_GO, &customiseButton_GO})
        if (*choice) (*choice)->SetActive(true);
}

void GamePause::ChallengePopupOkButtonAction() {
    GameManager& gm = *GameManager::instance;
    engine::Time::SetTimeScale(1);
    // Clearing both flags before Counter matters for Resume, which then treats this as a fresh
    // start and not as the end of a pause.
    gm.popUp = false;
    gm.isGamePaused = false;
    if (buyCarPopup_Transform) engine::Tweens::MoveAnchoredX(*buyCarPopup_Transform, kPopupGoneX, 0.3f).SetUpdate(true);
    Counter();
    // Focus changes are ignored until the countdown has been set up; from here on a focus loss
    // stops it and opens the pause menu.
    gm.dontConsiderApplicationFocus = false;
}

// Returns the pause menu to its main panel by moving the camera panel away. Resume calls it too,
// so the next pause opens on the main panel.
void GamePause::BackButtonAction() {
    PreviewMapPosition();
    if (gamePauseBottomPanel_Transform) engine::Tweens::MoveAnchoredX(*gamePauseBottomPanel_Transform, 0, 0.3f).SetUpdate(true);
    if (gamePauseCameraBottomPanel_Transform)
        engine::Tweens::MoveAnchoredX(*gamePauseCameraBottomPanel_Transform, kCameraPanelHiddenX, 0.3f).SetUpdate(true);
}

// Waits 1.6 seconds of game time, then moves the HUD's panels to their rest place. That place is
// (0, 0), so each panel's anchors decide where it ends up.
engine::Routine GamePause::ControlsUIGetintoScreen() {
    co_await engine::WaitForSeconds{1.6f};
    ControlsCustomisationControlsButtonDisabledImagedEnabled();
    ControlUIGetInToScreenDifferentControls();
    const GameManager& gm = *GameManager::instance;
    const int mode = gm.userLastSelectedGameMode;
    auto slide = [](const engine::Ref<engine::RectTransform>& r) {
        if (r) engine::Tweens::MoveAnchored(*r, {0, 0}, 0.5f);
    };
    // For elements whose height must be kept: only x goes to 0.
    auto slideX = [](const engine::Ref<engine::RectTransform>& r) {
        if (r) engine::Tweens::MoveAnchoredX(*r, 0, 0.5f);
    };
    if (gamePausePanel_Image) gamePausePanel_Image->raycastTarget = false;
    slide(leftTopUI_Transform);
    if (mode != GameModeId::FreeRide) slide(LeftTop_UI_Incremental_Transform);
    if (gm.inGlobalRoom || gm.inPrivateRoom) slideX(careerRaceModeSlots_RectTransform);
    if (mode == GameModeId::CareerRace) {
        slideX(cameraButton_rectTransform_ReferenceForCareerMode);
        slideX(careerRaceModeSlots_RectTransform);
        PreviewMapPosition();
        if (overtakeRight_GO) overtakeRight_GO->SetActive(false);
        if (overtake_Right_Text_GO) overtake_Right_Text_GO->SetActive(false);
    } else {
        slide(LeftTop_UI_AnimatedUI);
    }
    if (TopRight_UI_IncrementalText) engine::Tweens::MoveAnchoredY(*TopRight_UI_IncrementalText, 0, 0.5f);
    slide(TopRight_UI_Challenge_IncrementalText);
    slide(topRightPanelUI_Transform);
    slide(bottomPanelUI_Transform);
    slide(middleLeftPanelUI_Transform);
}

// Gives the rest of the scene 0.1 seconds of game time before the controls are assigned.
engine::Routine GamePause::AssignControlsDelayInStart() {
    co_await engine::WaitForSeconds{0.1f};
    AssignControls();
}

}  // namespace game

// The HUD's side features: the three in-race tips that pause the race once per player, the
// booster meter of car 14 and the best room finish time.
#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/locale/localization.h"
#include "engine/audio/engine_sound_synth.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/pref_keys.h"
#include "game/core/sound_manager.h"
#include "game/core/ui_build.h"
#include "game/race_ui/game_pause.h"
#include "game/race_ui/game_play_ui.h"
#include "game/race_ui/hud_widgets.h"

namespace game {

namespace {

// One tip's object name, its localisation key, and its offset from the reference it is built
// under.
struct TipLook {
    const char* name;
    const char* textKey;
    engine::Vector2 at;
};
// ShowTip indexes this table with the Tip value, so the entries must keep the enum's order.
constexpr TipLook kTipLooks[GamePlayUI::kTips] = {
    {"Onboarding_CarSpeedInstruction", "tip_speed_cc", {0, 0}},
    {"OnBoardingHighLight_Gameplay_OverTakeCombo", "tip_combo_cc", {-50, 10}},
    {"OnBoardingHighLight_Gameplay_Horn", "tip_horn_cc", {0, 0}},
};

// Returns a reference so that ShowTip can write through it. The OnboardingFor checks read these
// same fields, where 0 means not shown yet. A value other than SpeedTip or ComboTip gets the
// horn's flag.
int& TipFlag(GameManager& gm, int tip) {
    if (tip == GamePlayUI::SpeedTip) return gm.onBoardingInstructionCarGamePlaySpeed;
    if (tip == GamePlayUI::ComboTip) return gm.onBoardingInstructionOverTakeCombo;
    return gm.onBoardingInstructionForHorn;
}

// The stored twin of TipFlag. Both must map a tip to the same feature, or the tip marked in memory
// would differ from the one saved.
const PrefKey& TipKey(int tip) {
    if (tip == GamePlayUI::SpeedTip) return keys::OBIHSS;
    if (tip == GamePlayUI::ComboTip) return keys::OBIOTC;
    return keys::OBIHOS;
}

// Does nothing when the object or its Mask is missing.
void SetMask(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (!o) return;
    if (auto* mask = o->GetComponent<engine::Mask>()) mask->SetEnabled(on);
}

constexpr engine::Color kGrey{0.7f, 0.7f, 0.7f, 1};

}  // namespace

// The tip checks run before the keys are read, so a tip raised in this frame can already be
// confirmed by a key pressed in it.
void GamePlayUI::Update() {
    RVsliderRewardedVideoInUpdate();
    OnboardingForHighSpeed();
    OnboardingForOverTakeCombo();
    OnboardingForHorn();
    const GameManager& gm = *GameManager::instance;
    const engine::Input& input = engine::Input::Get();
    // ShowTip sets both of these flags. One press confirms all the open tips, and TipGotIt starts
    // the countdown at the last of them.
    if (gm.dontConsiderApplicationFocus && gm.isGamePaused &&
        (input.GetKeyDown(engine::KeyCode::Space) || input.GetKeyDown(engine::KeyCode::Return)))
        for (int tip = 0; tip < kTips; ++tip)
            if (tipShown[size_t(tip)]) TipGotIt(Tip(tip));
    if (teslaBooster_GO) {
        TeslaBoosterUI_Update();
        TeslaBoosterGlow();
    }
    MultiplayerRacerCompletedTimeTrack();
    if (emojiTaunt_GO) {
        EmojiSelection();
        EmojiCustomisation();
    }
}

// Free ride, career race and multiplayer keep the control. In other modes the reference is reset
// too, so Update's emoji steps skip it from then on.
void GamePlayUI::DestroyEmoji() {
    const int mode = GameManager::instance->userLastSelectedGameMode;
    if (mode == GameModeId::FreeRide || mode == GameModeId::CareerRace || mode == GameModeId::Multiplayer) return;
    if (emojiTaunt_GO) engine::SceneObject::Destroy(emojiTaunt_GO.get());
    emojiTaunt_GO.Reset();
}

void GamePlayUI::EmojiTauntPointerDown() {
    if (emojiGroup_GO) emojiGroup_GO->SetActive(true);
    if (joystickBorder_Image) joystickBorder_Image->color = engine::Color::White();
}

// The border is hidden by zero alpha rather than by switching its object off;
// EmojiTauntPointerDown makes it opaque again.
void GamePlayUI::EmojiTauntPointerUp() {
    if (emojiGroup_GO) emojiGroup_GO->SetActive(false);
    if (joystickBorder_Image) joystickBorder_Image->color = {1, 1, 1, 0};
}

void GamePlayUI::EmojiSelection() {
    const GameManager& gm = *GameManager::instance;
    if (!highlight_EmojiSelection) return;
    // Compared first so that SetActive is called on a change, not in each frame.
    if (highlight_EmojiSelection->activeSelf() != gm.emojiOnSelection) highlight_EmojiSelection->SetActive(gm.emojiOnSelection);
    // Eight places 45 degrees apart, the first at -15: index 2 turns the marker to -105 and index
    // 7 to -330. An index outside 0 to 7 leaves it where it was.
    if (gm.emojiOnSelection && gm.emojiTauntIndex >= 0 && gm.emojiTauntIndex <= 7 && highlightPlaceOnEmojiSelection)
        highlightPlaceOnEmojiSelection->SetLocalEulerAngles({0, 0, -15.0f - 45.0f * float(gm.emojiTauntIndex)});
}

// While the controls are arranged the wheel shows and the stick rests, so the control moves.
void GamePlayUI::EmojiCustomisation() {
    const GameManager& gm = *GameManager::instance;
    const bool customising =
        gm.customisationEditButtonInteracted || gm.fromCustomisationButtonNotFromGamePlay || gm.fromCustomisationInGameplay;
    if (!emojiGroup_GO || !joystick_Script) return;
    if (customising) {
        // Both this and the stick's switch test the current state first, since this runs every
        // frame while the control exists.
        if (!emojiGroup_GO->activeSelf()) emojiGroup_GO->SetActive(true);
        if (joystick_Script->enabled()) joystick_Script->SetEnabled(false);
    } else if (!joystick_Script->enabled()) {
        joystick_Script->SetEnabled(true);
    }
}

// The conditions shared by the three tips: at least two races on the counter, a mode other than
// free ride, career race or multiplayer, and a run that isn't over.
bool GamePlayUI::TipsAllowed() const {
    const GameManager& gm = *GameManager::instance;
    const int mode = gm.userLastSelectedGameMode;
    return gm.totalNumberofRaces >= 2 && mode != GameModeId::FreeRide && mode != GameModeId::CareerRace &&
           mode != GameModeId::Multiplayer && !gm.gameOver;
}

// ShowTip sets the flag to 1, so this condition fails from the next frame on, and the stored copy
// is there for later sessions.
void GamePlayUI::OnboardingForHighSpeed() {
    const GameManager& gm = *GameManager::instance;
    if (gm.onBoardingInstructionCarGamePlaySpeed == 0 && gm.userCarSpeed >= 100 && TipsAllowed()) ShowTip(SpeedTip);
}

void GamePlayUI::OnboardingForOverTakeCombo() {
    const GameManager& gm = *GameManager::instance;
    if (gm.onBoardingInstructionOverTakeCombo == 0 && gm.overtakeCombos >= 3 && TipsAllowed()) ShowTip(ComboTip);
}

// If the speed is already 100 or more when tips become allowed and neither has been shown, this
// tip and the speed tip open in the same frame. TipGotIt is written for such a pair.
void GamePlayUI::OnboardingForHorn() {
    const GameManager& gm = *GameManager::instance;
    if (gm.onBoardingInstructionForHorn == 0 && gm.userCarSpeed >= 50 && TipsAllowed()) ShowTip(HornTip);
}

// Builds the tip's box and button, marks the tip as seen, then pauses the race. It is marked on
// showing rather than on confirming, so leaving the game with the tip open doesn't bring it back.
void GamePlayUI::ShowTip(Tip tip) {
    GameManager& gm = *GameManager::instance;
    const TipLook& look = kTipLooks[tip];
    // Without a reference of its own the tip hangs under the HUD itself.
    engine::Transform* under = tipReference[size_t(tip)].get();
    if (!under) under = &transform();
    engine::SceneObject& root = ui_build::MakeBox(look.name, under, look.at, {560, 230});
    if (tip == ComboTip) root.transform().SetAsFirstSibling();
    root.transform().SetLocalScale({1, 1, 0});
    engine::SceneObject& group = hud_widgets::PanelBox("TipsBox_Group", root.transform(), {0, 0}, {560, 230}, "Card");
    hud_widgets::LocalisedLabel(
        hud_widgets::Label("Tip_Text", group.transform(), {0, 40}, {540, 120}, 30, hud_widgets::kWhite), look.textKey);
    engine::SceneObject& ok = hud_widgets::PanelBox("Ok_Button", group.transform(), {0, -70}, {240, 70}, "Button");
    ok.GetComponent<engine::Image>()->color = hud_widgets::kAccent;
    ok.GetComponent<engine::Image>()->raycastTarget = true;
    hud_widgets::LocalisedLabel(hud_widgets::Label("Text", ok.transform(), {0, 0}, {230, 60}, 30, {0.05f, 0.07f, 0.12f, 1}),
                                "got_it_cc");
    engine::Button& button = ok.AddComponent<engine::Button>();
    // The button holds a Ref that is tested at the click, so a press after the HUD is gone does
    // nothing.
    engine::Ref<GamePlayUI> self(this);
    button.onClick.AddListener([self, tip] {
        if (self) self->TipGotIt(tip);
    });
    tipShown_GO[size_t(tip)] = &root;
    // The tip fires at 100 or above, so the speed may be 103 by then; the readout is set to the
    // threshold itself.
    if (tip == SpeedTip && speedText) speedText->text = "100";
    if (tip == ComboTip) {
        // TipGotIt switches turnOffMask back on when this tip closes.
        SetMask(turnOffMask, false);
        SetMask(leftTopAnimatedUI_Top, false);
    }
    TipFlag(gm, tip) = 1;
    TipKey(tip).Store(1);
    // Pause the race until the tip is confirmed; the pause layer's countdown resumes it.
    GamePause* pause = gamePause_Script.get();
    if (pause) pause->applicationSuspendStatus = true;
    if (SoundManager* sound = SoundManager::instance.get()) {
        sound->SetGameEndSnapShot(0);
        // stoppedPlayingGameTimer records that the timer sound was cut off by a pause. A second
        // tip finds it set and leaves the sound alone, and without a pause layer to hold the
        // record the sound isn't stopped.
        if (pause && sound->gameTimerAudioSource && sound->gameTimerAudioSource->isPlaying() && !pause->stoppedPlayingGameTimer) {
            sound->gameTimerAudioSource->Stop();
            pause->stoppedPlayingGameTimer = true;
        }
    }
    engine::Time::SetTimeScale(0);
    gm.dontConsiderApplicationFocus = true;
    // Car 14 is left out, so its engine sound component isn't touched here.
    if (pause && gm.userLastSelectedCar != 14 && pause->realisticEngineSound) pause->realisticEngineSound->SetEnabled(false);
    gm.isGamePaused = true;
    // The mark that Update and TipGotIt go by to tell that this tip is open.
    tipShown[size_t(tip)] = true;
}

// Both the button and the keys lead here. A second confirmation finds tipShown already false and
// returns, so it can't start another countdown.
void GamePlayUI::TipGotIt(Tip tip) {
    if (!tipShown[size_t(tip)]) return;
    GameManager& gm = *GameManager::instance;
    if (tipShown_GO[size_t(tip)]) engine::SceneObject::Destroy(tipShown_GO[size_t(tip)].get());
    tipShown_GO[size_t(tip)].Reset();
    if (tip == ComboTip) SetMask(turnOffMask, true);
    gm.notInteractTooLong_ChallengePopupOkButton_OpacityExitButton = true;
    tipShown[size_t(tip)] = false;
    // Two tips confirmed together start one countdown, when the last one closes.
    if (std::any_of(tipShown.begin(), tipShown.end(), [](bool shown) { return shown; })) return;
    // Time scale and isGamePaused are not restored here; that is left to the countdown.
    if (gamePause_Script) gamePause_Script->Counter();
    // Cleared after the last tip only, so Space and Return still work while another tip is open.
    gm.dontConsiderApplicationFocus = false;
}

void GamePlayUI::TeslaBoosterUI_Update() {
    const GameManager& gm = *GameManager::instance;
    // The test avoids dividing by zero. A fill of 30 out of 120 gives 0.25, and 150 out of 120 is
    // clamped to 1 below.
    const float share = gm.teslaBoosterSpeed > 0 ? gm.metalXboosterFilledValue / gm.teslaBoosterSpeed : 0;
    fillBoosterBGImage = std::clamp(share, 0.0f, 1.0f);
    if (boosterBG_Image) boosterBG_Image->SetFillAmount(fillBoosterBGImage);
}

// Tells three states apart and acts once on entering each. A state clears its own UpdateOnce flag
// and sets those of the other two, so later frames return early until the state changes. Filling
// up, for example, lights the bolts once, because the dim state before it had set
// teslaInitialGlowEffectON_UpdateOnce.
void GamePlayUI::TeslaBoosterGlow() {
    const GameManager& gm = *GameManager::instance;
    if (gm.teslaBoosterFilled && gm.boosterCanChargeNow) {
        if (!teslaInitialGlowEffectON_UpdateOnce) return;
        BoltsLightUp();
        teslaInitialGlowEffectON_UpdateOnce = false;
        teslaGlowEffectOn_UpdateOnce = true;
        teslaGlowEffectOff_UpdateOnce = true;
    } else if (gm.boosterCanChargeNow) {
        if (!teslaGlowEffectOff_UpdateOnce) return;
        BoltsDim();
        teslaGlowEffectOn_UpdateOnce = true;
        teslaGlowEffectOff_UpdateOnce = false;
        teslaInitialGlowEffectON_UpdateOnce = true;
    } else {
        // While boosterCanChargeNow is false the bolts are lit whatever the fill.
        if (!teslaGlowEffectOn_UpdateOnce) return;
        BoltsLightUp();
        teslaInitialGlowEffectON_UpdateOnce = true;
        teslaGlowEffectOn_UpdateOnce = false;
        teslaGlowEffectOff_UpdateOnce = true;
    }
}

void GamePlayUI::BoltsLightUp() {
    GlowPulse(true);
    for (auto& bolt : boosterUI_Images) {
        if (!bolt) continue;
        engine::Tweens::ColorTo(*bolt, boltColorCode, 0.2f).SetLink(*this);
        engine::Tweens::Scale(bolt->transform(), 1, 0.5f).SetLink(*this);
    }
}

void GamePlayUI::BoltsDim() {
    const GameManager& gm = *GameManager::instance;
    // The pulse starts itself again on completion, so it has to be killed to stop.
    glowTween_.Kill();
    // The first image vanishes at once instead of fading to grey, so the loop below skips its
    // colour but still shrinks it. BoltsLightUp tints it back.
    if (boosterUI_Images[0]) boosterUI_Images[0]->color.a = 0;
    for (size_t i = 0; i < boosterUI_Images.size(); ++i) {
        engine::Image* bolt = boosterUI_Images[i].get();
        if (!bolt) continue;
        if (i > 0) engine::Tweens::ColorTo(*bolt, {kGrey.r, kGrey.g, kGrey.b, gm.boosterInitialOpacityLevel}, 0.2f).SetLink(*this);
        engine::Tweens::Scale(bolt->transform(), 0.7f, 0.5f).SetLink(*this);
    }
}

// Fades the glow one way in 0.6 s and on completion calls itself for the other way, a full cycle
// of 1.2 s between boosterInitialOpacityLevel and 0.5. It goes on until BoltsDim kills glowTween_.
void GamePlayUI::GlowPulse(bool in) {
    if (!teslaBooster_Glow_Image) return;
    const float alpha = in ? GameManager::instance->boosterInitialOpacityLevel : 0.5f;
    engine::Ref<GamePlayUI> self(this);
    glowTween_ = engine::Tweens::Fade(*teslaBooster_Glow_Image, alpha, 0.6f).SetLink(*this).OnComplete([self, in] {
        if (self) self->GlowPulse(!in);
    });
}

// A best time of 0 means none is recorded. Then, or outside multiplayer, the whole display is
// removed rather than left blank.
void GamePlayUI::MultiplayerBestTimeCompleted_Text() {
    const GameManager& gm = *GameManager::instance;
    if (gm.userLastSelectedGameMode == GameModeId::Multiplayer && gm.multiplayerCompletedRaceBestTime != 0) {
        if (multiplayerBestTimeCompleted)
            multiplayerBestTimeCompleted->text = engine::Localization::Get().Fixed(gm.multiplayerCompletedRaceBestTime, 2);
        return;
    }
    if (multiplayerBestTimeCompleted_GO) engine::SceneObject::Destroy(multiplayerBestTimeCompleted_GO.get());
}

// multiplayerCompletedTimeTrack is a one-shot request: it is cleared at the end, so a finish is
// judged once although Update calls this every frame.
void GamePlayUI::MultiplayerRacerCompletedTimeTrack() {
    GameManager& gm = *GameManager::instance;
    if (!gm.multiplayerCompletedTimeTrack) return;
    // Lower is better and 0 stands for no time yet. Against a best of 62.5, 61.2 replaces it,
    // while another 62.5 counts as no new best.
    if (gm.multiplayerCompletedRaceBestTime == 0 || gm.multiplayerCompletedRaceBestTime > gm.multiplayerUserTime) {
        gm.multiplayerCompletedRaceBestTime = gm.multiplayerUserTime;
        if (PlayerPrefsHandler* prefs = PlayerPrefsHandler::instance.get())
            prefs->SetMultiplayerBestTimeCompleted(gm.multiplayerCompletedRaceBestTime);
        gm.multiplayerNewBestTimeStampCanShow = true;
    } else {
        gm.multiplayerPreviousBestTimeStampCanShow = true;
    }
    gm.multiplayerCompletedTimeTrack = false;
}

}  // namespace game

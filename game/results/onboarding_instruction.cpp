/*
 * Guides a player through the landing screen with a welcome card, intro pages, an install bonus
 * and tips that lead to the first race. Start wires the buttons and launches three delayed
 * routines, which read the launch count and flags in GameManager to decide what appears. The main
 * sequence is driven by clicks on one shared counter, onboardingWelcomeGotItLandingScene: the
 * welcome button handles steps 0 to 2, the tip's OK button the later ones. All tips reuse one
 * layer, box and highlight, which are moved and given new text for each message.
 */
#include "game/results/onboarding_instruction.h"

#include <algorithm>
#include <array>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/device/screen.h"
#include "engine/locale/localization.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/button_actions.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/load_scene_controller.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/saturating_sum.h"
#include "game/core/pointing_hand.h"
#include "game/core/sound_manager.h"
#include "game/core/text_writing_file.h"

namespace game {

namespace {

constexpr const char* kFirstDriveVoice = "Sounds/VoiceOver/OnBoarding/LetsGoToYourFirstRide";
constexpr const char* kGarageVoice = "Sounds/VoiceOver/OnBoarding/LetsExploreYourGarage";
// Indexed by challengeModeLocation in OnboardingChallengeMode, so the order must follow the
// location numbers.
constexpr std::array<const char*, 5> kRaceScenes = {"Green_Highway", "City_Highway", "MountainDay_Highway",
                                                    "MountainNight_Highway", "Snow_Highway"};
// Half of a 1920 by 1080 canvas, as tip positions are measured from its centre.
constexpr float kCanvasHalfWidth = 960, kCanvasHalfHeight = 540;
// Beside the daily-bonus icon, which this landing screen has on its left.
constexpr engine::Vector3 kDailyTipBox{-300, 250, 0};

// Gives null both when the path finds no object and when the object lacks the component, so
// callers test the result before use.
template <class T>
engine::Ref<T> FindComponent(const char* path) {
    engine::SceneObject* o = engine::SceneObject::Find(path);
    return o ? o->GetComponent<T>() : nullptr;
}

void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

void Key(const engine::Ref<DynamicLocalizationKey>& key, const char* name) {
    if (key) key->SetKeyForText(name);
}

void Dim(engine::Image* image, float alpha, float seconds, bool catches) {
    if (!image) return;
    // Takes effect at once, not at the end of the fade: touches are blocked or let through from
    // the first frame.
    image->raycastTarget = catches;
    engine::Tweens::Fade(*image, alpha, seconds);
}

bool OneOf(int v, std::initializer_list<int> values) { return std::find(values.begin(), values.end(), v) != values.end(); }

}  // namespace

void OnboardingInstruction::Start() {
    GameManager& gm = *GameManager::instance;
    screenHeight = float(engine::Screen::Get().height());
    screenWidth = float(engine::Screen::Get().width());
    FindObjects();
    WireButtons();
    Key(middleRange_TextKey, "im_maria_ur_assistant");
    Key(header_TextKey, "hi_tovanix");
    if (userName_Text)
        userName_Text->text = gm.playerName == kDefaultPlayerName ? std::string("HI TOVA NIX") : "HI " + gm.playerName;
    // The three routines wait independently. The profile tip is decided after 0.5 seconds and the
    // update pages after 1.6, so the pages can see onboardingIsOnscreen set by the tip and stay
    // away.
    StartRoutine(NewUserInstallPopUp());
    StartRoutine(OnboardingNewUpdateInformation());
    StartRoutine(OnboardingPlayerProfile());
}

void OnboardingInstruction::FindObjects() {
    loadSceneController = FindComponent<LoadSceneController>("Preloading Canvas/LoadScene");
    buttonSelection = FindComponent<engine::AudioSource>("Audios/ButtonSelection");
}

void OnboardingInstruction::WireButtons() {
    // The game:: prefix is needed because inside this class the plain name finds this method, not
    // the free function.
    game::WireButtons(*this, {{welcomeGotit_Button, &OnboardingInstruction::WelcomeButtonAction},
                              {slideButton_Right, &OnboardingInstruction::OnboardingGameModeNextButtonAction},
                              {slideButton_Left, &OnboardingInstruction::OnboardingLocationPreviousButtonAction},
                              {nextButton_Button, &OnboardingInstruction::NextButtonActionCommon},
                              {onBoardingInstructionOk_Button, &OnboardingInstruction::OnboardingLandingSceneInstruction_oKButton},
                              // The hand follows the first-drive flag that the OK's last step sets.
                              {onBoardingInstructionOk_Button, &OnboardingInstruction::HandAnimation},
                              {next_Button, &OnboardingInstruction::NextButtonAction},
                              {dailyRewards_Button, &OnboardingInstruction::DailyRewardsOnboardingInstruction},
                              {dailyRewardsCloseButtonForOnboarding,
                               &OnboardingInstruction::DailyRewardsCloseButtonForOnboardingInstructionToStartQuickRace}});
}

void OnboardingInstruction::OnDestroy() {
    for (const auto* button : {&welcomeGotit_Button, &onBoardingInstructionOk_Button, &next_Button})
        if (*button) (*button)->onClick.RemoveAllListeners();
}

void OnboardingInstruction::Update() {
    DisableOnboardingInPlayerPRofile();
    KeepTipsUnderPopUps();
}

// The tip is no modal step: a pop-up the player opens lies above it, so the tip waits unseen
// and untouchable until the pop-up closes.
void OnboardingInstruction::KeepTipsUnderPopUps() {
    if (!tipsLayer_Group || !GameManager::instance) return;
    const bool under = GameManager::instance->popUp;
    // The layer is made transparent instead of inactive, so what ShowTipsLayer chose is kept and
    // the same tip returns when the pop-up closes.
    tipsLayer_Group->alpha = under ? 0.0f : 1.0f;
    tipsLayer_Group->blocksRaycasts = !under;
}

// All onboarding voices share one audio source, so a new line replaces the clip of the one before.
void OnboardingInstruction::PlayVoice(const char* path) {
    engine::AudioSource* voice = SoundManager::instance ? SoundManager::instance->onBoardingVoiceOverAudioSource.get() : nullptr;
    if (!voice) return;
    voiceOverAudioClip = engine::Resources::Load<engine::AudioClip>(path);
    voice->clip = voiceOverAudioClip;
    voice->Play();
}

void OnboardingInstruction::ShowTipsLayer(bool shown) { Show(onboardinInstructionLandingScene_GO, shown); }

void OnboardingInstruction::PointAt(const engine::Transform* target) {
    // Uses the world position, so the target may have a different parent from the highlight.
    if (highLightArea_Transform && target) highLightArea_Transform->SetPosition(target->position());
}

// Moves the box to a canvas position but keeps all of it on screen. A box 400 wide has a half
// width of 200, so its x stays between -760 and 760, and -900 becomes -760. std::clamp needs its
// lower limit not to exceed the upper one, so the box must not be larger than the canvas.
void OnboardingInstruction::PlaceTipsBox(engine::Vector3 local) {
    if (!tipsBox_Transform) return;
    const engine::RectTransform* box = engine::GetRectTransform(tipsBox_Transform->gameObject());
    const engine::Vector2 half = box ? box->sizeDelta() * 0.5f : engine::Vector2{0, 0};
    local.x = std::clamp(local.x, -kCanvasHalfWidth + half.x, kCanvasHalfWidth - half.x);
    local.y = std::clamp(local.y, -kCanvasHalfHeight + half.y, kCanvasHalfHeight - half.y);
    tipsBox_Transform->SetLocalPosition(local);
}

// Shows the welcome card to a player who has neither claimed the bonus nor skipped the onboarding.
// The daily rewards tip is tried first, before those tests, because it has conditions of its own.
engine::Routine OnboardingInstruction::NewUserInstallPopUp() {
    co_await engine::WaitForSeconds{newUserInstallationTimeDelay};
    GameManager& gm = *GameManager::instance;
    // After the bonus has been claimed no welcome card follows, so the landing screen is opened to
    // touches without waiting the two seconds below.
    if (gm.onboardingInstructionMoneyClaimed == 1 && bgFade_Image) bgFade_Image->raycastTarget = false;
    DailyRewardsOnboarding();
    co_await engine::WaitForSeconds{2};
    if (gm.onboardingInstructionMoneyClaimed == 1) co_return;
    if (gm.onBoardingSkipButton_int != 0) {
        Show(instruction_GO, false);
        Show(instructionBG_GO, false);
        co_return;
    }
    if (!gm.onBoardingInstructionGameStartUpMainMenuIntro) co_return;
    gm.onboardingIsOnscreen = true;
    Show(instruction_GO, true);
    if (womenInstruction_Transform) {
        // The completion holds its own reference to the card and tests it, as the card may be gone
        // when the scaling ends.
        engine::Ref<engine::Transform> card = womenInstruction_Transform;
        engine::Tweens::Scale(*card, 1, 0.2f).SetLink(*this).OnComplete([card] {
            if (card) engine::Tweens::PunchScale(*card, {0.1f, 0.1f, 0.1f}, 0.3f, 10, 1);
        });
    }
    Dim(bgFade_Image.get(), 0.6f, 0.5f, true);
}

// Carries out one step of the welcome sequence per call. The first click opens the intro pages;
// NextButtonActionCommon calls this again when they are finished, which brings the card back with
// the bonus offer; the next click pays it.
void OnboardingInstruction::WelcomeButtonAction() {
    if (buttonSelection) buttonSelection->Play();
    GameManager& gm = *GameManager::instance;
    if (!gm.onBoardingInstructionGameStartUpMainMenuIntro) return;
    // k is the step before this call, while the stored counter has already moved on. After the
    // bonus is paid at step 2 the counter is 3, which is where the OK button takes over.
    const int k = gm.onboardingWelcomeGotItLandingScene++;
    switch (k) {
    case 0:
        Show(womenInstruction_GO, false);
        ShowIntroPage(false);
        gm.onboardingNewUpdateInformation = 1;
        if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetOnboardingNewUpdateInformation(1);
        break;
    case 1:
        Show(womenInstruction_GO, true);
        if (middleRange_TextKey) {
            // The amount is set before the key, as the message is to be built with it.
            middleRange_TextKey->SetStringGrouped(gm.userInstallationBonus);
            middleRange_TextKey->SetKeyForText("u_r_tovanix_borntoperform_cc");
        }
        Key(header_TextKey, "thanks_for_playing_cc");
        Key(onboardingInstructionClaimButton_TextKey, "claim");
        break;
    case 2: PayInstallBonus(); break;
    default: break;
    }
}

void OnboardingInstruction::ShowIntroPage(bool locations) {
    Show(allGameModeIntro_GO, true);
    Show(gameModeGroup_GO, !locations);
    Show(locationGroup_GO, locations);
    Key(nextButton_TextKey, locations ? "got_it" : "next");
    // Records the open page for NextButtonActionCommon: 0 for the game modes, 1 for the locations.
    // Both slide buttons come through here, so the count stays in step with what is shown.
    onboardingNextButtonCount = locations ? 1 : 0;
}

void OnboardingInstruction::OnboardingGameModeNextButtonAction() { ShowIntroPage(true); }

void OnboardingInstruction::OnboardingLocationPreviousButtonAction() { ShowIntroPage(false); }

// Goes from the modes page to the locations page, then closes the pages. What follows depends on
// why they were open: with the bonus unclaimed the welcome sequence goes on, otherwise they were
// the update information, which is marked as seen.
void OnboardingInstruction::NextButtonActionCommon() {
    if (onboardingNextButtonCount == 0) {
        ShowIntroPage(true);
        return;
    }
    GameManager& gm = *GameManager::instance;
    Show(allGameModeIntro_GO, false);
    if (gm.onboardingInstructionMoneyClaimed == 0) {
        WelcomeButtonAction();
        return;
    }
    Dim(bgFade_Image.get(), 0, 0.3f, false);
    gm.onboardingNewUpdateInformation = 1;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetOnboardingNewUpdateInformation(1);
}

// Step 2 of the welcome sequence: closes the card, points at the cash display and pays the bonus.
// The counter has moved past 2 before this runs, so another click on the welcome button doesn't
// come back here.
void OnboardingInstruction::PayInstallBonus() {
    GameManager& gm = *GameManager::instance;
    // The bonus and its claimed flag go to the store together: a kill can never pay it twice.
    engine::PrefsGroup group;
    // Faded only: it still catches touches, so the landing screen under the cash tip stays shut off
    // until the first drive starts.
    if (bgFade_Image) engine::Tweens::Fade(*bgFade_Image, 0, 0.2f);
    Show(instruction_GO, false);
    ShowTipsLayer(true);
    Show(onBoardingInstructionOkButton_GO, true);
    PointAt(cashDisplay_Transform.get());
    Key(onBoardingInstructionTips_TextKey, "here_is_ur_savings");
    // PointAt has just moved the highlight, so its local position is now that of the cash display.
    // The box goes 540 * 2 / 5 = 216 units below it, and PlaceTipsBox keeps it on the canvas.
    if (highLightArea_Transform && tipsBox_Transform) {
        const engine::Vector3 under = highLightArea_Transform->localPosition();
        PlaceTipsBox({under.x, under.y - kCanvasHalfHeight * 2 / 5, 0});
    }
    Show(handIcon_GO, false);
    if (TextWritingFile::instance) TextWritingFile::instance->LogIntoTheExternalTextFile(gm.userInstallationBonus, "OnBoarding Start bonus");
    // The sum stops at the integer limit instead of wrapping. The new balance must be in place
    // before the text and the store below read it.
    gm.userCoins = SaturatingAdd(gm.userCoins, gm.userInstallationBonus);
    gm.SetPlayerHasUnSyncedProgress(true);
    if (userCoins_Text)
        engine::Tweens::TypeText(*userCoins_Text, engine::Localization::Get().Grouped(gm.userCoins), 1,
                                 engine::Tweens::kScrambleAll);
    PlayerPrefsHandler* prefs = PlayerPrefsHandler::instance.get();
    if (prefs) prefs->SetUserCoins(gm.userCoins);
    gm.canUpdateUserCoins = true;
    gm.onboardingInstructionMoneyClaimed = 1;
    if (prefs) prefs->SetOnboardingMoneyClaimed(1);
    // Raises the launch count that the other prompts test; the daily rewards tip, for example,
    // needs it to be exactly 1.
    gm.numberOfGameLaunches = SaturatingAdd(gm.numberOfGameLaunches, 1);
    if (prefs) prefs->SetNumberofGameLaunched(gm.numberOfGameLaunches);
    if (prefs) prefs->SaveGameDataToConstants();
}

// Continues the counter where PayInstallBonus left it. Step 3 replaces the cash tip with the
// first-drive tip, and step 4 clears the screen and starts the race. A later click that brings the
// counter to 6 shows the garage tip, or closes the layer if the garage has been visited.
void OnboardingInstruction::OnboardingLandingSceneInstruction_oKButton() {
    if (buttonSelection) buttonSelection->Play();
    GameManager& gm = *GameManager::instance;
    const int k = gm.onboardingWelcomeGotItLandingScene++;
    if (gm.onBoardingInstructionGameStartUpMainMenuIntro) {
        if (k == 3) {
            Key(onBoardingInstructionTips_TextKey, "letsgo_firstdrive");
            // The highlight goes back to the centre and is hidden, since this tip points at no
            // object on the screen.
            if (highLightArea_Transform) highLightArea_Transform->SetLocalPosition({0, 0, 0});
            PlaceTipsBox({50, 0, 0});
            Show(handIcon_GO, false);
            Show(highLightArea_GO, false);
            Show(filledArea_GO, true);
            Key(onboardingGotItButton_TextKey, "go");
            PlayVoice(kFirstDriveVoice);
        } else if (k == 4) {
            Show(instructionBG_GO, false);
            ShowTipsLayer(false);
            Show(instruction_GO, false);
            // Ends the touch block that PayInstallBonus deliberately left on after fading the
            // image out.
            if (bgFade_Image) {
                engine::Color c = bgFade_Image->color;
                c.a = 0;
                bgFade_Image->color = c;
                bgFade_Image->raycastTarget = false;
            }
            gm.onBoardingInstruction_GamePlayUI = true;
            OnboardingChallengeMode();
        }
    }
    // Tests the counter after its increase, so this is the click made at step 5.
    if (gm.onboardingWelcomeGotItLandingScene != 6) return;
    if (gm.numberOfVisitinGarage > 0) {
        ShowTipsLayer(false);
        gm.onboardingIsOnscreen = false;
        return;
    }
    Show(handIcon_GO, true);
    Show(onBoardingInstructionOkButton_GO, false);
    Show(highLightArea_GO, true);
    PointAt(nextButtonImage_Transform.get());
    Key(onBoardingInstructionTips_TextKey, "visit_ur_garage");
    // Moves past 6 so that the test above won't match again on a further click. The OK button has
    // been hidden, and the tip is left through the Next button.
    gm.onboardingWelcomeGotItLandingScene = 7;
    PlayVoice(kGarageVoice);
}

// Sets up the challenge and loads its scene. The parameters are set first, since the id and
// location are read after that call.
void OnboardingInstruction::OnboardingChallengeMode() {
    GameManager& gm = *GameManager::instance;
    gm.SetChallengeModeParameters();
    // Some tweens here, such as the fades in Dim and the typed cash text, are not linked to this
    // object, so they have to be ended before the scene is replaced.
    engine::Tweens::KillAll();
    gm.currentScene = SceneName::GameScene;
    gm.onboardingIsOnscreen = false;
    const int id = gm.challengeId;
    // Each location covers twenty ids: 19 is still Green, 20 is City and 45 is MountainDay. An id
    // above 99 leaves the selected location as it was.
    if (id < 20) gm.userLastSelectedLocation = Green;
    else if (id < 40) gm.userLastSelectedLocation = City;
    else if (id < 60) gm.userLastSelectedLocation = MountainDay;
    else if (id < 80) gm.userLastSelectedLocation = MountainNight;
    else if (id <= 99) gm.userLastSelectedLocation = Snow;
    // The scene follows challengeModeLocation, not the location selected above. A value outside
    // the table, or a missing controller, loads nothing.
    const int at = gm.challengeModeLocation;
    if (at >= 0 && at < int(kRaceScenes.size()) && loadSceneController) loadSceneController->LoadLevel(kRaceScenes[size_t(at)]);
}

void OnboardingInstruction::NextButtonAction() { ShowTipsLayer(false); }

// Runs as the second listener of the OK button. Until step 4 has set the flag, each click stops
// the hand; the click that sets it starts the hand.
void OnboardingInstruction::HandAnimation() {
    if (!onBoardingHandIcon_Rect || !onBoardingHand_Image) return;
    if (GameManager::instance->onBoardingInstruction_GamePlayUI) StartPointingHand(*onBoardingHandIcon_Rect, *onBoardingHand_Image, *this);
    else StopPointingHand(*onBoardingHandIcon_Rect, *onBoardingHand_Image);
}

void OnboardingInstruction::DailyRewardsOnboarding() {
    GameManager& gm = *GameManager::instance;
    // The flag is only read here. It is set when the daily rewards panel is closed, so the tip can
    // come back until the player has done that.
    if (gm.numberOfGameLaunches != 1 || gm.onboardingForDailyRewards_int != 0) return;
    ShowTipsLayer(true);
    // There is no OK on this tip: the player is to press the daily rewards button, which hides the
    // layer.
    Show(onBoardingInstructionOkButton_GO, false);
    Show(womenInstructorThumbnail, true);
    Show(highLightArea_GO, true);
    PlaceTipsBox(kDailyTipBox);
    PointAt(dailyRewards_Image.get());
    Show(handIcon_GO, false);
    Key(onBoardingInstructionTips_TextKey, "onboarding_daily_rewards");
    gm.onboardingIsOnscreen = true;
}

void OnboardingInstruction::DailyRewardsOnboardingInstruction() {
    if (buttonSelection) buttonSelection->Play();
    ShowTipsLayer(false);
}

void OnboardingInstruction::DailyRewardsCloseButtonForOnboardingInstructionToStartQuickRace() {
    GameManager& gm = *GameManager::instance;
    // The same condition as for showing the tip, so closing the panel at any other time leaves
    // popUp and the stored flag alone.
    if (gm.numberOfGameLaunches != 1 || gm.onboardingForDailyRewards_int != 0) return;
    gm.popUp = false;
    gm.onboardingForDailyRewards_int = 1;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetDailyRewardsOnboardingInstruction(1);
}

engine::Routine OnboardingInstruction::OnboardingPlayerProfile() {
    co_await engine::WaitForSeconds{0.5f};
    GameManager& gm = *GameManager::instance;
    // The launches 0, 5 and 7 are left out, and the profile must be validated. The last flag keeps
    // the tip from being shown a second time.
    if (OneOf(gm.numberOfGameLaunches, {0, 5, 7}) || gm.validated != 1 || gm.onboardingForPlayerPRofile != 0) co_return;
    ShowTipsLayer(true);
    Show(onBoardingInstructionOkButton_GO, false);
    Show(womenInstructorThumbnail, true);
    Show(highLightArea_GO, true);
    if (tipsBox_Transform && playerProfileReferenceForTipBox_Transform)
        tipsBox_Transform->SetPosition(playerProfileReferenceForTipBox_Transform->position());
    PointAt(playerProfileReferencePicture_Transform.get());
    Show(handIcon_GO, false);
    Key(onBoardingInstructionTips_TextKey, "here_playerprofile");
    gm.onboardingIsOnscreen = true;
    // Marked when shown, not when followed, so a player who ignores the tip won't get it again.
    // The member set at the end lets Update look for the interaction that closes it.
    gm.onboardingForPlayerPRofile = 1;
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetPlayerProfileOnboarding(1);
    onboardingShownedForPlayerPRofile = true;
}

void OnboardingInstruction::DisableOnboardingInPlayerPRofile() {
    GameManager& gm = *GameManager::instance;
    // Called every frame, but acts only while the tip is up and the profile has been used. Both
    // flags are cleared below, so one interaction closes the tip once.
    if (!onboardingShownedForPlayerPRofile || !gm.playerProfileInteracted) return;
    ShowTipsLayer(false);
    gm.onboardingIsOnscreen = false;
    onboardingShownedForPlayerPRofile = false;
    gm.playerProfileInteracted = false;
}

engine::Routine OnboardingInstruction::OnboardingRateUs() {
    co_await engine::WaitForSeconds{1.5f};
    GameManager& gm = *GameManager::instance;
    // Meant for the seventh launch alone; the flag set below stops a repeat during it.
    if (gm.numberOfGameLaunches != 7 || gm.onBoardingInstructionvisitedRateUsOnboarding) co_return;
    ShowTipsLayer(true);
    Show(highLightArea_GO, true);
    PointAt(referAndEarnReference_Transform.get());
    Key(onBoardingInstructionTips_TextKey, "hi_tovanix_rate5star");
    if (tipsBox_Transform) {
        const engine::Vector3 p = tipsBox_Transform->localPosition();
        // Raises the box by 540 * 2 * 0.25 = 270 units from where it stands, less if it would
        // leave the canvas.
        PlaceTipsBox({p.x, p.y + kCanvasHalfHeight * 2 * 0.25f, 0});
    }
    gm.onBoardingInstructionvisitedRateUsOnboarding = true;
    gm.onboardingIsOnscreen = true;
}

void OnboardingInstruction::VisitRateUsOnboarding_OkGotIt() {
    const GameManager& gm = *GameManager::instance;
    // The layer is shared with other tips, so it is hidden only when the rating tip has been shown
    // at this launch count.
    if (gm.onBoardingInstructionvisitedRateUsOnboarding && gm.numberOfGameLaunches == 7) ShowTipsLayer(false);
}

engine::Routine OnboardingInstruction::OnboardingNewUpdateInformation() {
    co_await engine::WaitForSeconds{1.6f};
    const GameManager& gm = *GameManager::instance;
    // Opens the intro pages as update information only if nothing else claims the screen: no
    // prompt, no pop-up, and none of the launches 0, 1, 5 and 7. A rewarded video must also be
    // available and today's free cash bonus still unclaimed. NextButtonActionCommon sets the last
    // flag once the pages have been gone through, which ends these showings.
    if (!gm.isRewardedVideoAvailableToShow || gm.dailyRewardsClaimedDayFreeCashBonus == gm.currentDay ||
        OneOf(gm.numberOfGameLaunches, {0, 1, 5, 7}) || !gm.dailyRewardsToShowOneTime || gm.onboardingIsOnscreen ||
        gm.onboardingNewUpdateInformation != 0 || gm.popUp)
        co_return;
    ShowIntroPage(false);
    Dim(bgFade_Image.get(), 0.6f, 0.5f, true);
}

}  // namespace game

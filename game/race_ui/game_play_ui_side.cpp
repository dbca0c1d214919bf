// The HUD's smaller duties: car 14's booster button, the chase strip's caught marks, the
// second-life offer's way out, and the emoji control's visibility.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/driving/car_controller.h"
#include "game/race_ui/game_play_ui.h"
#include "game/results/ads_manager.h"

namespace game {

namespace {

// ChaseCompletedUIAnim ignores a caught count outside 1 to this limit; ChaseMode_UI takes its
// number of icons from the manager instead.
constexpr int kMaxChaseTargets = 4;
const engine::Color kCaughtGold{1, 0.8235f, 0.1137f, 1};
// Anchored x positions. The pop-up moves sideways only, so its y stays as laid out.
constexpr float kRewardedPopupShownX = 0, kRewardedPopupHiddenX = -2500;
constexpr int kContinueRaceReward = 5;

}  // namespace

// Press and release just flip a flag on the manager, so a hold lasts until MetalXBoosterUp clears
// it.
void GamePlayUI::MetalXBoosterDown() { GameManager::instance->metalXboosterHolding = true; }

void GamePlayUI::MetalXBoosterUp() { GameManager::instance->metalXboosterHolding = false; }

void GamePlayUI::TeslaBooster() {
    if (CarController_Script) CarController_Script->MetalXAccelerationBooster();
}

// Appends the icons in index order, which ChaseCompletedUIAnim relies on when it picks the nth
// caught target by child position. The row isn't cleared first, so a second call would add a
// second set.
void GamePlayUI::ChaseMode_UI() {
    engine::RectTransform* row = targetList_Transform.get();
    if (!row) return;
    const int targets = GameManager::instance->numberOfChaseTargets;
    for (int i = 0; i < targets; ++i) {
        engine::SceneObject& icon = engine::CreateUIObject("ChaseTarget_UI_Top_" + std::to_string(i), row);
        engine::GetRectTransform(icon)->SetSizeDelta({72, 72});
        // Centres the row with 96 between icons: 3 targets sit at -96, 0 and 96, and 4 at -144,
        // -48, 48 and 144.
        engine::GetRectTransform(icon)->SetAnchoredPosition({(float(i) - (targets - 1) / 2.0f) * 96, 0});
        icon.transform().SetLocalScale({1, 1, 0});
        auto& image = icon.AddComponent<engine::Image>();
        image.sprite = engine::Resources::Load<engine::Sprite>("UIElements/Car");
        image.raycastTarget = false;
    }
}

void GamePlayUI::ChaseCompletedUIAnim(int count) {
    if (count < 1 || count > kMaxChaseTargets || !targetList_Transform) return;
    const auto& icons = targetList_Transform->children();
    // The count is 1-based and the row may hold fewer icons, so this check keeps the index count -
    // 1 in range.
    if (size_t(count) > icons.size()) return;
    engine::Transform& icon = *icons[size_t(count) - 1];
    engine::Ref<engine::Image> image = icon.gameObject().GetComponent<engine::Image>();
    // The gold tint waits for the 0.6 s turn to finish. The image is held by Ref and tested again
    // then, as it may be gone by that time.
    engine::Tweens::Rotate(icon, {0, 180, 0}, 0.6f).SetLink(*this).OnComplete([image] {
        if (image) engine::Tweens::ColorTo(*image, kCaughtGold, 0.4f);
    });
    // Runs beside the turn: 0.3 s up and 0.3 s down, so the pulse ends together with it.
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(icon, 1.3f, 0.3f))
        .Append(engine::Tweens::Scale(icon, 1, 0.3f))
        .SetLink(*this);
    if (chaseSuccessfullAudio_UI) chaseSuccessfullAudio_UI->Play();
}

// Raising showedRvInGameplay is what starts the countdown in RVsliderRewardedVideoInUpdate.
void GamePlayUI::ShowGamePlayRewardedPopUp() {
    GameManager& gm = *GameManager::instance;
    showedRvInGameplay = true;
    gm.canShowInterstitialAd = false;
    gm.isGamePlayRewardShown = true;
    // rvVideoMaximumTime is also the time left, so the slider takes its maximum here, before the
    // countdown eats into it.
    if (rvvideoSlider) rvvideoSlider->SetMaxValue(rvVideoMaximumTime);
    if (SoundManager* sound = SoundManager::instance.get()) sound->SetGameEndSnapShot(0);
    if (gamePlayRewardedPopUp) {
        // A slide still running from CloseGamePlayRewardedPopUp would carry the pop-up off again
        // after it is placed.
        engine::Tweens::Kill(gamePlayRewardedPopUp.get());
        gamePlayRewardedPopUp->SetAnchoredPosition({kRewardedPopupShownX, gamePlayRewardedPopUp->anchoredPosition().y});
    }
}

// Counted on the unscaled clock: the race is paused under the offer.
void GamePlayUI::RVsliderRewardedVideoInUpdate() {
    if (!showedRvInGameplay) return;
    rvVideoMaximumTime -= engine::Time::unscaledDeltaTime();
    if (rvvideoSlider) rvvideoSlider->SetValue(rvVideoMaximumTime);
    // With 0.01 s left, a 0.016 s frame takes the time to -0.006 and the offer lapses in that
    // frame.
    if (rvVideoMaximumTime > 0) return;
    showedRvInGameplay = false;
    LooseTheRewardedChanceInGamePlay();
}

// The manager's fields are set before the ad is requested, so they are in place however soon it
// reports back. Clearing receivedRewardFromRv keeps an earlier reward from counting for this
// video.
void GamePlayUI::WatchGamePlayRewardedVideo() {
    GameManager& gm = *GameManager::instance;
    gm.rvRewardType = kContinueRaceReward;
    CloseGamePlayRewardedPopUp();
    gm.showingAdWhileinGamePlay = true;
    gm.receivedRewardFromRv = false;
    // Stops the countdown, which would otherwise end the run while the video plays.
    showedRvInGameplay = false;
    // The video's end resumes the race through the continue pop-up, or ends the run unrewarded.
    if (AdsManager* ads = AdsManager::instance.get()) ads->ShowRewardedAd(nullptr);
}

void GamePlayUI::CloseGamePlayRewardedPopUp() {
    if (gamePlayRewardedPopUp)
        engine::Tweens::MoveAnchoredX(*gamePlayRewardedPopUp, kRewardedPopupHiddenX, 0.2f).SetUpdate(true).SetLink(*this);
}

// Ends the run once the offer has lapsed: time runs at normal speed again, the pause flag drops
// and gameOver is raised. Clearing showedRvInGameplay here as well stops the countdown whichever
// way this is reached.
void GamePlayUI::LooseTheRewardedChanceInGamePlay() {
    GameManager& gm = *GameManager::instance;
    showedRvInGameplay = false;
    engine::Time::SetTimeScale(1);
    if (gm.userLastSelectedGameMode == GameModeId::Challenge) gm.challengeFailed = true;
    gm.gameOver = true;
    gm.isGamePaused = false;
    CloseGamePlayRewardedPopUp();
    if (SoundManager* sound = SoundManager::instance.get()) sound->SetGameStartSnapShot(0);
    if (AdsManager* ads = AdsManager::instance.get()) ads->ClosingRV_PopupWithoutInterest();
}

void GamePlayUI::EmojiEnableControl() {
    const GameManager& gm = *GameManager::instance;
    // Outside multiplayer the control shows just while the controls are being arranged, so that it
    // can be placed.
    const bool shown = gm.userLastSelectedGameMode == GameModeId::Multiplayer ||
                       gm.fromCustomisationButtonNotFromGamePlay || gm.fromCustomisationInGameplay;
    if (emojiTaunt_GO) emojiTaunt_GO->SetActive(shown);
}

}  // namespace game

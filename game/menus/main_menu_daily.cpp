// The landing screen's entry to the daily bonus: opening and closing its panel.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/menus/main_menu.h"

namespace game {

namespace {

constexpr const char* kClaimVoice = "Sounds/VoiceOver/OnBoarding/ClaimYourDailyBonusNow";

void Dim(engine::Image* image, float alpha, float seconds) {
    if (!image) return;
    image->raycastTarget = alpha > 0;
    engine::Tweens::Fade(*image, alpha, seconds);
}

}  // namespace

void MainMenu::DailyRewards() {
    GameManager& gm = *GameManager::instance;
    if (fxCanvas_Canvas && !fxCanvas_Canvas->enabled()) fxCanvas_Canvas->SetEnabled(true);
    if (dailyRewards_Canvas) dailyRewards_Canvas->SetActive(true);
    if (dailyRewardsPanel_Transform) engine::Tweens::MoveAnchoredX(*dailyRewardsPanel_Transform, 0, 0.3f);
    if (panelSlideIn_Sound) panelSlideIn_Sound->Play();
    gm.dailyRewardsActive = true;
    Dim(bgFx_Image.get(), 0.7f, 0.8f);
    if (buttonSelection) buttonSelection->Play();
    gm.canGetTimeInUpdateInDailyRewards = true;
    gm.popUp = true;
    Dim(dailyRewardsBGBottom_Image.get(), 0.6f, 0.4f);
    Dim(dailyRewardsBGheader_Image.get(), 0.6f, 0.4f);
    engine::AudioSource* voice = SoundManager::instance ? SoundManager::instance->onBoardingVoiceOverAudioSource.get() : nullptr;
    if (gm.dailyRewardsClaimed == 0 && voice && !voice->isPlaying()) {
        voiceOverAudioClip = engine::Resources::Load<engine::AudioClip>(kClaimVoice);
        voice->clip = voiceOverAudioClip;
        voice->Play();
    }
    gm.gotTime = true;
    if (dailyBonus_Button) dailyBonus_Button->SetInteractable(false);
}

void MainMenu::CloseButton() {
    GameManager& gm = *GameManager::instance;
    if (bgFx_Image) {
        bgFx_Image->raycastTarget = false;
        engine::Color c = bgFx_Image->color;
        c.a = 0;
        bgFx_Image->color = c;
    }
    Dim(BgFade.get(), 0, 0.8f);
    gm.dailyRewardsActive = gm.canGetTimeInUpdateInDailyRewards = gm.gotTime = false;
    Dim(dailyRewardsBGBottom_Image.get(), 0, 0.4f);
    Dim(dailyRewardsBGheader_Image.get(), 0, 0.4f);
    StartRoutine(CloseFxCanvas());
    if (dailyRewardsGiftIcon_Transform) engine::Tweens::MoveAnchoredX(*dailyRewardsGiftIcon_Transform, 0, 0.3f);
    if (dailyBonus_Button) dailyBonus_Button->SetInteractable(true);
    gm.popUp = false;
    gm.onboardingIsOnscreen = false;
}

engine::Routine MainMenu::CloseFxCanvas() {
    co_await engine::WaitForSeconds{2.4f};
    if (!GameManager::instance->dailyRewardsActive && fxCanvas_Canvas) fxCanvas_Canvas->SetEnabled(false);
}

void MainMenu::CashAnimation() {
    if (cash_Particles) cash_Particles->Play();
}

}  // namespace game

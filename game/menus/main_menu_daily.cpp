// The landing screen's entry to the daily bonus: opening and closing its panel.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "engine/tween/transform_tweens.h"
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

// Takes effect at once, where Dim gets there by a fade.
void SetAlpha(engine::Image* image, float alpha) {
    if (image) image->color.a = alpha;
}

// Tap blocking follows the target alpha, not the current one: at 0.6 the image blocks from the
// first moment, and at 0 it lets taps through while still fading.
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
    // CloseFxCanvas checks this flag after its wait, so setting it here keeps a pending close from
    // switching the canvas off under a reopened panel.
    gm.dailyRewardsActive = true;
    Dim(bgFx_Image.get(), 0.7f, 0.8f);
    if (buttonSelection) buttonSelection->Play();
    gm.canGetTimeInUpdateInDailyRewards = true;
    gm.popUp = true;
    Dim(dailyRewardsBGBottom_Image.get(), 0.6f, 0.4f);
    Dim(dailyRewardsBGheader_Image.get(), 0.6f, 0.4f);
    engine::AudioSource* voice = SoundManager::instance ? SoundManager::instance->onBoardingVoiceOverAudioSource.get() : nullptr;
    // The reminder plays only while the bonus is unclaimed, and it doesn't cut off a voice line
    // already playing on the shared source.
    if (gm.dailyRewardsClaimed == 0 && voice && !voice->isPlaying()) {
        voiceOverAudioClip = engine::Resources::Load<engine::AudioClip>(kClaimVoice);
        voice->clip = voiceOverAudioClip;
        voice->Play();
    }
    gm.gotTime = true;
    // Stays disabled while the panel is open; CloseButton enables it again.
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
    // The three flags drop together, and dailyRewardsActive must be false by the time
    // CloseFxCanvas looks at it.
    gm.dailyRewardsActive = gm.canGetTimeInUpdateInDailyRewards = gm.gotTime = false;
    Dim(dailyRewardsBGBottom_Image.get(), 0, 0.4f);
    Dim(dailyRewardsBGheader_Image.get(), 0, 0.4f);
    StartRoutine(CloseFxCanvas());
    if (watchVideo_Transform) engine::Tweens::MoveAnchoredX(*watchVideo_Transform, -1700, 0.2f);
    if (dailyRewardsGiftIcon_Transform) engine::Tweens::MoveAnchoredX(*dailyRewardsGiftIcon_Transform, 0, 0.3f);
    if (dailyBonus_Button) dailyBonus_Button->SetInteractable(true);
    if (dailyRewards_Canvas) dailyRewards_Canvas->SetActive(false);
    gm.popUp = false;
    gm.onboardingIsOnscreen = false;
}

// The canvas stays on for 2.4 seconds after closing. If the panel is reopened after one second,
// the check at 2.4 finds it active and leaves the canvas on.
engine::Routine MainMenu::CloseFxCanvas() {
    co_await engine::WaitForSeconds{2.4f};
    if (!GameManager::instance->dailyRewardsActive && fxCanvas_Canvas) fxCanvas_Canvas->SetEnabled(false);
}

// Sends the coins from the slot to the header one after another. With six coins the flights last
// 0.6, 0.8 and so on up to 1.6 seconds; the last fade ends at 1.9, just before ResetMoneyAnimation
// acts at 2.
void MainMenu::CashAnimation() {
    if (cash_Particles) cash_Particles->Play();
    for (const engine::Ref<engine::Image>& image : cashIconShouldAnimate_Image) SetAlpha(image.get(), 1);
    // The flying icons pass over the header.
    SetCanvasOrders(1, 0);
    // The coins are moved by anchored position, which agrees with this local position as long as
    // their anchors sit at the holder's centre.
    const engine::Vector3 header = HeaderUserCashPosition_Transform ? HeaderUserCashPosition_Transform->localPosition()
                                                                    : engine::Vector3{};
    engine::Ref<MainMenu> self(this);
    for (size_t k = 0; k < cashIconShouldAnimate_Transform.size(); ++k) {
        if (!cashIconShouldAnimate_Transform[k]) continue;
        // Linked to the menu, and the callback tests its Ref again, so nothing reaches a menu that
        // has been destroyed.
        engine::Tweens::MoveAnchored(*cashIconShouldAnimate_Transform[k], {header.x, header.y}, 0.6f + 0.2f * float(k))
            .SetLink(*this)
            .OnComplete([self, k] {
                if (!self) return;
                if (k < self->cashIconShouldAnimate_Image.size() && self->cashIconShouldAnimate_Image[k])
                    engine::Tweens::Fade(*self->cashIconShouldAnimate_Image[k], 0, 0.3f).SetLink(*self);
                // Each arriving coin starts a pulse of the header's cash icon.
                self->UserCashAnimation();
            });
    }
    StartRoutine(ResetMoneyAnimation());
}

void MainMenu::UserCashAnimation() {
    if (!userCash_Icon) return;
    engine::Ref<MainMenu> self(this);
    // Seven legs of 0.1 seconds alternate between growing and shrinking. The odd count ends at
    // 1.3, so the completion step has to bring the scale back to 1.
    engine::Tweens::Scale(*userCash_Icon, 1.3f, 0.1f)
        .SetLoops(7, engine::LoopType::Yoyo)
        .SetLink(*this)
        .OnComplete([self] {
            if (!self || !self->userCash_Icon) return;
            engine::Tweens::Scale(*self->userCash_Icon, 1, 0.1f).SetLink(*self);
            self->SetCanvasOrders(0, 1);
        });
}

// The two seconds must outlast the slowest coin. More coins or longer flights in CashAnimation
// need a longer wait here, or coins would jump back in mid-flight.
engine::Routine MainMenu::ResetMoneyAnimation() {
    co_await engine::WaitForSeconds{2};
    if (dailyRewardsSlotCash_Transform.size() < 2 || !dailyRewardsSlotCash_Transform[1]) co_return;
    const engine::Vector3 slot = dailyRewardsSlotCash_Transform[1]->localPosition();
    // Only x and y go back to the slot; each coin keeps its own depth.
    for (const engine::Ref<engine::RectTransform>& icon : CashIconAnimation_Transform)
        if (icon) icon->SetLocalPosition({slot.x, slot.y, icon->localPosition().z});
    for (const engine::Ref<engine::Image>& image : cashIconShouldAnimate_Image) SetAlpha(image.get(), 0);
}

// The canvas with the higher order is drawn on top: (1, 0) lets the coins pass over the header,
// and (0, 1) puts the header in front again.
void MainMenu::SetCanvasOrders(int mainMenu, int header) {
    if (mainMenu_Canvas) mainMenu_Canvas->sortingOrder = mainMenu;
    if (header_Canvas) header_Canvas->sortingOrder = header;
}

}  // namespace game

/*
 * Shows the reward for a watched video ad and pays it out. RewardsPopupAnimation covers the screen
 * with the blocker and branches on GameManager::rvRewardType: a cash pop-up, the continue pop-up,
 * or just the AdsManager callback. Cash is paid only when the claim button is pressed, and
 * cashRewardPending_, set when the pop-up opens, lets that happen once; the continue button
 * instead sets the paused race going again. Start has to run first, since it finds the pop-ups and
 * connects both buttons.
 */
#include "game/core/preloading_canvas.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/singleton.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/saturating_sum.h"
#include "game/core/sound_manager.h"
#include "game/core/text_writing_file.h"
#include "game/results/ads_manager.h"

namespace game {

namespace {

constexpr float kPopupSlide = 0.3f;
constexpr int kContinueRace = 5;
constexpr int kFirstCallbackOnly = 6, kLastCallbackOnly = 13;

// Which display refreshes once the cash is credited.
enum class Refresh { Header, HeaderWithParticles, ResultScreen, ResultOfTheMode };

// Rewarded-video rewards 1 to 4; a negative amount pays the race cash again.
struct CashReward {
    int amount;
    const char* key;
    Refresh refresh;
};
constexpr int kRaceCash = -1;
// Indexed by reward type minus 1, so the order matters: type 2 is kCashRewards[1], which pays 500
// and refreshes the header.
constexpr CashReward kCashRewards[] = {
    {5000, "u_got_cash_cc", Refresh::HeaderWithParticles},
    {500, "u_got_cash_cc", Refresh::Header},
    {1000, "u_got_cash_cc", Refresh::ResultScreen},
    {kRaceCash, "u_got_addcash_cc", Refresh::ResultOfTheMode},
};

// Null for types outside 1 to 4, which the callers take to mean that no cash is due.
const CashReward* CashRewardOf(int type) {
    return type >= 1 && type <= int(std::size(kCashRewards)) ? &kCashRewards[type - 1] : nullptr;
}

int AmountOf(const CashReward& reward, const GameManager& gm) {
    return reward.amount == kRaceCash ? gm.totalCashEarnedInThisRace : reward.amount;
}

void SetRefreshFlags(Refresh refresh, GameManager& gm) {
    switch (refresh) {
        // Falls through on purpose: the particles come with the header refresh, so both flags are
        // set.
        case Refresh::HeaderWithParticles: gm.cashParticlesCanPlay = true; [[fallthrough]];
        case Refresh::Header: gm.canUpdateUserCoins = true; break;
        case Refresh::ResultScreen: gm.updateCashInGameOverAfterAdWatched = true; break;
        case Refresh::ResultOfTheMode:
            if (gm.userLastSelectedGameMode == CareerRace) gm.updateCashinCareerRaceGameOverAfterAdWatched = true;
            else gm.updateCashInGameOverAfterAdWatched = true;
            break;
    }
}

template <class T>
T* FindOn(const char* path) {
    engine::SceneObject* o = engine::SceneObject::Find(path);
    return o ? o->GetComponent<T>() : nullptr;
}

engine::RectTransform* RectAt(const char* path) {
    engine::SceneObject* o = engine::SceneObject::Find(path);
    return o ? engine::GetRectTransform(*o) : nullptr;
}

void Slide(engine::RectTransform* popup, float x, bool unscaled) {
    if (popup) engine::Tweens::MoveAnchoredX(*popup, x, kPopupSlide).SetUpdate(unscaled);
}

}  // namespace

void PreloadingCanvas::Awake() { engine::ClaimSingleton(instance, this); }

void PreloadingCanvas::Start() {
    // These paths must match the object names given in BuildRewardPopups; a missing object leaves
    // a null reference, which the later steps skip. The blocker and the message key are not looked
    // up, as the builder assigns them.
    rewardsPopup_Transform = RectAt("Preloading Canvas/Reward_Popup");
    reward_Text = FindOn<engine::Text>("Preloading Canvas/Reward_Popup/RewardMessage_Text");
    rewardClaim_Button = FindOn<engine::Button>("Preloading Canvas/Reward_Popup/Claim_Button");
    continueGameButton = FindOn<engine::Button>("Preloading Canvas/RewardGranted_Popup/Continue_Button");
    continueGamePopup_Transform = RectAt("Preloading Canvas/RewardGranted_Popup");
    if (rewardClaim_Button)
        claimToken_ = rewardClaim_Button->onClick.AddListener([this] { RewardsForWatchingRewardedVideoAd(); });
    if (continueGameButton)
        continueToken_ = continueGameButton->onClick.AddListener([this] { ContinueAfterLifeReward(); });
}

void PreloadingCanvas::OnDestroy() {
    // The listeners capture this, so a button that outlives the component must not keep them.
    if (rewardClaim_Button && claimToken_) rewardClaim_Button->onClick.RemoveListener(claimToken_);
    if (continueGameButton && continueToken_) continueGameButton->onClick.RemoveListener(continueToken_);
    // A duplicate being destroyed must not clear the reference to the live one.
    if (instance.get() == this) instance.Reset();
}

void PreloadingCanvas::RewardsPopupAnimation() {
    if (!GameManager::instance) return;
    GameManager& gm = *GameManager::instance;
    const int type = gm.rvRewardType;
    // Returns before the time scale and the sound are restored: that waits for
    // ContinueAfterLifeReward, so this slide runs on unscaled time.
    if (type == kContinueRace) {
        RewardsAdBGblocker();
        Slide(continueGamePopup_Transform.get(), kShownX, true);
        return;
    }
    gm.isAdShown = false;
    RewardsAdBGblocker();
    if (const CashReward* reward = CashRewardOf(type)) {
        CashRewardPopUp(AmountOf(*reward, gm), reward->key);
    } else if (type >= kFirstCallbackOnly && type <= kLastCallbackOnly) {
        gm.rewardedVideoPopupOSkeyControl = true;
        if (AdsManager* ads = AdsManager::instance.get()) ads->RunRewardedCallback();
        // No pop-up opens for types 6 to 13, so no button would take the blocker away.
        RewardsAdClosedByUser();
    } else {
        RewardsAdClosedByUser();  // an unknown type: nothing to show, so nothing may stay covered
    }
    engine::Runtime::Current().SetTimeScale(1);
    if (SoundManager::instance) SoundManager::instance->YandexAdStartSnapShot(0);
}

void PreloadingCanvas::CashRewardPopUp(int value, const std::string& key) {
    if (GameManager::instance) GameManager::instance->rewardedVideoPopupOSkeyControl = true;
    cashRewardPending_ = true;
    // Runs on scaled time, so it would stand still at time scale 0; RewardsPopupAnimation sets the
    // scale to 1 after this call.
    Slide(rewardsPopup_Transform.get(), kShownX, false);
    // Without a label the pop-up still opens and can be claimed.
    if (!reward_TextKey) return;
    reward_TextKey->SetIntValues(value);
    reward_TextKey->SetKeyForText(key);
}

void PreloadingCanvas::RewardsForWatchingRewardedVideoAd() {
    if (!GameManager::instance) return;
    GameManager& gm = *GameManager::instance;
    // The reward and its flags reach the store as one commit.
    engine::PrefsGroup group;
    RewardsAdClosedByUser();
    Slide(rewardsPopup_Transform.get(), kHiddenX, false);
    gm.rewardedVideoPopupOSkeyControl = false;
    // The type and, for type 4, the race total are read again here rather than kept from the
    // pop-up, so both must stay unchanged until the claim.
    const CashReward* reward = CashRewardOf(gm.rvRewardType);
    // A second press still closes the pop-up and saves, but finds the flag cleared and adds
    // nothing.
    if (reward && cashRewardPending_) {
        cashRewardPending_ = false;
        const int amount = AmountOf(*reward, gm);
        if (TextWritingFile::instance)
            TextWritingFile::instance->LogIntoTheExternalTextFile(
                amount, "RewardsForWatchingRewardedVideoAd :: rvRewardType " + std::to_string(gm.rvRewardType));
        gm.userCoins = SaturatingAdd(gm.userCoins, amount);
        if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SetUserCoins(gm.userCoins);
        SetRefreshFlags(reward->refresh, gm);
        gm.SetPlayerHasUnSyncedProgress(1);
    }
    if (PlayerPrefsHandler::instance) PlayerPrefsHandler::instance->SaveGameDataToConstants();
}

void PreloadingCanvas::ContinueAfterLifeReward() {
    if (!GameManager::instance) return;
    GameManager& gm = *GameManager::instance;
    gm.isAdShown = false;
    // Unscaled, because the time scale goes back to 1 only further down.
    Slide(continueGamePopup_Transform.get(), kHiddenX, true);
    RewardsAdClosedByUser();
    engine::Runtime::Current().SetTimeScale(1);
    if (SoundManager::instance) SoundManager::instance->YandexAdStartSnapShot(0);
    gm.isGamePaused = false;
    gm.showingAdWhileinGamePlay = false;
    gm.receivedRewardFromRv = true;
    if (SoundManager::instance) SoundManager::instance->SetGameStartSnapShot(0);
}

void PreloadingCanvas::RewardsAdBGblocker() {
    if (bg_Image) {
        // A fade still running from the last RewardsAdClosedByUser would otherwise pull the alpha
        // back to 0.
        engine::Tweens::Kill(static_cast<const engine::Component*>(bg_Image.get()));
        engine::Color c = bg_Image->color;
        c.a = 0.5f;
        bg_Image->color = c;
        bg_Image->raycastTarget = true;
    }
    if (bg_Tranform) {
        engine::Tweens::Kill(static_cast<const engine::Component*>(bg_Tranform.get()));
        bg_Tranform->SetAnchoredPosition({kShownX, bg_Tranform->anchoredPosition().y});
    }
}

// Hides only the blocker; a caller with an open pop-up slides that away itself.
void PreloadingCanvas::RewardsAdClosedByUser() {
    if (bg_Image) {
        engine::Tweens::Fade(*bg_Image, 0, 0.3f).SetUpdate(true);
        // Taps pass through at once, without waiting for the 0.3 s fade.
        bg_Image->raycastTarget = false;
    }
    if (bg_Tranform) engine::Tweens::MoveAnchoredX(*bg_Tranform, kHiddenX, 0.2f).SetUpdate(true);
}

}  // namespace game

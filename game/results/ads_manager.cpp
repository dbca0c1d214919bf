/*
 * Runs the rewarded and interstitial advert breaks and decides how often a rewarded video may be
 * offered. A rewarded break starts in ShowRewardedAd; the service's two callbacks lead to the
 * opening step and then to the reward or error step, and both of those end in OnRewardedAdClosed.
 * The steps pass the outcome along through flags on the GameManager, so these must be set before
 * the closing step reads them. Offers run on a separate timer whose wait grows with refusals and
 * drops back once the player shows interest.
 */
#include "game/results/ads_manager.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/singleton.h"
#include "engine/device/advert_service.h"
#include "game/core/game_manager.h"
#include "game/core/preloading_canvas.h"
#include "game/core/sound_manager.h"
#include "game/race_ui/game_play_ui.h"

namespace game {

namespace {

// Unscaled, so the offer and advert timers keep running while the race is slowed or stopped.
float Now() { return engine::Time::unscaledTime(); }

SoundManager* Sound() { return SoundManager::instance.get(); }

bool InRace(const GameManager& gm) { return gm.currentScene == SceneName::GameScene; }

}  // namespace

void AdsManager::Awake() {
    if (!engine::ClaimSingleton(instance, this)) return;
    // All the clocks start from now, so the first offer also has to sit out a full wait.
    lastShownInterstitialAdTime = rewardedVideoOfferScanStartTime = rvOfferingLastCheckTime = Now();
    // Whether an offer may be made follows the service: no ready video, no offer. The service
    // says when that changes, so nothing is asked frame by frame.
    engine::AdvertService& service = engine::AdvertService::Get();
    engine::Ref<AdsManager> self(this);
    service.onRewardedReadyChanged.Subscribe([self] {
        if (self) self->FollowVideoAvailability();
    });
    // The subscription reports only changes, so the present state is read once here.
    FollowVideoAvailability();
}

void AdsManager::Start() { ShowBlocker(false); }

void AdsManager::FollowVideoAvailability() {
    if (GameManager* gm = GameManager::instance.get())
        gm->isRewardedVideoAvailableToShow = engine::AdvertService::Get().rewardedReady();
}

void AdsManager::ShowBlocker(bool shown) {
    if (blockerImageGO) blockerImageGO->SetActive(shown);
}

void AdsManager::AdvertEndsAudio() {
    if (SoundManager* sound = Sound()) {
        sound->SetGameStartSnapShot(0);
        sound->EnableMariaVoice(0);
        sound->YandexAdStartSnapShot(0);
    }
}

// May be called often; it does its work only once per check interval. The comparison is strict:
// with a scan begun at 100 s and a wait of 60 s, the flag turns true at the first check after 160
// s. A restarted scan likewise clears the flag only at the next check.
void AdsManager::Handle_RV_Offerings() {
    const float now = Now();
    if (now - rvOfferingLastCheckTime <= kOfferCheckInterval) return;
    rvOfferingLastCheckTime = now;
    GameManager::instance->canshowRewardedVideoPopup =
        rewardedVideoOfferScanStartTime + rewardedVideoOfferTimeDuration < now;
}

// Each refusal lengthens the wait by one step up to the ceiling and restarts it from now.
void AdsManager::ClosingRV_PopupWithoutInterest() {
    rewardedVideoOfferTimeDuration = std::min(rewardedVideoOfferTimeDuration + kOfferWaitStep, kOfferWaitCeiling);
    rewardedVideoOfferScanStartTime = Now();
}

void AdsManager::CareerModeRV_ButtonShown() { rewardedVideoOfferScanStartTime = Now(); }

void AdsManager::RV_InterestedToWatch() { rewardedVideoOfferTimeDuration = kOfferWait; }

// The blocker covers the gap until the advert opens. The reward and error steps lower it too,
// since a break can fail without ever opening.
void AdsManager::ShowRewardedAd(RewardedAdCallback callback) {
    GameManager& gm = *GameManager::instance;
    onCompletedRewardedAd = std::move(callback);
    ShowBlocker(true);
    if (InRace(gm) && !gm.gameOver) gm.isGamePaused = true;
    engine::Ref<AdsManager> self(this);
    engine::AdvertService::Get().ShowRewarded(
        [self] {
            if (self) self->OnRewardedAdOpened();
        },
        [self](bool rewarded) {
            if (self) self->RewardedBreakComplete(rewarded);
        });
}

void AdsManager::OnRewardedAdOpened() {
    GameManager& gm = *GameManager::instance;
    if (SoundManager* sound = Sound()) sound->YandexAdStopSnapShot(0);
    ShowBlocker(false);
    gm.isPlayerRewarded = gm.receivedRewardFromRv = false;
    gm.isAdShown = true;
}

void AdsManager::RewardedBreakComplete(bool isRewarded) {
    if (isRewarded) OnRewardedAdReward();
    else OnRewardedAdError();
}

// Both reward flags go up before the closing step, which would otherwise treat the break as
// unrewarded and run the callback.
void AdsManager::OnRewardedAdReward() {
    GameManager& gm = *GameManager::instance;
    ShowBlocker(false);
    gm.isPlayerRewarded = gm.receivedRewardFromRv = gm.isAdShown = true;
    rewardedVideoOfferTimeDuration = kOfferWait;
    OnRewardedAdClosed();
}

void AdsManager::OnRewardedAdError() {
    GameManager& gm = *GameManager::instance;
    ShowBlocker(false);
    gm.isPlayerRewarded = gm.receivedRewardFromRv = gm.isAdShown = false;
    engine::Time::SetTimeScale(1);
    if (SoundManager* sound = Sound()) sound->YandexAdStartSnapShot(0);
    OnRewardedAdClosed();
}

// The callback is taken out and the member cleared before the call, so a callback that requests
// another advert can store its own without losing it, and a second run does nothing.
void AdsManager::RunRewardedCallback() {
    RewardedAdCallback callback = std::move(onCompletedRewardedAd);
    onCompletedRewardedAd = nullptr;
    if (callback) callback();
}

// The stored callback runs here only when no reward was earned; after a reward it stays stored and
// the rewards popup plays instead. In a race, a missed reward goes to the HUD, or without a HUD
// counts as a refused offer.
void AdsManager::OnRewardedAdClosed() {
    GameManager& gm = *GameManager::instance;
    ShowBlocker(false);
    lastShownRewardedVideoTime = Now();
    if (!InRace(gm)) {
        gm.isAdShown = false;
        engine::Time::SetTimeScale(1);
        if (SoundManager* sound = Sound()) sound->YandexAdStartSnapShot(0);
        if (!gm.isPlayerRewarded) RunRewardedCallback();
    } else if (!gm.receivedRewardFromRv) {
        gm.isAdShown = false;
        if (GamePlayUI* hud = GamePlayUI::instance.get()) hud->LooseTheRewardedChanceInGamePlay();
        else ClosingRV_PopupWithoutInterest();
        if (SoundManager* sound = Sound()) sound->YandexAdStartSnapShot(0);
        RunRewardedCallback();
    }
    if (!gm.isPlayerRewarded) return;
    if (PreloadingCanvas* popups = PreloadingCanvas::instance.get()) popups->RewardsPopupAnimation();
    // Cleared last, because the branches above choose their path by these flags.
    gm.isPlayerRewarded = gm.receivedRewardFromRv = false;
}

// The callback runs before this returns, so callers must be ready for it at once.
void AdsManager::ShowInterstitial(AdCallback adCallBack) {
    GameManager::instance->canShowInterstitialAd = true;
    onCompletedInterstitialAd = std::move(adCallBack);
    OnInterstitialFail();
}

// The common end of an interstitial, shown or not. In a race with a popup open, the time scale is
// left alone.
void AdsManager::OnInterstitialFail() {
    GameManager& gm = *GameManager::instance;
    gm.isAdShown = false;
    if (InRace(gm) && !gm.popUp) engine::Time::SetTimeScale(1);
    AdvertEndsAudio();
    AdCallback callback = std::move(onCompletedInterstitialAd);
    onCompletedInterstitialAd = nullptr;
    if (callback) callback();
}

void AdsManager::OnInterstitialShown() {
    // Stamped first, so the callback already sees the new time.
    lastShownInterstitialAdTime = Now();
    OnInterstitialFail();
}

engine::Routine AdsManager::ShowTheRewardsPopupAnimation() {
    co_await engine::NextFrame{};
    if (PreloadingCanvas* popups = PreloadingCanvas::instance.get()) popups->RewardsPopupAnimation();
    rewardedVideoOfferTimeDuration = kOfferWait;
}

engine::Routine AdsManager::SetTimeScale() {
    co_await engine::WaitForSeconds{0.3f};
    engine::Time::SetTimeScale(0);
}

}  // namespace game

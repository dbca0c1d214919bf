#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class SceneObject;
}

namespace game {

// Paces the rewarded-video offers and runs the game's side of an advert: the blocker while a
// video is requested, the race pause, the time scale, the audio and the hand-over of the reward
// to the reward pop-up. The advertising service is reached through engine::AdvertService.
class AdsManager : public engine::Component {
public:
    using AdCallback = std::function<void()>;
    using RewardedAdCallback = std::function<void()>;

    static constexpr float kOfferWait = 120, kOfferWaitStep = 30, kOfferWaitCeiling = 240;
    static constexpr float kOfferCheckInterval = 2;

    static inline engine::Ref<AdsManager> instance;

    engine::Ref<engine::SceneObject> blockerImageGO;
    float rewardedVideoOfferTimeDuration = kOfferWait;
    float rewardedVideoOfferScanStartTime = 0;
    float rvOfferingLastCheckTime = 0;
    float lastShownInterstitialAdTime = 0;
    float lastShownRewardedVideoTime = 0;
    AdCallback onCompletedInterstitialAd;
    RewardedAdCallback onCompletedRewardedAd;
    int interstitialRetryAttempt = 0, rewardedRetryAttempt = 0;

    // Settings of an advertising service; empty, and nothing reads them.
    std::string MaxSdkKey, InterstitialAdUnitId, RewardedAdUnitId;

    void Awake() override;
    void Start() override;

    void ShowRewardedAd(RewardedAdCallback callback);
    void RewardedBreakComplete(bool isRewarded);
    void OnRewardedAdOpened();
    void OnRewardedAdReward();
    void OnRewardedAdError();
    void OnRewardedAdClosed();

    void ShowInterstitial(AdCallback adCallBack);
    void OnInterstitialFail();
    void OnInterstitialShown();

    void Handle_RV_Offerings();
    void ClosingRV_PopupWithoutInterest();
    void CareerModeRV_ButtonShown();
    void RV_InterestedToWatch();

    engine::Routine ShowTheRewardsPopupAnimation();
    engine::Routine SetTimeScale();
    void YandexSDKInitializeListener() {}
    void InitializeRewardedAds() {}

    // Runs the rewarded callback once and forgets it.
    void RunRewardedCallback();

private:
    void FollowVideoAvailability();
    void ShowBlocker(bool shown);
    void AdvertEndsAudio();
};

// The AdsManager's persistent object and its input blocker on `canvas`, hidden.
AdsManager& BuildAdsManager(engine::SceneObject& canvas);

}  // namespace game

// The advert pacing and the rewarded-video flow against the desktop's advertising service,
// which has no advert unless a test makes one ready.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/device/advert_service.h"
#include "engine/ui/image.h"
#include "game/core/game_manager.h"
#include "game/core/preloading_canvas.h"
#include "game/menus/landing_fixture.h"
#include "game/results/ads_manager.h"

using namespace game;

namespace {

// Usable only while a LandingFixture is alive, which is why each test creates one first.
AdsManager& Ads() { return *AdsManager::instance; }

}  // namespace

TEST(AdsManager, EveryRefusedOfferLengthensTheWaitByThirtySecondsUpToFourMinutes) {
    LandingFixture f;
    // From 120 s each refusal adds 30: 150, 180, 210, 240. The fifth entry repeats 240 to show the
    // limit holds.
    const float expected[] = {150, 180, 210, 240, 240};
    for (float wait : expected) {
        // Moving the clock on between refusals makes each start time differ, so one left over from
        // the previous refusal would be noticed.
        f.h.Seconds(1);
        Ads().ClosingRV_PopupWithoutInterest();
        EXPECT_FLOAT_EQ(Ads().rewardedVideoOfferTimeDuration, wait);
        EXPECT_FLOAT_EQ(Ads().rewardedVideoOfferScanStartTime, engine::Time::unscaledTime());
    }
    // Interest in a video drops the wait from the 240 s limit straight back to 120.
    Ads().RV_InterestedToWatch();
    EXPECT_FLOAT_EQ(Ads().rewardedVideoOfferTimeDuration, 120);
}

TEST(AdsManager, TheOfferCheckLooksAtMostEveryTwoSecondsOnTheUnscaledClock) {
    LandingFixture f;
    GameManager& gm = f.gm();
    // Cleared by hand, so that a true value further down can only have been set afterwards.
    gm.canshowRewardedVideoPopup = false;
    engine::Time::SetTimeScale(0);  // a paused game does not stop the pacing
    // More than the two-second gap between checks, so this call is refused by the 120 s wait and
    // not by the gap.
    f.h.Seconds(2.5f);
    Ads().Handle_RV_Offerings();
    EXPECT_FALSE(gm.canshowRewardedVideoPopup);  // 120 s have not passed
    const float checked = Ads().rvOfferingLastCheckTime;
    f.h.Seconds(120);
    // 2.5 + 120 + 1 makes 123.5 s on the unscaled clock, past the 120 s wait.
    f.h.Seconds(1);
    Ads().Handle_RV_Offerings();
    EXPECT_TRUE(gm.canshowRewardedVideoPopup);
    const float again = Ads().rvOfferingLastCheckTime;
    EXPECT_GT(again, checked);
    // Only one second after the last check. The flag is cleared again, so a check that did run
    // would show by setting it or by moving its time.
    f.h.Seconds(1);
    gm.canshowRewardedVideoPopup = false;
    Ads().Handle_RV_Offerings();  // within 2 s: nothing changes
    EXPECT_FALSE(gm.canshowRewardedVideoPopup);
    EXPECT_FLOAT_EQ(Ads().rvOfferingLastCheckTime, again);
}

TEST(AdsManager, NoOfferIsAvailableUntilTheServiceHasAVideoReady) {
    LandingFixture f;
    f.h.Seconds(5);
    EXPECT_FALSE(f.gm().isRewardedVideoAvailableToShow);
    // Pacing and availability are separate flags: the wait may allow an offer while there is no
    // video to show.
    EXPECT_TRUE(f.gm().canshowRewardedVideoPopup);
    engine::AdvertService::Get().SetRewardedReady(true);
    f.h.Frames(1);
    EXPECT_TRUE(f.gm().isRewardedVideoAvailableToShow);
    engine::AdvertService::Get().SetRewardedReady(false);
    f.h.Frames(1);
    EXPECT_FALSE(f.gm().isRewardedVideoAvailableToShow);
}

// The manager does nothing per frame: the service's word reaches the offers in the same frame.
TEST(AdsManager, TheOffersFollowTheServiceAsSoonAsItSpeaksWithoutAFrame) {
    LandingFixture f;
    engine::AdvertService& service = engine::AdvertService::Get();
    service.SetRewardedReady(true);
    EXPECT_TRUE(f.gm().isRewardedVideoAvailableToShow);
    // Showing uses up the ready video, so the service has to announce a new one after this one
    // ends.
    Ads().ShowRewardedAd([] {});
    EXPECT_FALSE(f.gm().isRewardedVideoAvailableToShow) << "the ready video is being shown";
    service.EndShownVideo(false);
    service.SetRewardedReady(true);
    EXPECT_TRUE(f.gm().isRewardedVideoAvailableToShow);
    service.SetRewardedReady(false);
    EXPECT_FALSE(f.gm().isRewardedVideoAvailableToShow);
}

TEST(AdsManager, ARequestWithoutAVideoRunsItsCallbackOnceAndPaysNothing) {
    LandingFixture f;
    const int coins = f.gm().userCoins;
    int calls = 0;
    // Stopped beforehand, so the time scale of 1 expected below proves that the refused request
    // set it running again.
    engine::Time::SetTimeScale(0);
    Ads().ShowRewardedAd([&calls] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Ads().onCompletedRewardedAd);
    EXPECT_FLOAT_EQ(engine::Runtime::Current().timeScale(), 1);
    EXPECT_FALSE(f.gm().isAdShown);
    EXPECT_FALSE(Ads().blockerImageGO->activeSelf());
    // The callback was dropped after its first run, so asking for it again must change nothing.
    Ads().RunRewardedCallback();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f.gm().userCoins, coins);
}

TEST(AdsManager, AWatchedVideoOfACallbackTypeHandsOverToThePopupWhichRunsTheCallbackOnce) {
    // A new landing scene for each type keeps the call count, coins and flags of one pass out of
    // the next.
    for (int type = 6; type <= 13; ++type) {
        LandingFixture f;
        engine::AdvertService& service = engine::AdvertService::Get();
        const int coins = f.gm().userCoins;
        service.SetRewardedReady(true);
        f.gm().rvRewardType = type;
        int calls = 0;
        Ads().ShowRewardedAd([&calls] { ++calls; });
        EXPECT_TRUE(service.showing()) << type;
        EXPECT_TRUE(f.gm().isAdShown) << type;
        service.EndShownVideo(true);
        // The callback has already run when EndShownVideo returns; the explicit pop-up animation
        // below must not run it a second time.
        EXPECT_EQ(calls, 1) << type;
        EXPECT_FALSE(Ads().onCompletedRewardedAd) << type;
        EXPECT_FALSE(f.gm().isPlayerRewarded) << type;
        EXPECT_EQ(f.gm().userCoins, coins) << type;  // the pop-up pays nothing itself
        PreloadingCanvas::instance->RewardsPopupAnimation();
        EXPECT_EQ(calls, 1) << type;
        f.h.Seconds(0.5f);
        // Once the pop-up has settled, its background must no longer catch presses meant for what
        // lies beneath.
        EXPECT_FALSE(PreloadingCanvas::instance->bg_Image->raycastTarget) << type;
    }
}

TEST(AdsManager, AnInterstitialIsNeverShownAndItsCompletionRunsAtOnce) {
    LandingFixture f;
    int calls = 0;
    Ads().ShowInterstitial([&calls] { ++calls; });
    EXPECT_EQ(calls, 1);
    // The permission stays set although no advert was shown.
    EXPECT_TRUE(f.gm().canShowInterstitialAd);
    // The count stays at 1, so the earlier callback is not kept and run again by a request that
    // brings none.
    Ads().ShowInterstitial(nullptr);  // no callback: only the time scale and audio steps
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(f.gm().isAdShown);
}

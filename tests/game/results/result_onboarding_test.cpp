// The first race's result: the onboarding skip button shown with the home tip, and the
// watch-and-earn offer's close, which lengthens the wait before the next advert offer.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "game/results/ads_manager.h"
#include "game/support/tap.h"
#include "tests/game/results/result_fixture.h"

using namespace game;

TEST(ResultOnboarding, TheFirstRaceResultShowsTheSkipButtonWhichEndsTheOnboarding) {
    ResultFixture f;
    f.Enter(Challenge, Green, [](GameManager& gm) { gm.onBoardingInstruction_GamePlayUI = true; });
    f.Race(0.4f, 0, 0, 40);
    f.screen().Crashed();
    ASSERT_TRUE(f.h.RunUntil([&] { return f.screen().skip_Button && f.screen().skip_Button->gameObject().activeInHierarchy(); }, 20));
    f.Seconds(0.5f);
    TapAt(f.h, f.screen().skip_Button->gameObject());
    EXPECT_EQ(engine::Prefs::Get().GetInt("OBS"), 1);
    EXPECT_EQ(f.gm().onBoardingSkipButton_int, 1);
    EXPECT_FALSE(f.screen().onboardingHighlight2_GO->activeInHierarchy());
    EXPECT_FALSE(f.gm().onBoardingInstruction_GamePlayUI);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST(ResultOnboarding, ClosingTheWatchAndEarnOfferLengthensTheAdvertWait) {
    ResultFixture f;
    f.Enter(Endless);
    f.Race(1.0f, 0, 0, 100);
    f.screen().Crashed();
    f.Seconds(1);
    ASSERT_TRUE(f.screen().offerClose_Button);
    f.screen().offerClose_Button->onClick.Invoke();  // no offer slides in without a video, so no finger reaches it
    EXPECT_FLOAT_EQ(AdsManager::instance->rewardedVideoOfferTimeDuration, 150);
}

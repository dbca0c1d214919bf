// The second-life offer after a crash in Endless, made only while the advertising service has a
// video ready: the pop-up shows over the paused race, and declining it or letting its countdown
// run out ends the run and lengthens the wait before the next offer.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/device/advert_service.h"
#include "engine/ui/rect_transform.h"
#include "game/driving/race_fixture.h"
#include "game/race_ui/game_play_ui.h"
#include "game/results/ads_manager.h"
#include "game/support/tap.h"

using namespace game;

namespace {

struct SecondLife : RaceFixture {
    // An Endless run 1.5 km long when the car crashes.
    void CrashAfterAKilometreAndAHalf(bool videoReady) {
        engine::AdvertService::Get().SetRewardedReady(videoReady);
        Enter(0, [](GameManager& gm) { gm.userLastSelectedGameMode = GameModeId::Endless; });
        StartedByServer();
        Seconds(1);
        gm().userTravelledDistance = 1.5f;
        gm().carCollision = gm().majorCollision = true;
        Frames(2);
    }
    float PopupX() { return GamePlayUI::instance->gamePlayRewardedPopup_Transform->anchoredPosition().x; }
};

}  // namespace

TEST(SecondLifeOffer, WithoutAVideoACrashEndsTheRunAndNoPopupShows) {
    SecondLife race;
    race.CrashAfterAKilometreAndAHalf(false);
    EXPECT_TRUE(race.gm().gameOver);
    race.Seconds(1.5f);
    EXPECT_FALSE(race.gm().isGamePlayRewardShown);
    EXPECT_FLOAT_EQ(race.PopupX(), 3000);
}

TEST(SecondLifeOffer, AReadyVideoBringsThePopupOverThePausedRaceAndNoThanksEndsTheRun) {
    SecondLife race;
    race.CrashAfterAKilometreAndAHalf(true);
    EXPECT_FALSE(race.gm().gameOver);
    EXPECT_TRUE(race.gm().reBirth);
    race.Seconds(1.5f);
    ASSERT_TRUE(race.gm().isGamePlayRewardShown);
    EXPECT_TRUE(race.gm().isGamePaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FLOAT_EQ(race.PopupX(), 0);
    engine::Transform* close = GamePlayUI::instance->gamePlayRewardedPopup_Transform->transform().Find("Close_Button");
    ASSERT_TRUE(close);
    TapAt(race.h, close->gameObject());
    EXPECT_TRUE(race.gm().gameOver);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(AdsManager::instance->rewardedVideoOfferTimeDuration, 150);
}

TEST(SecondLifeOffer, TheCountdownRunningOutEndsTheRunOnTheUnscaledClock) {
    SecondLife race;
    race.CrashAfterAKilometreAndAHalf(true);
    race.Seconds(1.5f);
    ASSERT_TRUE(race.gm().isGamePlayRewardShown);
    race.Seconds(GamePlayUI::instance->gamePlayRewardedMaxTime + 0.5f);
    EXPECT_TRUE(race.gm().gameOver);
    EXPECT_FALSE(race.gm().isGamePaused);
    EXPECT_FLOAT_EQ(AdsManager::instance->rewardedVideoOfferTimeDuration, 150);
}

// The second-life offer after a crash in Endless, made only while the advertising service has a
// video ready: the pop-up shows over the paused race, and declining it or letting its countdown
// run out ends the run and lengthens the wait before the next offer; watching the video to its
// end continues the race.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/device/advert_service.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/driving/race_fixture.h"
#include "game/race_ui/game_play_ui.h"
#include "game/results/ads_manager.h"
#include "game/support/tap.h"

using namespace game;

namespace {

// Every test builds its own race, so no offer or crash carries over. The helpers go through
// GamePlayUI::instance, hence they are of use only after CrashAfterAKilometreAndAHalf has entered
// the race.
struct SecondLife : RaceFixture {
    // An Endless run 1.5 km long when the car crashes.
    void CrashAfterAKilometreAndAHalf(bool videoReady) {
        // Readiness is settled before the race begins, because the crash is answered within the
        // two frames at the end: with a video the run is held open, without one it is over.
        engine::AdvertService::Get().SetRewardedReady(videoReady);
        Enter(0, [](GameManager& gm) { gm.userLastSelectedGameMode = GameModeId::Endless; });
        StartedByServer();
        Seconds(1);
        // The distance is written before the collision flags, so the frame that handles the crash
        // already sees 1.5 km.
        gm().userTravelledDistance = 1.5f;
        gm().carCollision = gm().majorCollision = true;
        Frames(2);
    }
    // The pop-up's place tells its state: 3000 before an offer, 0 while it stands open, -2500 once
    // it has left.
    float PopupX() { return GamePlayUI::instance->gamePlayRewardedPopUp->anchoredPosition().x; }
    // Frames until the offer opens; false when it never does.
    bool UntilOffered() { return h.RunUntil([this] { return gm().isGamePlayRewardShown; }, 3); }
    // A failed ASSERT here returns from this helper only; the calling test runs on, and its next
    // expectations fail as well.
    void TapOnOffer(const char* button) {
        engine::Transform* b = GamePlayUI::instance->gamePlayRewardedPopUp->transform().Find(button);
        ASSERT_TRUE(b) << button;
        TapAt(h, b->gameObject());
    }
};

}  // namespace

TEST(SecondLifeOffer, WithoutAVideoACrashEndsTheRunAndNoPopupShows) {
    SecondLife race;
    race.CrashAfterAKilometreAndAHalf(false);
    EXPECT_TRUE(race.gm().gameOver);
    // The same wait is enough for the offer to open in the next test, so a pop-up still missing
    // after it was not merely late.
    race.Seconds(1.5f);
    EXPECT_FALSE(race.gm().isGamePlayRewardShown);
    EXPECT_FLOAT_EQ(race.PopupX(), 3000);
}

TEST(SecondLifeOffer, AReadyVideoBringsThePopupOverThePausedRaceAndNoThanksEndsTheRun) {
    SecondLife race;
    race.CrashAfterAKilometreAndAHalf(true);
    // The crash has been taken in but the run is not over: reBirth is set while gameOver waits for
    // the player's answer.
    EXPECT_FALSE(race.gm().gameOver);
    EXPECT_TRUE(race.gm().reBirth);
    race.Seconds(1.5f);
    ASSERT_TRUE(race.gm().isGamePlayRewardShown);
    EXPECT_TRUE(race.gm().isGamePaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FLOAT_EQ(race.PopupX(), 0);
    engine::Transform* close = GamePlayUI::instance->gamePlayRewardedPopUp->transform().Find("Close_Button");
    ASSERT_TRUE(close);
    TapAt(race.h, close->gameObject());
    EXPECT_TRUE(race.gm().gameOver);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    // One refusal adds 30 s to the starting wait of 120 s, which gives 150.
    EXPECT_FLOAT_EQ(AdsManager::instance->rewardedVideoOfferTimeDuration, 150);
}

TEST(SecondLifeOffer, TheCountdownRunningOutEndsTheRunOnTheUnscaledClock) {
    SecondLife race;
    race.CrashAfterAKilometreAndAHalf(true);
    race.Seconds(1.5f);
    ASSERT_TRUE(race.gm().isGamePlayRewardShown);
    // The offer holds the time scale at 0, so a countdown on scaled time would stand still here
    // and the run would never end.
    race.Seconds(GamePlayUI::instance->rvVideoMaximumTime + 0.5f);
    EXPECT_TRUE(race.gm().gameOver);
    EXPECT_FALSE(race.gm().isGamePaused);
    EXPECT_FLOAT_EQ(AdsManager::instance->rewardedVideoOfferTimeDuration, 150);
}

TEST(SecondLifeOffer, ThePanelStandsAtOnceAndItsBarRunsSixSecondsBeforeTheRunEnds) {
    SecondLife race;
    race.CrashAfterAKilometreAndAHalf(true);
    // Waiting for the very frame the offer opens, rather than a fixed 1.5 s, lets the times below
    // be counted from the opening.
    ASSERT_TRUE(race.UntilOffered());
    EXPECT_FLOAT_EQ(race.PopupX(), 0) << "no slide in";
    const engine::Slider& bar = *GamePlayUI::instance->rvvideoSlider;
    EXPECT_NEAR(bar.maxValue(), 6, 0.05f);
    race.Seconds(3);
    // Half of the six seconds is gone, so 3 is left.
    EXPECT_NEAR(bar.value(), 3, 0.1f);
    race.Seconds(2.8f);
    EXPECT_FALSE(race.gm().gameOver) << "5.8 s in, the offer still stands";
    // 3 s and 2.8 s have passed, 5.8 in all; up to 0.4 s more puts the latest end at 6.2 s.
    ASSERT_TRUE(race.h.RunUntil([&] { return race.gm().gameOver; }, 0.4f)) << "by 6.2 s the run is over";
    race.Frames(1);
    // One frame into the slide the panel must still be on its way; 0.25 s later it has had time to
    // finish the 0.2 s move.
    EXPECT_GT(race.PopupX(), -2500) << "it leaves over 0.2 s";
    race.Seconds(0.25f);
    EXPECT_FLOAT_EQ(race.PopupX(), -2500);
}

TEST(SecondLifeOffer, WatchingTheWholeVideoContinuesTheRaceAndAnUnfinishedOneEndsIt) {
    for (const bool rewarded : {true, false}) {
        SCOPED_TRACE(rewarded ? "watched to the end" : "closed early");
        SecondLife race;
        race.CrashAfterAKilometreAndAHalf(true);
        ASSERT_TRUE(race.UntilOffered());
        race.TapOnOffer("Watch_Button");
        EXPECT_EQ(race.gm().rvRewardType, 5);
        EXPECT_TRUE(race.gm().showingAdWhileinGamePlay);
        EXPECT_TRUE(engine::AdvertService::Get().showing()) << "the video is on";
        race.Seconds(0.25f);
        EXPECT_FLOAT_EQ(race.PopupX(), -2500);
        // Longer than the whole six-second countdown, so one still running behind the video would
        // have ended the run by now.
        race.Seconds(7);
        EXPECT_FALSE(race.gm().gameOver) << "the offer's countdown stopped at Watch";
        engine::AdvertService::Get().EndShownVideo(rewarded);
        race.Frames(2);
        if (!rewarded) {
            EXPECT_TRUE(race.gm().gameOver);
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
            // An unfinished video grants nothing, so there is no reward pop-up to tap through.
            continue;
        }
        // The reward pop-up needs a moment to come in; the race goes on only after its Continue
        // button is tapped.
        race.Seconds(0.5f);
        ASSERT_TRUE(Shown("Preloading Canvas/RewardGranted_Popup/Continue_Button"));
        TapPath(race.h, "Preloading Canvas/RewardGranted_Popup/Continue_Button");
        EXPECT_FALSE(race.gm().isGamePaused);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
        race.Seconds(3);
        EXPECT_FALSE(race.gm().gameOver);
        EXPECT_FALSE(race.gm().reBirth) << "the car is back on the road";
    }
}

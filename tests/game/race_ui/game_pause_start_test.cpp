// The start of a race through the pause layer: the countdown on real time, the start pop-ups
// of challenge and chase races and the challenge start counter, driven in the real game.
#include <gtest/gtest.h>

#include "game/race_ui/pause_fixture.h"

using namespace game;

// The start is bracketed rather than timed: after 2.5 s the race must still wait, and after 2.9 s
// in all it must run, so the countdown ends somewhere between the two checks. counterEnd turns
// with it, and the group of signs has to be inactive again so that it does not stay over the race.
TEST(RaceCountdown, StartsTheRaceAfterItsSignsOnce) {
    PauseFixture f;
    f.Enter(Endless);
    EXPECT_FALSE(f.pause().counterEnd);
    f.Seconds(2.5f);
    EXPECT_FALSE(f.gm().gameStarted);
    f.Seconds(0.4f);
    EXPECT_TRUE(f.gm().gameStarted);
    EXPECT_TRUE(f.pause().counterEnd);
    EXPECT_EQ(f.timeScale(), 1);
    EXPECT_FALSE(f.pause().counter_GO->activeSelf());
}

TEST(RaceCountdown, AResumeCountsDownOnRealTimeWhileTheRaceStandsStill) {
    PauseFixture f;
    f.Start(Endless);
    // Kept for the last check: a resume ends in a countdown too, and if that one went through the
    // race start again, this stamp would move.
    const float startedAt = f.gm().gameStartedTime;
    f.Tap(f.pause().pauseButton);
    f.SlideIn();
    EXPECT_EQ(f.timeScale(), 0);
    EXPECT_TRUE(f.gm().isGamePaused);
    f.Seconds(5);
    // Read after the five seconds in the menu, with the time scale at 0, so the later comparison
    // covers the countdown itself.
    const float gameClock = engine::Time::time();
    f.Tap(f.pause().continue_Button);
    // The time scale stays at 0 through this wait, so a countdown that ran on game time would
    // never end and the checks after 2.9 s would fail.
    f.Seconds(2.5f);
    EXPECT_EQ(f.timeScale(), 0) << "the countdown is not over yet";
    EXPECT_TRUE(f.gm().isGamePaused);
    EXPECT_EQ(engine::Time::time(), gameClock);
    f.Seconds(0.4f);
    EXPECT_EQ(f.timeScale(), 1);
    EXPECT_FALSE(f.gm().isGamePaused);
    EXPECT_EQ(f.gm().gameStartedTime, startedAt) << "only the first countdown starts the race";
}

TEST(RaceCountdown, FocusLostDuringTheCountdownStopsItUntilTheNextOne) {
    PauseFixture f;
    f.Enter(FreeRide);
    f.Seconds(1);
    // One second of the countdown has run by now. If the returning focus let it go on, the 4 s
    // that follow would be more than enough to start the race.
    f.Focus(false);
    f.Focus(true);
    f.Seconds(4);
    EXPECT_FALSE(f.gm().gameStarted);
    // Losing and regaining focus together count as one press, so the return must not add a second.
    EXPECT_EQ(f.pause().osKeyPressCount, 1);
    f.Tap(f.pause().continue_Button);
    // Going on from the second already counted would need less than 2 s more, so the race would be
    // running at this point.
    f.Seconds(2.5f);
    EXPECT_FALSE(f.gm().gameStarted) << "the next countdown starts again from 3";
    f.Seconds(0.4f);
    EXPECT_TRUE(f.gm().gameStarted);
    EXPECT_EQ(f.timeScale(), 1);
}

TEST(StartPopup, ChallengeStartsShowItWhileFewOrForAnUnseenCleanDrive) {
    struct Case {
        int playedBefore;
        int challenge;
        ChallengeTypes type;
        bool cleanDriveSummaryShown;
        bool popup;
    };
    // In these cases a clean drive goes only by whether its summary was shown: it pops up after 3
    // starts and stays away at 0. The other type goes only by the count, with the pop-up for 0 to
    // 2 earlier starts.
    const Case cases[] = {
        {0, 1, ChallengeTypes::DriveDistance, false, true},
        {2, 1, ChallengeTypes::DriveDistance, false, true},  // the third start
        {3, 1, ChallengeTypes::DriveDistance, false, false},
        {3, 6, ChallengeTypes::CleanDrive, false, true},
        {0, 6, ChallengeTypes::CleanDrive, true, false},
        {7, 6, ChallengeTypes::CleanDrive, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "played " << c.playedBefore << " type " << int(c.type));
        PauseFixture f;
        f.Enter(Challenge, [&c](GameManager& gm) {
            gm.numberOfChallengeModePlayed = c.playedBefore;
            gm.challengeId = c.challenge;
            gm.typeOfChallenge = c.type;
            gm.challengeModeCleanDriveChallengePopupShown = c.cleanDriveSummaryShown;
        });
        // The count is raised on the way in, but the pop-up is decided by the value from before: 2
        // is stored as 3 here and still shows it.
        EXPECT_EQ(f.store().GetInt("NumberOfChallengeModePlayed"), c.playedBefore + 1);
        // Longer than the whole countdown, so a race that has not started after 4 s is being held
        // by the pop-up and is not merely still counting.
        f.Seconds(4);
        EXPECT_EQ(f.gm().gameStarted, !c.popup);
        EXPECT_EQ(f.timeScale(), c.popup ? 0 : 1);
        EXPECT_EQ(f.gm().popUp, c.popup);
        EXPECT_EQ(f.gm().dontConsiderApplicationFocus, c.popup);
        if (!c.popup) continue;
        EXPECT_EQ(f.pause().buyCarPopup_Transform->anchoredPosition().x, 0);
        // The player reads the id plus one: id 6 shows as 7.
        EXPECT_EQ(f.pause().challenge_TextKey->intValues, c.challenge + 1);
        f.Tap(f.pause().challengeOk_Button);
        // OK lets the clock run at once, before the countdown is over. A resume differs: there the
        // time scale stays at 0 until the end.
        EXPECT_EQ(f.timeScale(), 1);
        EXPECT_FALSE(f.gm().popUp);
        EXPECT_FALSE(f.gm().dontConsiderApplicationFocus);
        // The countdown begins with the tap, however long the pop-up stood, so its full length has
        // to pass from here.
        f.Seconds(2.9f);
        EXPECT_TRUE(f.gm().gameStarted);
    }
}

TEST(StartPopup, ChaseIgnoresFocusFromItsFirstFrameUntilOk) {
    PauseFixture f;
    f.Enter(Chase, [](GameManager& gm) { gm.chaseModeLevelNumber = 4; });
    EXPECT_TRUE(f.gm().dontConsiderApplicationFocus) << "set at once, not after the pop-up's short wait";
    EXPECT_EQ(f.timeScale(), 0);
    // Focus goes while the pop-up is still on its way. Taken as a normal loss, it would raise
    // osKeyPressCount and pause a race that the pop-up already holds.
    f.Focus(false);
    EXPECT_EQ(f.pause().osKeyPressCount, 0);
    EXPECT_FALSE(f.gm().isGamePaused);
    f.Focus(true);
    f.Seconds(1);
    EXPECT_TRUE(f.gm().popUp);
    // The level is shown as it is, 4 as 4, while the challenge text adds one to its id.
    EXPECT_EQ(f.pause().chaseLevel_TextKey->intValues, 4);
    EXPECT_EQ(f.pause().targetCount_TextKey->intValues, f.gm().numberOfChaseTargets);
    EXPECT_FALSE(f.gm().gameStarted);
    f.Tap(f.pause().chaseOk_Button);
    f.Seconds(2.9f);
    EXPECT_TRUE(f.gm().gameStarted);
    EXPECT_EQ(f.timeScale(), 1);
}

TEST(StartPopup, EveryChallengeStartCountsRestartsIncluded) {
    PauseFixture f;
    f.Enter(Challenge, [](GameManager& gm) {
        // Five earlier starts of a distance challenge are too many for the pop-up, so the race
        // starts by itself and the pause button can be used after 3 s.
        gm.numberOfChallengeModePlayed = 5;
        gm.challengeId = 1;
        gm.typeOfChallenge = ChallengeTypes::DriveDistance;
    });
    EXPECT_EQ(f.store().GetInt("NumberOfChallengeModePlayed"), 6);
    f.Seconds(3);
    f.Tap(f.pause().pauseButton);
    f.SlideIn();
    f.pause().lastSelectedGameMode = -1;  // a fresh pause layer takes the mode at its start
    f.Tap(f.pause().restart_Button);
    // The restart replaces the layer, and the old one may still answer for a while. Its mode was
    // overwritten with -1, so finding Challenge here proves that a new layer has started.
    ASSERT_TRUE(f.race.h.RunUntil([] { return GamePause::instance && GamePause::instance->lastSelectedGameMode == Challenge; }));
    f.race.Frames(2);
    EXPECT_EQ(f.store().GetInt("NumberOfChallengeModePlayed"), 7);
    EXPECT_EQ(f.gm().numberOfChallengeModePlayed, 7);
}

TEST(OppositeLaneArrow, ShowsFromThreeSecondsOfGameTimeAndGoesAfterEight) {
    PauseFixture f;
    f.Enter(Challenge, [](GameManager& gm) {
        // Ten earlier starts keep the pop-up away, so game time runs from the beginning and the
        // arrow's clock with it.
        gm.numberOfChallengeModePlayed = 10;
        gm.challengeId = 8;
        gm.typeOfChallenge = ChallengeTypes::DriveOppositeLane;
        gm.oneWay = false;
    });
    ASSERT_TRUE(f.pause().oppositeLaneArrow_GO);
    engine::SceneObject* arrow = f.pause().oppositeLaneArrow_GO.get();
    EXPECT_EQ(arrow->transform().parent(), &engine::SceneObject::Find("OverTakeMonitor")->transform());
    EXPECT_EQ(arrow->transform().localPosition(), (engine::Vector3{0, -0.57f, 9}));
    // Hidden at 2.8 s and shown at 3.2 s puts the three-second mark between the checks.
    f.Seconds(2.8f);
    EXPECT_FALSE(arrow->activeSelf());
    f.Seconds(0.4f);
    EXPECT_TRUE(arrow->activeSelf());
    engine::Transform& mark = *arrow->transform().Find("OppositeLane");
    f.Seconds(0.25f);
    EXPECT_GT(mark.localPosition().z, 0.5f) << "swings towards 4";
    // This makes 8.45 s in all, just past the eight. The arrow is then looked up by path, because
    // the pointer taken above must not be used once the object is destroyed.
    f.Seconds(5);
    EXPECT_FALSE(engine::SceneObject::Find("OverTakeMonitor/oppositeLaneArrow_GO"));
}

TEST(OppositeLaneArrow, ItsClockStandsStillUnderTheStartPopup) {
    PauseFixture f;
    f.Enter(Challenge, [](GameManager& gm) {
        // No earlier start brings up the pop-up, which holds the time scale at 0. The 5 s below
        // would be enough to show the arrow if its clock ran on real time.
        gm.numberOfChallengeModePlayed = 0;
        gm.challengeId = 8;
        gm.typeOfChallenge = ChallengeTypes::DriveOppositeLane;
        gm.oneWay = false;
    });
    const float counted = f.pause().oppositeLaneDurationToShow;
    f.Seconds(5);
    EXPECT_EQ(f.pause().oppositeLaneDurationToShow, counted);
    EXPECT_FALSE(f.pause().oppositeLaneArrow_GO->activeSelf());
}

TEST(StartBadge, ShowsTheCountdownGroupForOnePointTwoSecondsOfGameTime) {
    PauseFixture f;
    f.Start(Endless);
    // The flag is a one-time request: within a frame it is taken back to false and the group is
    // shown.
    f.gm().letsGoCounterImageActive = true;
    f.race.Frames(1);
    EXPECT_FALSE(f.gm().letsGoCounterImageActive);
    EXPECT_TRUE(f.pause().counter_GO->activeSelf());
    f.Seconds(0.35f);
    EXPECT_GT(f.pause().letsGo_Image->color.a, 0.9f);
    EXPECT_TRUE(f.pause().counter_GO->activeSelf());
    // About 1.35 s have passed since the request by the end of this wait, just over the 1.2 s.
    f.Seconds(1);
    EXPECT_FALSE(f.pause().counter_GO->activeSelf());
}

// The countdown's sequence must not touch signs or a layer that went while it counted.
TEST(RaceCountdown, SurvivesItsSignsOrTheWholeLayerGoingMidway) {
    {
        PauseFixture f;
        f.Enter(Endless);
        f.Seconds(0.2f);
        // Only 0.2 s have passed, so the countdown is still running when it loses this sign, and
        // it must reach the start of the race regardless.
        engine::SceneObject::Destroy(&f.pause().counter_3_Text_Image->gameObject());
        f.Seconds(3);
        EXPECT_TRUE(f.gm().gameStarted);
    }
    {
        PauseFixture f;
        f.Enter(Endless);
        f.Seconds(0.2f);
        engine::SceneObject::Destroy(&f.pause().gameObject());
        // Long enough for the whole countdown, so each step it had left would have come due after
        // the layer was gone.
        f.Seconds(3);
        EXPECT_FALSE(game::GamePause::instance);
    }
}

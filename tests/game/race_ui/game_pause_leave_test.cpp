// Leaving a race from the pause menu: restart and quit, the interrupted-run record they clear,
// the quit confirmation and the end of trials, driven in the real game.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "game/race_ui/pause_fixture.h"

using namespace game;

namespace {

// Plants an interrupted run in both places where it lives, the store and the manager, so a test
// can tell whether leaving the race clears the two together.
void StoreInterruptedRun(PauseFixture& f) {
    f.store().SetString("PUFP", R"({"userScore":10,"location":0,"gameMode":1})");
    f.store().SetInt("UHPDG", 1);
    f.gm().userHadPreviousDiscontinuedGame = true;
    f.gm().playerUnFinishedProgressString = R"({"userScore":10,"location":0,"gameMode":1})";
    // Any value other than 0 would do: it makes the reset of the start position visible.
    f.gm().gameStartInitialZPos = 120;
}

// The odd defaults matter. A missing PUFP would read as "x" and a missing UHPDG as 9, so both keys
// must be present and hold their cleared values.
void ExpectRunCleared(PauseFixture& f) {
    EXPECT_EQ(f.store().GetString("PUFP", "x"), "");
    EXPECT_EQ(f.store().GetInt("UHPDG", 9), 0);
    EXPECT_FALSE(f.gm().userHadPreviousDiscontinuedGame);
    EXPECT_EQ(f.gm().playerUnFinishedProgressString, "");
    EXPECT_EQ(f.gm().gameStartInitialZPos, 0);
}

}  // namespace

TEST(PauseRestart, ReloadsTheSameRaceSceneWithItsNightMode) {
    struct Case { int location; const char* scene; int nightMode; };
    // One location by day and one by night, so that both values of the night mode are expected
    // once.
    for (const Case& c : {Case{Green, "Green_Highway", 0}, Case{MountainNight, "MountainNight_Highway", 1}}) {
        SCOPED_TRACE(c.scene);
        PauseFixture f;
        // Neither location expects 7, so a night mode left unchanged by the restart fails in both
        // rows.
        f.Start(Endless, [](GameManager& gm) { gm.nightMode = 7; }, c.location);
        // The record is planted after the race has begun, so only leaving the race can account for
        // its being cleared.
        StoreInterruptedRun(f);
        f.Tap(f.pause().pauseButton);
        f.SlideIn();
        // Without the -1 the wait further down would end at once on the old layer, whose mode is
        // already Endless.
        f.pause().lastSelectedGameMode = -1;  // a fresh pause layer takes the mode at its start
        f.Tap(f.pause().restart_Button);
        EXPECT_FALSE(f.gm().gameStarted);
        EXPECT_FALSE(f.gm().isGamePaused);
        // The pause had stopped time; the new race must not inherit the 0.
        EXPECT_EQ(f.timeScale(), 1);
        EXPECT_EQ(f.gm().nightMode, c.nightMode);
        EXPECT_EQ(f.gm().currentScene, SceneName::GameScene);
        ExpectRunCleared(f);
        // The instance is checked for null first, as the old layer may be gone before the new one
        // exists.
        ASSERT_TRUE(f.race.h.RunUntil([] { return GamePause::instance && GamePause::instance->lastSelectedGameMode == Endless; }));
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.scene);
        EXPECT_EQ(f.gm().userLastSelectedGameMode, Endless);
    }
}

TEST(PauseRestart, KeepsARecordOutsideEndless) {
    PauseFixture f;
    f.Start(FreeRide);
    StoreInterruptedRun(f);
    f.Tap(f.pause().pauseButton);
    f.SlideIn();
    f.Tap(f.pause().restart_Button);
    // Restarting clears the record in Endless, as the test above shows; in another mode the
    // planted one must survive in the store and in the manager.
    EXPECT_EQ(f.store().GetInt("UHPDG"), 1);
    EXPECT_TRUE(f.gm().userHadPreviousDiscontinuedGame);
}

TEST(PauseQuit, TheConfirmationHoldsOffTheBackKeyAndFocusUntilNo) {
    PauseFixture f;
    f.Start(Endless);
    f.Tap(f.pause().pauseButton);
    f.SlideIn();
    f.Tap(f.pause().mainmenu_Button);
    f.SlideIn();
    EXPECT_TRUE(f.gm().dontConsiderApplicationFocus);
    EXPECT_TRUE(f.pause().mainMenu_Selected->activeSelf());
    // The back key would otherwise continue the race, and a loss of focus in Endless would store a
    // record. With the confirmation up the count must stay at 1 and no UHPDG key may appear.
    f.PressKey(engine::KeyCode::Escape);
    f.Focus(false);
    f.Focus(true);
    EXPECT_EQ(f.pause().osKeyPressCount, 1);
    EXPECT_FALSE(f.store().HasKey("UHPDG"));
    f.Tap(f.pause().quitPopup_No_Button);
    EXPECT_FALSE(f.gm().dontConsiderApplicationFocus);
    EXPECT_FALSE(f.pause().mainMenu_Selected->activeSelf());
    f.PressKey(engine::KeyCode::Escape);
    // The count falls from 1 to 0, which shows that No gave the back key its normal work again.
    EXPECT_EQ(f.pause().osKeyPressCount, 0) << "the back key continues again";
}

TEST(PauseQuit, GoesHomeClearingTheRunTheTrialsAndATestDrive) {
    // The car after quitting comes from the stored key: with ULSC at 3 it is 3, and without the
    // key it is 0.
    struct Case { bool storedCar; int expectedCar; };
    for (const Case& c : {Case{true, 3}, Case{false, 0}}) {
        SCOPED_TRACE(c.storedCar);
        PauseFixture f;
        f.Start(Endless);
        StoreInterruptedRun(f);
        if (c.storedCar) f.store().SetInt("ULSC", 3);
        else f.store().DeleteKey("ULSC");
        GameManager& gm = f.gm();
        gm.isLocationOnTrial = gm.isGameModeOnTrial = gm.isCarOnTestDrive = true;
        // Car 9 matches neither expected result, so a test-drive car that stayed selected would
        // fail both rows.
        gm.userLastSelectedCar = 9;
        f.Tap(f.pause().pauseButton);
        f.SlideIn();
        f.Tap(f.pause().mainmenu_Button);
        f.SlideIn();
        f.Tap(f.pause().quitPopup_Yes_Button);
        // The manager's state is checked right after the tap; the landing scene itself loads later
        // and is waited for at the end.
        EXPECT_EQ(gm.currentScene, SceneName::LandingScreen);
        EXPECT_EQ(f.timeScale(), 1);
        EXPECT_FALSE(gm.isGamePaused);
        EXPECT_FALSE(gm.dontConsiderApplicationFocus);
        ExpectRunCleared(f);
        EXPECT_FALSE(gm.isLocationOnTrial);
        EXPECT_FALSE(gm.isGameModeOnTrial);
        EXPECT_FALSE(gm.isCarOnTestDrive);
        EXPECT_EQ(gm.userLastSelectedCar, c.expectedCar);
        EXPECT_TRUE(f.race.h.RunUntil([] { return engine::SceneManager::ActiveSceneName() == "LandingScreen"; }));
    }
}

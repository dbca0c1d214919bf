// The pause menu of a race: the back key, focus loss with the interrupted-run record, the idle
// prompt, the records written at pause and the camera views, driven in the real game.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/race_ui/pause_fixture.h"

using namespace game;

TEST(PauseBackKey, PausesContinuesAndClosesOnlyTheSettingsPanel) {
    PauseFixture f;
    // Enter leaves the race in its start countdown, which the first press needs; the tests that
    // use Start begin with a race already under way.
    f.Enter(Endless);
    f.PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(f.pause().osKeyPressCount, 0) << "nothing during the countdown";
    f.Seconds(3);
    f.PressKey(engine::KeyCode::Escape);
    // The count serves as the menu's state: 1 while the pause menu is open, 0 when it is closed or
    // the race is about to continue.
    EXPECT_EQ(f.pause().osKeyPressCount, 1);
    EXPECT_TRUE(f.gm().isGamePaused);
    EXPECT_EQ(f.timeScale(), 0);
    f.PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(f.pause().osKeyPressCount, 0);
    EXPECT_FALSE(f.pause().counterEnd) << "continues through a countdown";
    // A press during the resume countdown is ignored. If it counted, it would open the menu again
    // and the count would be 1.
    f.PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(f.pause().osKeyPressCount, 0);
    f.Seconds(3);
    EXPECT_FALSE(f.gm().isGamePaused);

    f.PressKey(engine::KeyCode::Escape);
    f.SlideIn();
    f.Tap(f.pause().settings_Button);
    EXPECT_TRUE(f.gm().popUp);
    // With the settings panel open the key closes that panel and nothing else; the same press on
    // the bare menu continued the race above.
    f.PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(f.gm().popUp);
    EXPECT_EQ(f.pause().osKeyPressCount, 1) << "the pause menu stays open";
    EXPECT_EQ(f.timeScale(), 0);
}

namespace {

// Where neither the back key nor a loss of focus pauses.
struct IgnoredCase {
    // The name also becomes the end of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    int mode;
    // Applied once the race is running. It may be empty, as in the multiplayer row.
    std::function<void(GameManager&)> then;
};
// GoogleTest finds this through the argument's type, so it has to stay in the same namespace as
// IgnoredCase. A failure then prints the row's name instead of its raw bytes.
void PrintTo(const IgnoredCase& c, std::ostream* os) { *os << c.name; }

const IgnoredCase kIgnoredCases[] = {
    {"Multiplayer", Multiplayer, {}},
    {"APopUpIgnoresFocus", Endless, [](GameManager& gm) { gm.dontConsiderApplicationFocus = true; }},
    {"RaceOver", Endless, [](GameManager& gm) { gm.gameOver = true; }},
};

}  // namespace

// Both tests below run once for each row, which makes six tests from three rows.
class PauseIgnored : public ::testing::TestWithParam<IgnoredCase> {};

TEST_P(PauseIgnored, BackKeyIsIgnoredInMultiplayerOverAConfirmationAndAfterTheEnd) {
    const IgnoredCase& c = GetParam();
    PauseFixture f;
    f.Start(c.mode);
    // Calling an empty std::function throws, hence the check.
    if (c.then) c.then(f.gm());
    f.PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(f.pause().osKeyPressCount, 0);
    EXPECT_FALSE(f.gm().isGamePaused);
    EXPECT_EQ(f.timeScale(), 1);
}

TEST_P(PauseIgnored, FocusIsIgnoredInMultiplayerUnderAPopUpAndAfterTheEnd) {
    const IgnoredCase& c = GetParam();
    PauseFixture f;
    f.Start(c.mode);
    if (c.then) c.then(f.gm());
    // Focus is lost but not given back: its return would drop a record, and one written by mistake
    // would go unnoticed.
    f.Focus(false);
    EXPECT_EQ(f.pause().osKeyPressCount, 0);
    EXPECT_FALSE(f.gm().isGamePaused);
    EXPECT_EQ(f.store().GetInt("UHPDG"), 0);
    // Passes when the key is missing or holds an empty text; only a record with content fails.
    EXPECT_FALSE(f.store().HasKey("PUFP") && !f.store().GetString("PUFP").empty());
}

INSTANTIATE_TEST_SUITE_P(When, PauseIgnored, ::testing::ValuesIn(kIgnoredCases),
                         [](const ::testing::TestParamInfo<IgnoredCase>& i) { return std::string(i.param.name); });

TEST(PauseFocus, AnEndlessRaceKeepsItsRunOncePerLossAndDropsItOnReturn) {
    PauseFixture f;
    f.Start(Endless, {}, City);
    GameManager& gm = f.gm();
    // Sets all the run's figures at once. Called again with other values, it shows whether a later
    // loss of focus writes a new record or keeps the old one.
    auto setRun = [&gm](int score, float seconds) {
        gm.userScore = score;
        gm.userTravelledDistance = 3.25f;
        gm.totalHighSpeedDuration = seconds;
        gm.oppositeDirection = 3.5f;
        gm.totalOvertakes = 14;
        gm.currentSurvivalTime = 61.5f;
    };
    setRun(1200, 2.5f);
    f.Focus(false);
    // The text is compared whole, so the order of the fields counts too. Two figures are rounded
    // to whole numbers, with halves going to the even one: 2.5 becomes 2 and 3.5 becomes 4.
    // Distance and survival time keep their fractions.
    const std::string first =
        R"({"userScore":1200,"userTravelledDistance":3.25,"totalHighSpeedDuration":2,"oppositeDirection":4,)"
        R"("totalOvertakes":14,"oneWay":0,"location":1,"gameMode":1,"currentSurvivalTime":61.5})";
    EXPECT_EQ(f.store().GetString("PUFP"), first);
    EXPECT_EQ(f.store().GetInt("UHPDG"), 1);
    EXPECT_EQ(gm.playerUnFinishedProgressString, first);
    EXPECT_EQ(f.pause().osKeyPressCount, 1);
    EXPECT_EQ(f.timeScale(), 0);

    // The new score of 1500 would appear in the record if the second loss wrote again.
    setRun(1500, 4.5f);
    f.Focus(false);
    EXPECT_EQ(f.store().GetString("PUFP"), first) << "written once per loss of focus";
    f.Focus(true);
    // The return of focus empties the record in the store and in the manager, yet the race stays
    // paused.
    EXPECT_EQ(f.store().GetString("PUFP"), "");
    EXPECT_EQ(f.store().GetInt("UHPDG"), 0);
    EXPECT_EQ(gm.playerUnFinishedProgressString, "");
    EXPECT_EQ(f.timeScale(), 0) << "the pause menu waits for the player";

    // After a return the next loss writes afresh, now with 1500; 4.5 seconds become 4, again the
    // even neighbour.
    f.Focus(false);
    EXPECT_EQ(f.store().GetString("PUFP"),
              R"({"userScore":1500,"userTravelledDistance":3.25,"totalHighSpeedDuration":4,"oppositeDirection":4,)"
              R"("totalOvertakes":14,"oneWay":0,"location":1,"gameMode":1,"currentSurvivalTime":61.5})");
}

TEST(PauseFocus, OtherModesPauseWithoutARecord) {
    PauseFixture f;
    f.Start(FreeRide);
    f.Focus(false);
    EXPECT_EQ(f.pause().osKeyPressCount, 1);
    EXPECT_TRUE(f.gm().isGamePaused);
    // The race pauses just as in Endless, but the key for an interrupted run is not even created.
    EXPECT_FALSE(f.store().HasKey("UHPDG"));
}

TEST(IdlePrompt, FreezesWithoutRecordsAndResumesThroughACountdown) {
    PauseFixture f;
    f.Start(Endless);
    // An ordinary pause would store this speed under MCSR, so the missing key below shows that the
    // prompt writes no records.
    f.gm().userCarMaximumSpeedforPlayerProfile = 150;
    f.pause().UserNotInteractSooLong();
    EXPECT_EQ(f.timeScale(), 0);
    EXPECT_TRUE(f.gm().isGamePaused);
    EXPECT_TRUE(f.gm().dontConsiderApplicationFocus);
    // The game is paused while the count stays 0: the prompt is a state of its own and not the
    // pause menu.
    EXPECT_EQ(f.pause().osKeyPressCount, 0);
    EXPECT_FALSE(f.store().HasKey("MCSR"));
    f.Seconds(0.5f);
    // The panel has reached its resting place although the time scale is 0, so its slide must not
    // depend on game time.
    EXPECT_EQ(f.pause().automaticPauseGuidePanel_Transform->anchoredPosition().y, 0);

    f.PressKey(engine::KeyCode::Escape);
    f.Focus(false);
    f.Focus(true);
    EXPECT_EQ(f.pause().osKeyPressCount, 0) << "neither the back key nor focus acts under the prompt";
    EXPECT_FALSE(f.store().HasKey("UHPDG"));

    f.Tap(f.pause().automaticContinue_Button);
    EXPECT_FALSE(f.gm().dontConsiderApplicationFocus);
    // Still frozen after 2.5 seconds and running after 2.9, so the countdown ends between these
    // two waits.
    f.Seconds(2.5f);
    EXPECT_EQ(f.timeScale(), 0);
    f.Seconds(0.4f);
    EXPECT_EQ(f.timeScale(), 1);
    EXPECT_FALSE(f.gm().isGamePaused);
}

TEST(IdlePrompt, StaysAwayWhileTheControlLayoutGuideIsUp) {
    PauseFixture f;
    f.Start(Endless);
    // While this flag is set the call must do nothing: time runs on, the race isn't paused and
    // focus still counts.
    f.gm().gamePauseAutoPopupNotOnBoardingInstruction = true;
    f.pause().UserNotInteractSooLong();
    EXPECT_EQ(f.timeScale(), 1);
    EXPECT_FALSE(f.gm().isGamePaused);
    EXPECT_FALSE(f.gm().dontConsiderApplicationFocus);
}

TEST(PauseRecords, TopSpeedEveryTimeDistanceAndSurvivalOnlyPastTheRecord) {
    PauseFixture f;
    f.Start(Endless);
    GameManager& gm = f.gm();
    // The player's records stand above what the run reaches in its first seconds.
    constexpr float kDistanceRecord = 0.05f;  // km
    constexpr float kSurvivalRecord = 8;      // s
    // The records are set by hand to 50 metres and 8 seconds, so that the first pause falls below
    // both and the second, after ten more seconds of driving, lies above both.
    gm.highestDistanceTravelledInSingleRace = kDistanceRecord;
    gm.maxSurvivalTimeForPlayerProfile = kSurvivalRecord;
    gm.userCarMaximumSpeedforPlayerProfile = 150;
    f.Tap(f.pause().pauseButton);
    f.SlideIn();
    // These two conditions guard the premise. If the run were already past a record, the missing
    // keys below would prove nothing.
    ASSERT_LT(gm.userTravelledDistance, kDistanceRecord);
    ASSERT_LT(gm.currentSurvivalTime, kSurvivalRecord);
    EXPECT_EQ(f.store().GetInt("MCSR"), 150);
    EXPECT_FALSE(f.store().HasKey("HDTISR"));
    EXPECT_FALSE(f.store().HasKey("MST"));
    f.Tap(f.pause().continue_Button);
    f.Seconds(3);

    // Driven on past both records; the paused race holds the run's figures as they were written.
    f.Seconds(10);
    // Lower than the 150 already stored, and still expected to replace it: top speed is written at
    // each pause, while the other two must beat their records.
    gm.userCarMaximumSpeedforPlayerProfile = 120;
    f.Tap(f.pause().pauseButton);
    f.SlideIn();
    // Read while the race is paused, so the figures can't move on and exact comparison with the
    // stored floats is possible.
    const float distance = gm.userTravelledDistance;
    const float survived = gm.currentSurvivalTime;
    ASSERT_GT(distance, kDistanceRecord);
    ASSERT_GT(survived, kSurvivalRecord);
    EXPECT_EQ(f.store().GetInt("MCSR"), 120) << "compared with nothing";
    EXPECT_EQ(f.store().GetFloat("HDTISR"), distance);
    // The record in memory has to rise with the stored one, as it is what the next pause is
    // compared with.
    EXPECT_EQ(gm.highestDistanceTravelledInSingleRace, distance);
    EXPECT_EQ(f.store().GetFloat("MST"), survived);
    EXPECT_EQ(gm.maxSurvivalTimeForPlayerProfile, survived);
    // The lifetime totals are the result screen's to add, once per race.
    EXPECT_FALSE(f.store().HasKey("TNOT"));
    EXPECT_FALSE(f.store().HasKey("TDT"));

    // Focus lost over the open menu opens it again, records included.
    gm.userCarMaximumSpeedforPlayerProfile = 175;
    f.Focus(false);
    EXPECT_EQ(f.store().GetInt("MCSR"), 175);
    // Opening the menu again over itself must leave the count at 1, or the next back key would not
    // continue the race.
    EXPECT_EQ(f.pause().osKeyPressCount, 1);
}

TEST(PauseCamera, TheToggleStepsTopDownThirdPersonFirstPersonAndStoresEach) {
    PauseFixture f;
    f.Start(Endless);
    // A known start makes the order testable: from TopDown three taps lead through the other two
    // views and back to TopDown.
    f.gm().cameraType = TopDown;
    for (int expected : {ThirdPerson, FirstPerson, TopDown}) {
        f.Tap(f.pause().cameraButton);
        EXPECT_EQ(f.gm().cameraType, expected);
        EXPECT_EQ(f.store().GetInt("CameraType"), expected);
    }
}

TEST(PauseCamera, TheCKeyStepsOnTheComputerButNotWhilePaused) {
    PauseFixture f;
    f.Start(Endless);
    f.gm().cameraType = FirstPerson;
    // The key works on the computer only, so the platform is changed here and set to Android for
    // the last check.
    f.gm().platform = GameManager::Platform::Computer;
    f.PressKey(engine::KeyCode::C);
    EXPECT_EQ(f.gm().cameraType, TopDown);
    f.Tap(f.pause().pauseButton);
    f.SlideIn();
    f.PressKey(engine::KeyCode::C);
    // A step taken during the pause would have led from TopDown to ThirdPerson.
    EXPECT_EQ(f.gm().cameraType, TopDown);
    f.gm().platform = GameManager::Platform::Android;
    f.Tap(f.pause().continue_Button);
    f.Seconds(3);
    f.PressKey(engine::KeyCode::C);
    EXPECT_EQ(f.gm().cameraType, TopDown);
}

TEST(PauseCamera, ThePanelMarksTheViewInUse) {
    PauseFixture f;
    f.Start(Endless);
    f.gm().cameraType = FirstPerson;
    f.Tap(f.pause().pauseButton);
    f.SlideIn();
    GamePause& p = f.pause();
    // The second marker stands for FirstPerson and the third for TopDown. A view in use shows its
    // selected picture and hides the deselected one.
    EXPECT_TRUE(p.camera2_Selected->activeSelf());
    EXPECT_FALSE(p.camera2_Deselected->activeSelf());
    EXPECT_FALSE(p.camera1_Selected->activeSelf());
    EXPECT_FALSE(p.camera3_Selected->activeSelf());
    f.Tap(p.camera_Button);
    f.SlideIn();
    f.Tap(p.camera03_Button);
    EXPECT_EQ(f.gm().cameraType, TopDown);
    EXPECT_TRUE(p.camera3_Selected->activeSelf());
    EXPECT_FALSE(p.camera2_Selected->activeSelf());
    // Back leads out of the camera panel into the race, not to the pause menu: the count drops to
    // 0 and a countdown follows.
    f.Tap(p.back_Button);
    EXPECT_EQ(p.osKeyPressCount, 0);
    f.Seconds(3);
    EXPECT_EQ(f.timeScale(), 1);
}

// Every entry of the pause menu answers a press at its place on screen over the real race scene,
// so a layer on top that swallows presses (the settings canvas the menu enables) fails here.
TEST(PausePointer, EveryMenuEntryAnswersAPressAtItsPlaceOnScreen) {
    PauseFixture f;
    f.Start(Endless);
    GameHarness& h = f.race.h;
    // Needed three times, since leaving the camera panel and pressing continue both resume the
    // race. The wait lets the menu slide in before its entries are pressed.
    auto pauseMenu = [&] {
        ASSERT_TRUE(h.Tap("GamePauseUI/Pause_Button"));
        f.Seconds(0.5f);
        ASSERT_TRUE(f.gm().isGamePaused);
    };
    pauseMenu();

    ASSERT_TRUE(h.Tap("GamePauseBottomPanel/Camera_Button"));
    f.Seconds(0.5f);
    ASSERT_TRUE(h.Tap("GamePauseCameraBottomPanel/Camera02_Button"));
    EXPECT_EQ(f.gm().cameraType, CameraTypeId::FirstPerson);
    ASSERT_TRUE(h.Tap("GamePauseCameraBottomPanel/Camera03_Button"));
    EXPECT_EQ(f.gm().cameraType, CameraTypeId::TopDown);
    ASSERT_TRUE(h.Tap("GamePauseCameraBottomPanel/Back_Button"));
    // Four seconds cover the slide and the countdown, so the pause button can be pressed again.
    f.Seconds(4);
    EXPECT_FALSE(f.gm().isGamePaused) << "PLAY resumes through the countdown";
    pauseMenu();

    ASSERT_TRUE(h.Tap("GamePauseBottomPanel/Settings_Button"));
    EXPECT_TRUE(f.gm().popUp);
    f.Seconds(1);
    // Closing the settings panel leads back to the pause menu, so the next entry is pressed
    // without pausing again.
    ASSERT_TRUE(h.Tap("Settings_Canvas/SettingsPanel/CloseButtonPArent/Close_Button"));
    EXPECT_FALSE(f.gm().popUp);
    f.Seconds(1);

    ASSERT_TRUE(h.Tap("GamePauseBottomPanel/MainMenu_Button"));
    EXPECT_TRUE(f.gm().dontConsiderApplicationFocus) << "the quit prompt is up";
    f.Seconds(0.5f);
    // The prompt has to be answered with No here, as Yes would leave the race and the remaining
    // entries with it.
    ASSERT_TRUE(h.Tap("QuitPopup/No_Button"));
    EXPECT_FALSE(f.gm().dontConsiderApplicationFocus);
    f.Seconds(0.5f);

    ASSERT_TRUE(h.Tap("GamePauseBottomPanel/Continue_Button"));
    f.Seconds(4);
    EXPECT_FALSE(f.gm().isGamePaused);
    EXPECT_EQ(f.timeScale(), 1);

    pauseMenu();
    // Restart comes last because it ends the race that the other entries need.
    ASSERT_TRUE(h.Tap("GamePauseBottomPanel/Restart_Button"));
    EXPECT_FALSE(f.gm().isGamePaused);
    EXPECT_FALSE(f.gm().gameStarted) << "the race starts again";
}

// In a race the help page's close brings back the pause menu's settings panel.
TEST(PausePointer, ClosingTheHelpPageReopensTheSettingsPanel) {
    PauseFixture f;
    f.Start(Endless);
    GameHarness& h = f.race.h;
    ASSERT_TRUE(h.Tap("GamePauseUI/Pause_Button"));
    f.Seconds(0.5f);
    ASSERT_TRUE(h.Tap("GamePauseBottomPanel/Settings_Button"));
    f.Seconds(1);
    // The help page opens from the settings panel, and popUp must be set again once the page has
    // closed.
    ASSERT_TRUE(h.Tap("Settings_Canvas/SettingsPanel/Help_Button"));
    f.Seconds(1);
    ASSERT_TRUE(h.Tap("ControlLayout_Rect/HelpClose_Button"));
    f.Seconds(1);
    EXPECT_TRUE(f.gm().popUp);
    EXPECT_TRUE(GameHarness::Shown("Settings_Canvas/SettingsPanel/CloseButtonPArent/Close_Button"));
    // The reopened panel has to work and not just be visible: its close button must still clear
    // popUp.
    ASSERT_TRUE(h.Tap("Settings_Canvas/SettingsPanel/CloseButtonPArent/Close_Button"));
    EXPECT_FALSE(f.gm().popUp);
}

// The race HUD in the real race scene: read-outs in both units, the side panels, the score
// pop-ups per mode and the layout each mode starts with.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/runtime.h"
#include "engine/ui/image.h"
#include "game/race_ui/game_pause.h"
#include "hud_fixture.h"

using namespace game;

namespace {

// TextAt and KeyAt dereference whatever Find returns, so a path used with them must exist in the
// mode the test enters. Panels that a mode removes are compared with null through Find instead.
constexpr const char* kSpeed = "Canvas/TopRight_UI_IncrementalText/SpeedText";
constexpr const char* kDistance = "Canvas/TopRight_UI_IncrementalText/DistanceText";
constexpr const char* kScore = "Canvas/TopRight_UI_IncrementalText/Score";
constexpr const char* kOvertakes = "Canvas/TopRight_UI_IncrementalText/OverTake_Count";
constexpr const char* kCombo =
    "Canvas/LeftTop_UI_AnimatedUI/OverTakeCombo_BG/BG_MASK/OverTakeCombo_Text/OverTakeCombo_Text (1)";
constexpr const char* kHighSpeedCount =
    "Canvas/LeftTop_UI_AnimatedUI/HighSpeed_BG/BG_Mask/HIGH SPEED Text/HighSpeed_Count_Text";
constexpr const char* kHighSpeedBackground = "Canvas/LeftTop_UI_AnimatedUI/HighSpeed_BG/BG_Mask/HighSpeed_BG";
constexpr const char* kLeft = "/Canvas/OverTake_Text_Animation/OverTake_Left";
constexpr const char* kMiddle = "/Canvas/OverTake_Text_Animation/OverTake_Middle";
constexpr const char* kRight = "/Canvas/OverTake_Text_Animation/OverTake_Right";
constexpr const char* kTimer = "/Canvas/TopRight_UI_Challenge_IncrementalText/Time";

// speed and distance are given in km/h and kilometres in each row; miles changes only how they are
// shown.
struct Readout {
    bool miles;
    int speed;
    float distance;
    const char* speedText;
    const char* distanceText;
};

}  // namespace

TEST(RaceHud, SpeedAndDistanceInKilometresAndMiles) {
    // Miles divide by 1.60934; whole speeds round half to even, distances show one decimal.
    const Readout cases[] = {
        {false, 137, 1.25f, "137", "1.2"},
        {true, 1, 1.25f, "1", "0.8"},  // 0.62 mph rounds up; 0.777 mi
        {true, 4, 2.0f, "2", "1.2"},   // 2.49 mph rounds down; 1.243 mi
        {true, 100, 10.0f, "62", "6.2"},
    };
    for (const Readout& c : cases) {
        HudFixture f;
        f.Enter(GameModeId::Endless);
        f.gm().speedInMiles = c.miles;
        f.gm().userCarSpeed = c.speed;
        f.gm().userTravelledDistance = c.distance;
        // Called straight after the values are set, with no frame between in which the car could
        // write its own speed over them.
        f.hud().UpdateGameUI();
        EXPECT_EQ(HudFixture::TextAt(kSpeed).text, c.speedText) << c.speed << (c.miles ? " mph" : " km/h");
        EXPECT_EQ(HudFixture::TextAt(kDistance).text, c.distanceText) << c.distance;
        EXPECT_EQ(HudFixture::KeyAt("Canvas/TopRightPanel_UI/Speed_BG/KMH").stringRef.key(), c.miles ? "mph" : "kph");
        EXPECT_EQ(f.hud().distanceMilesandKilometerkey->stringRef.key(), c.miles ? "mi" : "km");
    }
}

TEST(RaceHud, CareerDistanceShowsDrivenOverTotalInEitherUnit) {
    for (bool miles : {false, true}) {
        HudFixture f;
        f.Enter(GameModeId::CareerRace);
        f.gm().speedInMiles = miles;
        f.gm().userTravelledDistance = 1.2f;
        f.gm().careerRaceModeDistance = 3;
        f.hud().UpdateGameUI();
        // In miles 1.2 / 1.60934 is 0.746 and 3 / 1.60934 is 1.864, so the pair reads 0.7 and 1.9.
        // Both halves must change unit together, or the driven part could not be compared with the
        // total.
        EXPECT_EQ(HudFixture::TextAt(kDistance).text, miles ? "0.7/1.9" : "1.2/3.0");
    }
}

TEST(RaceHud, GearCountsOneMoreThanTheCarsEntryAndCar14ShowsNone) {
    {
        HudFixture f;
        f.Enter(GameModeId::Endless, [](GameManager& gm) { gm.userLastSelectedCar = 0; });
        // The entry 5 gives a total of 6, while the current gear is shown unchanged, hence 3/6.
        f.gm().numberOfGearsPerCar[0] = 5;
        f.gm().currentCarGear = 3;
        f.hud().UpdateGameUI();
        EXPECT_EQ(f.hud().gear_Text->text, "3/6");
    }

    HudFixture booster;
    booster.Enter(GameModeId::Endless, [](GameManager& gm) { gm.userLastSelectedCar = 14; });
    booster.hud().UpdateGameUI();
    // Checked part by part, since a single one left on would keep a piece of the gear read-out on
    // screen.
    for (const auto& part : booster.hud().gearText_GO) EXPECT_FALSE(part->activeSelf());
}

TEST(RaceHud, ScoreOvertakesComboAndHighSpeedSeconds) {
    HudFixture f;
    f.Enter(GameModeId::Endless);
    f.gm().userScore = 4200;
    f.gm().totalOvertakes = 7;
    f.gm().overtakeCombos = 4;
    // Rounded to two decimals first: 12.349 becomes 12.35 and then, half to even, 12.4.
    f.gm().highSpeed = 12.349f;
    f.hud().UpdateGameUI();
    EXPECT_EQ(HudFixture::TextAt(kScore).text, "4200");
    EXPECT_EQ(HudFixture::TextAt(kOvertakes).text, "7");
    EXPECT_EQ(HudFixture::TextAt(kCombo).text, "X 4");
    EXPECT_EQ(HudFixture::TextAt(kHighSpeedCount).text, "12.4");
    // 12.25 can be held exactly in a float and needs no rounding to two decimals, so it is a true
    // tie at one decimal. Half to even gives 12.2, where rounding half up would give 12.3.
    f.gm().highSpeed = 12.25f;
    f.hud().UpdateGameUI();
    EXPECT_EQ(HudFixture::TextAt(kHighSpeedCount).text, "12.2");
}

TEST(RaceHud, HighSpeedPanelSlidesInOnlyAboveTheMark) {
    HudFixture f;
    f.Enter(GameModeId::Endless);
    engine::RectTransform& panel = HudFixture::RectAt(kHighSpeedBackground);
    EXPECT_FLOAT_EQ(panel.anchoredPosition().x, -700);
    // Set by hand so that the steps below lie exactly on the mark and one above it, whatever the
    // car's own mark is.
    f.gm().HIGH_SPEED_MARK = 100;
    struct Step {
        int speed;
        float x;
    };
    // The steps share one panel and run in order. The second 101 shows that a refresh with the
    // panel already in leaves it there, and 90 sends it out again.
    const Step steps[] = {{100, -700}, {101, 0}, {101, 0}, {90, -700}};  // exactly at the mark stays out
    for (const Step& s : steps) {
        f.gm().userCarSpeed = s.speed;  // the car rewrites it every frame
        f.hud().UpdateGameUI();
        // The panel needs time to slide, so its position is compared only after a second, when it
        // has come to rest.
        f.Seconds(1);
        EXPECT_FLOAT_EQ(panel.anchoredPosition().x, s.x) << s.speed << " km/h";
    }
}

TEST(RaceHud, ComboPanelFollowsTheComboAndItsWindow) {
    HudFixture f;
    f.Enter(GameModeId::Endless);
    engine::RectTransform& panel = *f.hud().overTakeCombo_Background;
    struct Step {
        int combo;
        bool windowRuns;
        float x;
    };
    // Each step builds on where the last one left the panel. The third expects 0 only because the
    // panel was already in; started from outside, the same mixed state would leave it at -700.
    // Changing the order therefore changes the expected values.
    const Step steps[] = {
        {2, true, 0},      // a combo of 2 while the window runs slides in
        {3, false, 0},     // the window ended with the combo still 2 or more: stays
        {1, true, 0},      // mixed: nothing moves
        {1, false, -700},  // combo below 2 and no window: slides out
    };
    for (const Step& s : steps) {
        f.gm().overtakeCombos = s.combo;
        f.gm().canDecrementComboSlider = s.windowRuns;
        f.hud().UpdateGameUI();
        f.Seconds(1);
        EXPECT_FLOAT_EQ(panel.anchoredPosition().x, s.x) << "combo " << s.combo << " window " << s.windowRuns;
    }
}

TEST(RaceHud, ARefreshAfterTheRunRestoresTheTimeScale) {
    HudFixture f;
    f.Enter(GameModeId::Endless);
    f.gm().gameOver = true;
    f.gm().isGamePaused = true;
    // A run that ended while paused leaves the clock stopped and the pause flag up. The refresh
    // has to undo both, or whatever follows on game time would stand still.
    engine::Time::SetTimeScale(0);
    // Written after the run is over, so finding it on screen would mean that the refresh went on
    // to the read-outs.
    f.gm().userScore = 999;
    f.hud().UpdateGameUI();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(f.gm().isGamePaused);
    EXPECT_NE(HudFixture::TextAt(kScore).text, "999") << "nothing else is refreshed";
}

TEST(RaceHudPopups, TextPerModeAndTheChallengeBonus) {
    {
        HudFixture f;
        f.Enter(GameModeId::Endless);
        // The first argument chooses the pop-up: 0 is the left one, 1 the middle and 2 the right.
        // In this mode the second argument is points and is shown as a whole number.
        f.hud().DisplayScore(0, 250);
        EXPECT_EQ(HudFixture::TextAt(kLeft).text, "+250");
        EXPECT_FLOAT_EQ(HudFixture::TextAt(kLeft).color.a, 1);
    }
    {
        HudFixture f;
        f.Enter(GameModeId::Challenge);
        const float before = f.gm().challengeModeTimer;
        // In a challenge the amount is seconds. It is written into the pop-up and added to the
        // timer in the same call, so the timer is compared before a frame can count it down.
        f.hud().DisplayScore(2, 0.1f);
        EXPECT_EQ(HudFixture::KeyAt(kRight).stringRef.key(), "add_seconds");
        EXPECT_EQ(HudFixture::KeyAt(kRight).stringValues, "0.1");
        EXPECT_EQ(HudFixture::TextAt(kRight).text, "+0.1 s");
        EXPECT_FLOAT_EQ(f.gm().challengeModeTimer, before + 0.1f);
    }
    {
        HudFixture f;
        f.Enter(GameModeId::Multiplayer);
        // In a room the amount is a time penalty, rounded to two decimals: 1.236 reads 1.24.
        // Position 1 lights only the middle here, while in an endless race it lights all three.
        f.hud().DisplayScore(1, 1.236f);
        EXPECT_EQ(HudFixture::KeyAt(kMiddle).stringRef.key(), "time_penalty_cc");
        EXPECT_EQ(HudFixture::KeyAt(kMiddle).stringValues, "1.24");
        EXPECT_EQ(HudFixture::TextAt(kTimer).color, engine::Color(1, 0, 0, 1)) << "the timer flashes red";
        EXPECT_FLOAT_EQ(HudFixture::TextAt(kLeft).color.a, 0) << "the middle pop-up alone";
        // Long enough for the red flash to end, so the timer must be white again and not stay
        // marked as penalised.
        f.Seconds(0.7f);
        EXPECT_EQ(HudFixture::TextAt(kTimer).color, engine::Color::White());
        // Pop-ups have a longer fade-out setting in a room, 3 against the 1.2 that a challenge
        // starts with.
        EXPECT_FLOAT_EQ(f.hud().overtakeScoreFadeoutDuration, 3);
    }
}

TEST(RaceHudPopups, ADoubleOvertakeLightsAllThreeAndWritesOnlyTheMiddle) {
    HudFixture f;
    f.Enter(GameModeId::Endless);
    f.hud().DisplayScore(0, 300);
    // By now the first pop-up has faded, so the full alpha on the left further down comes from the
    // second call.
    f.Seconds(2);
    f.hud().DisplayScore(1, 2500);
    EXPECT_EQ(HudFixture::TextAt(kMiddle).text, "+2500");
    EXPECT_EQ(HudFixture::TextAt(kLeft).text, "+300") << "the left replays what it showed";
    // Nothing was shown on the right in this race, so it lights up with an empty text.
    EXPECT_EQ(HudFixture::TextAt(kRight).text, "");
    for (const char* popup : {kLeft, kMiddle, kRight}) EXPECT_FLOAT_EQ(HudFixture::TextAt(popup).color.a, 1) << popup;
}

TEST(RaceHudPopups, OutOfRangePositionsAndScorelessModesShowNothing) {
    struct Case {
        int mode;
        int position;
    };
    // The free ride and career rows use valid positions, so there the mode alone stops the pop-up.
    // The challenge row uses an invalid one, where neither a text nor the bonus seconds may come
    // through.
    const Case cases[] = {{GameModeId::Endless, -1}, {GameModeId::Endless, 3}, {GameModeId::Challenge, 5},
                          {GameModeId::FreeRide, 0}, {GameModeId::FreeRide, 1}, {GameModeId::CareerRace, 2}};
    for (const Case& c : cases) {
        HudFixture f;
        f.Enter(c.mode);
        const float timer = f.gm().challengeModeTimer;
        f.hud().DisplayScore(c.position, 0.1f);
        for (const char* popup : {kLeft, kMiddle, kRight}) {
            EXPECT_FLOAT_EQ(HudFixture::TextAt(popup).color.a, 0) << "mode " << c.mode << " position " << c.position;
            EXPECT_EQ(HudFixture::TextAt(popup).text, "");
        }
        // A bonus added without its pop-up would show here, as the timer is read again with no
        // frame in between.
        EXPECT_FLOAT_EQ(f.gm().challengeModeTimer, timer);
    }
}

TEST(RaceHudPopups, TopDownChallengeBonusCountsInEveryLane) {
    HudFixture f;
    f.Enter(GameModeId::Challenge);
    // A round start makes the sum easy to follow: four lanes at 0.1 s each give 20.4. No frame
    // runs inside the loop, so the timer does not count down between the calls. The tolerance
    // allows for float error from the repeated additions.
    f.gm().challengeModeTimer = 20;
    for (int lane = 0; lane < 4; ++lane) {
        // This call takes the lane from the manager and not as an argument, so it has to be set
        // before each one.
        f.gm().lastOverTookVehicleLaneNumber = lane;
        f.hud().DisplayScoreTopDownCamera(0.1f);
        EXPECT_EQ(f.hud().laneOverTake[size_t(lane)].key->stringRef.key(), "add_seconds") << lane;
        EXPECT_EQ(f.gm().previousOverTakeVehicleLaneNumber, lane);
    }
    EXPECT_NEAR(f.gm().challengeModeTimer, 20.4f, 1e-4f);
    f.gm().lastOverTookVehicleLaneNumber = 4;
    f.hud().DisplayScoreTopDownCamera(0.1f);
    EXPECT_NEAR(f.gm().challengeModeTimer, 20.4f, 1e-4f) << "a lane outside 0 to 3 shows nothing";
    // The lane is remembered even when it is out of range, so keeping it does not depend on a
    // pop-up or a bonus.
    EXPECT_EQ(f.gm().previousOverTakeVehicleLaneNumber, 4);
}

TEST(RaceHudPopups, APopupStartedDuringAPauseStillRisesAndFades) {
    HudFixture f;
    f.Enter(GameModeId::Endless);
    // Stopped before the pop-up begins. A rise and fade on game time would stay at height 0 and
    // full alpha, and both checks after 0.6 s would fail.
    engine::Time::SetTimeScale(0);
    f.hud().DisplayScore(2, 100);
    engine::RectTransform& rect = HudFixture::RectAt(kRight);
    f.Seconds(0.6f);
    EXPECT_GT(rect.anchoredPosition().y, 0);
    EXPECT_LT(HudFixture::TextAt(kRight).color.a, 1);
    // With this second 1.6 s have passed and the pop-up is finished: invisible, and back at height
    // 0 so that the next one rises from the same place.
    f.Seconds(1);
    EXPECT_FLOAT_EQ(HudFixture::TextAt(kRight).color.a, 0);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 0) << "back at rest once risen";
}

TEST(RaceHudLayout, EachModeStartsWithItsPanels) {
    {
        HudFixture f;
        f.Enter(GameModeId::FreeRide);
        EXPECT_EQ(HudFixture::TextAt(kScore).text, "");
        EXPECT_EQ(HudFixture::TextAt(kOvertakes).text, "0");
        // These panels must be gone from the scene. The score and overtakes texts above still
        // exist and only hold an empty string and 0.
        EXPECT_EQ(engine::SceneObject::Find("Canvas/LeftTop_UI/Score_BG"), nullptr);
        EXPECT_EQ(engine::SceneObject::Find("Canvas/LeftTop_UI_AnimatedUI/OverTakeCombo_BG"), nullptr);
        EXPECT_EQ(engine::SceneObject::Find("Canvas/LeftTop_UI_AnimatedUI/HighSpeed_BG"), nullptr);
    }
    {
        HudFixture f;
        f.Enter(GameModeId::Chase);
        // Gives the time panel a moment to reach its place at x 0 before its position is read.
        f.Seconds(0.5f);
        EXPECT_FLOAT_EQ(HudFixture::RectAt("Canvas/TopRightPanel_UI/Time_BG").anchoredPosition().x, 0);
        EXPECT_EQ(engine::SceneObject::Find("Canvas/TopRightPanel_UI/HighSpeed_BG"), nullptr)
            << "challenge panels go outside challenges";
        // Another exact tie: 42.25 rounds half to even and reads 42.2.
        f.gm().chaseModeTimer = 42.25f;
        f.hud().UpdateGameUI();
        EXPECT_EQ(f.hud().chaseModeTimer->text, "42.2");
    }
    {
        HudFixture f;
        f.Enter(GameModeId::Multiplayer);
        EXPECT_FALSE(HudFixture::TextAt(kScore).enabled());
        ASSERT_TRUE(GamePause::instance && GamePause::instance->pauseButton_GO);
        EXPECT_FALSE(GamePause::instance->pauseButton_GO->activeSelf()) << "no pause in a multiplayer race";
        // The float nearest to 65.35 lies slightly below it, so one decimal gives 65.3 and not
        // 65.4.
        f.gm().multiplayerUserTime = 65.35f;
        // In an endless race this flag keeps a refresh from touching the score. In a room the
        // timer must still take the new value.
        f.gm().gameOver = true;
        f.hud().UpdateGameUI();
        EXPECT_EQ(HudFixture::TextAt(kTimer).text, "65.3") << "the race timer runs on after the finish";
    }
    {
        HudFixture f;
        f.Enter(GameModeId::Challenge);
        // The chase block above expects this same path to be gone, so the two together show that
        // the panel depends on the mode.
        EXPECT_NE(engine::SceneObject::Find("Canvas/TopRightPanel_UI/HighSpeed_BG"), nullptr);
        EXPECT_EQ(HudFixture::TextAt(kScore).text, "0");
        EXPECT_FLOAT_EQ(f.hud().overtakeScoreFadeoutDuration, 1.2f);
    }
}

TEST(RaceHudSide, RefusedSecondLifeEndsTheRun) {
    HudFixture f;
    f.Enter(GameModeId::Challenge);
    // The refusal comes while the race stands still. It has to release the pause as well as mark
    // the run as lost, or the end of the run would be stuck at time scale 0.
    engine::Time::SetTimeScale(0);
    f.gm().isGamePaused = true;
    f.hud().LooseTheRewardedChanceInGamePlay();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(f.gm().gameOver);
    EXPECT_TRUE(f.gm().challengeFailed);
    EXPECT_FALSE(f.gm().isGamePaused);
}

TEST(RaceHudSide, ChaseCatchTurnsThatIconGold) {
    HudFixture f;
    f.Enter(GameModeId::Chase);
    engine::RectTransform& row = *f.hud().targetList_Transform;
    const int targets = f.gm().numberOfChaseTargets;
    // Catch number 2 needs a second icon, and the row is indexed by this count below, so the test
    // stops here if either does not hold.
    ASSERT_GE(targets, 2);
    ASSERT_EQ(row.childCount(), targets);
    EXPECT_NE(engine::SceneObject::Find("ChaseTarget_UI_Top_" + std::to_string(targets - 1)), nullptr);
    // Catches are numbered from 1, so number 2 belongs to the icon at index 1. Numbers 0 and 5
    // must leave the row as it is.
    f.hud().ChaseCompletedUIAnim(0);
    f.hud().ChaseCompletedUIAnim(5);
    f.hud().ChaseCompletedUIAnim(2);
    f.Seconds(1.2f);
    const engine::Color gold{1, 0.8235f, 0.1137f, 1};
    for (int i = 0; i < targets; ++i) {
        const engine::Image& icon = *row.children()[size_t(i)]->gameObject().GetComponent<engine::Image>();
        // Checked both ways: the icon at index 1 must be gold, and an icon at another index must
        // not be.
        EXPECT_EQ(icon.color == gold, i == 1) << "icon " << i;
    }
    // The catch animates the icon, and after 1.2 s its scale must be back at 1.
    EXPECT_NEAR(row.children()[1]->localScale().x, 1, 1e-4f);
}

TEST(RaceHudSide, CustomLayoutGivesEachControlItsOwnOpacity) {
    HudFixture f;
    f.Enter(GameModeId::Endless, [](GameManager& gm) {
        gm.mobilePlayUserControl = ControlMode::Buttons;
        gm.autoAcceleration = AccelerationMode::Manual;
        gm.lastSelectedControl = HandLayout::Custom;
        // Eight different values, so a control that takes another one's entry is noticed. The
        // checks tie entry 0 to the accelerator, 1 to the brake, and 4 and 5 to the left and right
        // buttons.
        gm.controlsOpacityLevel_Manual_Button = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
    });
    const auto alpha = [](const char* name) {
        return engine::SceneObject::Find(name)->GetComponent<engine::Image>()->color.a;
    };
    EXPECT_FLOAT_EQ(alpha("Accelerator"), 0.1f);
    EXPECT_FLOAT_EQ(alpha("Brake"), 0.2f);
    EXPECT_FLOAT_EQ(alpha("LeftButton"), 0.5f);
    EXPECT_FLOAT_EQ(alpha("RightButton"), 0.6f);
    f.gm().lastSelectedControl = HandLayout::RightHand;
    f.gm().opacityDefaultValue = 0.45f;
    // Outside the custom layout the single default applies, so the left button goes from its own
    // 0.5 to 0.45. The new layout is applied by this call, with no scene change.
    f.hud().WhileEnterIntoGameButtonAlphaAssign();
    EXPECT_FLOAT_EQ(alpha("LeftButton"), 0.45f);
}

// Free ride keeps no score: neither the overtakes panel nor a lone count shows.
TEST(RaceHud, FreeRideShowsNoOvertakesCount) {
    HudFixture f;
    f.Enter(FreeRide);
    // Waits well past the start of the scene, so a panel that came up late would be caught too.
    // The count's text still holds 0 in free ride, which is why this test asks whether it is shown
    // and not what it says.
    f.h.Seconds(4);
    EXPECT_FALSE(GameHarness::Shown("Canvas/LeftTop_UI/OverTake_BG"));
    EXPECT_FALSE(GameHarness::Shown("OverTake_Count"));
}

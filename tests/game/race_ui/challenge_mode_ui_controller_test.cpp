// The challenge HUD in the real race scene, with the car held still so that only the test moves
// the challenge's counters: the summary line, the timer and its low-time effect, each
// type's progress read-outs and the panel layout per camera.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/driving/car_controller.h"
#include "game/race_ui/challenge_mode_ui_controller.h"
#include "hud_fixture.h"

using namespace game;

namespace {

constexpr const char* kTimer = "/Canvas/TopRight_UI_Challenge_IncrementalText/Time";
constexpr const char* kOvertakes = "/Canvas/TopRight_UI_Challenge_IncrementalText/OverTake_UI";
constexpr const char* kHighSpeed = "/Canvas/TopRight_UI_Challenge_IncrementalText/HighSpeed_Text";
constexpr const char* kDistance = "/Canvas/TopRight_UI_Challenge_IncrementalText/Distance_Text";

// EnterChallenge has to come before Run, because it is what sets ui. A test that calls the
// inherited Enter instead leaves ui null and can use Seconds but not Run.
struct ChallengeFixture : HudFixture {
    ChallengeModeUIcontroller* ui = nullptr;

    void EnterChallenge(int challengeId, bool miles = false) {
        Enter(GameModeId::Challenge, [&](GameManager& gm) {
            gm.challengeId = challengeId;
            gm.speedInMiles = miles;
        });
        // The car stands still: it neither moves nor counts the challenge down.
        CarController::instance->SetEnabled(false);
        // Looked up after Enter, since the object belongs to the race scene and takes itself away
        // in modes other than Challenge.
        ui = engine::SceneObject::Find("/Canvas/ChallengeModeGameUI")->GetComponent<ChallengeModeUIcontroller>();
    }
    // Values the car would otherwise rewrite on every frame.
    std::function<void(GameManager&)> hold;
    // Frames with the car's per-frame call to the HUD.
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame: a quotient of 14.9999 gives 15 frames, where a
        // bare cast would give 14.
        for (int i = 0; i < int(seconds / h.dt + 0.5f); ++i) {
            h.Frames(1);
            // The held values go in after the frame and before the HUD update, so the HUD reads
            // them whatever the frame itself wrote.
            if (hold) hold(gm());
            ui->UpdateGameUI();
        }
    }
    // Past the mission moment and the 7 s after which the overtake count is shown.
    void PastTheStart() { Run(7.2f); }
    const std::string& Shown(const char* path) { return TextAt(path).text; }
};

}  // namespace

TEST(ChallengeHud, SummaryIsWrittenAfterAFractionOfRealTimeEvenWhilePaused) {
    ChallengeFixture f;
    f.Enter(GameModeId::Challenge, [](GameManager& gm) {
        gm.challengeId = 2;  // overtake 10 vehicles in 75 s
        gm.translatedString = "";
    });
    // With scaled time stopped, the summary can appear only if its delay counts real time. It is
    // still empty after 0.05 s and must be there after 0.2 s in all.
    engine::Time::SetTimeScale(0);  // the start pop-up holds the race
    f.Seconds(0.05f);
    EXPECT_EQ(f.gm().translatedString, "");
    f.Seconds(0.15f);
    // The shown number is the id plus one, so id 2 reads as 3.
    EXPECT_EQ(f.gm().intValues, 3);
    EXPECT_EQ(f.gm().intValues1, 10);
    EXPECT_EQ(f.gm().stringValues, "75.00");
    EXPECT_EQ(f.gm().translatedString, "Challenge 3: overtake 10 vehicles in 75.00 s");
    // The start pop-up's type line: overtakes and time.
    DynamicLocalizationKey& type = *engine::SceneObject::Find("/Challenge_Chase_SuggestionPopup_Canvas")
                                        ->transform()
                                        .Find("BuyCar_Popup/ChallengeMode/ChallengeType_Text")
                                        ->gameObject()
                                        .GetComponent<DynamicLocalizationKey>();
    EXPECT_EQ(type.stringRef.key(), "overtake_vehiclein");
    EXPECT_EQ(type.intValues, 10);
    EXPECT_FLOAT_EQ(type.floatValues, 75);
}

TEST(ChallengeHud, SummaryInMilesWritesConvertedDistances) {
    ChallengeFixture f;
    f.EnterChallenge(1, true);  // drive 2 km in 100 s
    f.Seconds(0.2f);
    EXPECT_EQ(f.gm().stringValues, "1.24");  // 2 / 1.60934
    // The distance takes stringValues here, so the time moves to stringValues1; in the overtake
    // summary the time was in stringValues.
    EXPECT_EQ(f.gm().stringValues1, "100.00");
    EXPECT_EQ(f.gm().translatedString, "Challenge 2: drive 1.24 mi in 100.00 s");
}

TEST(ChallengeHud, RemovesItselfInEveryOtherMode) {
    for (int mode : {GameModeId::Endless, GameModeId::Chase, GameModeId::TimeTrial, GameModeId::FreeRide}) {
        HudFixture f;
        f.Enter(mode, [](GameManager& gm) {
            gm.challengeId = 2;
            gm.translatedString = "";
        });
        // Half a second is well past the 0.2 s by which a challenge race has its summary, so a
        // controller still at work would have filled translatedString.
        f.Seconds(0.5f);
        EXPECT_EQ(engine::SceneObject::Find("/Canvas/ChallengeModeGameUI"), nullptr) << mode;
        EXPECT_EQ(f.gm().translatedString, "") << mode;
    }
}

TEST(ChallengeHud, TimerShowsTwoDecimalsAndEmptiesAtATenth) {
    {
        ChallengeFixture f;
        f.EnterChallenge(2);
        // 42.125 is exact in binary, halfway between 42.12 and 42.13, and the lower text is
        // expected. The 42.25 further down is the same kind of tie and shows 42.2.
        f.gm().challengeModeTimer = 42.125f;
        f.Run(0.25f);
        EXPECT_EQ(f.Shown(kTimer), "42.12");
        // At 0.1 the text no longer follows the timer: it becomes 0.0, with one decimal even in
        // this two-decimal challenge.
        f.gm().challengeModeTimer = 0.1f;
        f.Run(0.05f);
        EXPECT_EQ(f.Shown(kTimer), "0.0");
    }
    ChallengeFixture high;
    high.EnterChallenge(5);  // HighSpeed shows one decimal
    high.gm().challengeModeTimer = 42.25f;
    high.Run(0.25f);
    EXPECT_EQ(high.Shown(kTimer), "42.2");
}

TEST(ChallengeHud, LowTimeEffectStartsAtTenStopsWhenBonusBringsItBackAndStartsAgain) {
    ChallengeFixture f;
    f.EnterChallenge(2);
    engine::Text& timer = HudFixture::TextAt(kTimer);
    struct Step {
        float left;
        bool effect;
    };
    // "10 s or less": the boundary itself starts it.
    const Step steps[] = {{10.5f, false}, {10.0f, true}, {10.3f, false}, {9.9f, true}, {10.3f, false}, {8, true}};
    // All steps share one race, so each starts from the state the step before left: 10.3 after
    // 10.0 tests stopping, not merely staying off. The last step leaves the effect running for the
    // colour checks after the loop.
    for (const Step& s : steps) {
        f.gm().challengeModeTimer = s.left;
        f.Run(0.25f);
        EXPECT_EQ(f.ui->resetChallengeTime, s.effect) << s.left;
        EXPECT_EQ(timer.color == engine::Color::White(), !s.effect) << s.left;
        if (!s.effect) {
            EXPECT_FLOAT_EQ(HudFixture::RectAt(kTimer).localScale().x, 1) << s.left;
        }
    }
    EXPECT_GT(timer.color.r, 0.7f);
    EXPECT_EQ(timer.color.g, 0);
}

// The clock runs 3.3, then 5.3, then 7.5 s. At 5.3 s the three overtakes are already counted but
// the text keeps the target 10; past 7 s it shows 10 - 3 = 7.
TEST(ChallengeHud, OvertakeTargetUntilSevenSecondsThenTheCountStillNeeded) {
    ChallengeFixture f;
    f.EnterChallenge(2);  // 10 overtakes
    f.Run(3.3f);
    EXPECT_EQ(f.Shown(kOvertakes), "10");
    EXPECT_EQ(f.ui->missionLine_Key->stringRef.key(), "remaining_overtakes_cc");
    f.gm().totalOvertakes = 3;
    f.Run(2);
    EXPECT_EQ(f.Shown(kOvertakes), "10") << "the target until 7 s";
    f.Run(2.2f);
    EXPECT_EQ(f.Shown(kOvertakes), "7");
    EXPECT_EQ(f.ui->missionLine_Key->intValues, 7);
    EXPECT_EQ(f.ui->overtakesRemaininsOld, 7) << "the change pulsed";
}

// The game's combo count is one ahead of the number shown: 1 reads as 0 and 4 as 3. The key's
// value is what is still missing, 6 - 0 = 6 and then 6 - 3 = 3.
TEST(ChallengeHud, MaxComboWithNoComboRunningShowsZeroOfTarget) {
    ChallengeFixture f;
    f.EnterChallenge(12);  // a combo of 6
    f.gm().overtakeCombos = 1;
    f.PastTheStart();
    EXPECT_EQ(f.Shown(kOvertakes), "0 / 6");
    EXPECT_EQ(f.ui->missionLine_Key->stringRef.key(), "remaining_overtakes_combos_cc");
    EXPECT_EQ(f.ui->missionLine_Key->intValues, 6);
    f.gm().overtakeCombos = 4;
    f.Run(0.25f);
    EXPECT_EQ(f.Shown(kOvertakes), "3 / 6");
    EXPECT_EQ(f.ui->missionLine_Key->intValues, 3);
}

TEST(ChallengeHud, DistanceLeftAndTheDistanceBar) {
    {
        ChallengeFixture f;
        f.EnterChallenge(1);  // drive 2 km
        // The read-out counts down what is left, 2 - 0.5 = 1.50, while the slider fills with what
        // has been driven, 0.5 of 2.
        f.hold = [](GameManager& gm) { gm.userTravelledDistance = 0.5f; };
        f.PastTheStart();
        EXPECT_EQ(f.Shown(kDistance), "1.50");
        EXPECT_EQ(f.ui->speedEnd_Text->text, "2 KM");
        EXPECT_EQ(f.ui->speedStart_Text->text, "0 KM");
        EXPECT_FLOAT_EQ(f.ui->speed_Slider->maxValue(), 2);
        EXPECT_NEAR(f.ui->speed_Slider->value(), 0.5f, 1e-4f);
        EXPECT_FALSE(f.ui->markerSpeedGroup_GO->activeSelf());
    }

    ChallengeFixture clean;
    clean.EnterChallenge(6);  // clean drive of 2 km
    clean.hold = [](GameManager& gm) { gm.userTravelledDistance = 0.25f; };
    clean.PastTheStart();
    EXPECT_EQ(clean.Shown(kDistance), "1.75");
    EXPECT_FLOAT_EQ(clean.ui->progress_Slider->value(), 0.25f);
}

TEST(ChallengeHud, HighSpeedHoldTimeAndProgressWhileFast) {
    ChallengeFixture f;
    f.EnterChallenge(5);  // above 100 km/h for 30 s
    f.Run(3.3f);
    EXPECT_EQ(f.Shown(kHighSpeed), "30.0");
    f.gm().challengeHighSpeedTime = 27.44f;
    f.gm().canCheckHighSpeedDuration = true;
    f.Run(1);
    EXPECT_EQ(f.Shown(kHighSpeed), "27.4");
    EXPECT_FLOAT_EQ(f.ui->progress_Slider->maxValue(), 30);
    // One second with the flag set moves the bar by 1. It does not follow the hold time, which
    // would give 30 - 27.44 = 2.56.
    EXPECT_NEAR(f.ui->progress_Slider->value(), 1, 0.02f);
    f.gm().canCheckHighSpeedDuration = false;
    f.Run(1);
    EXPECT_NEAR(f.ui->progress_Slider->value(), 1, 0.02f) << "holds while slow";
}

TEST(ChallengeHud, SpeedBandMarker) {
    ChallengeFixture f;
    f.EnterChallenge(25);  // 150 to 170 km/h
    int speed = 160;
    // speed is captured by reference, so a later assignment reaches the HUD on the next Run
    // without a new hold.
    f.hold = [&speed](GameManager& gm) { gm.userCarSpeed = speed; };
    f.PastTheStart();
    engine::Slider& bar = *f.ui->speed_Slider;
    EXPECT_TRUE(f.ui->markerSpeedGroup_GO->activeSelf());
    EXPECT_NEAR(bar.value(), 160, 1e-3f);
    EXPECT_EQ(f.ui->markerSpeed_Text->text, "160");
    EXPECT_EQ(f.ui->speedStart_Text->text, "150");
    EXPECT_EQ(f.ui->speedEnd_Text->text, "170");
    speed = 185;
    f.Run(0.5f);
    EXPECT_FALSE(f.ui->markerSpeedGroup_GO->activeSelf()) << "above the band";
    EXPECT_NEAR(bar.value(), 160, 1e-3f) << "the bar stays where it was";
    EXPECT_NEAR(f.ui->speedMarkerCar_Image->color.a, 0, 1e-4f);
    speed = 120;
    f.Run(0.1f);
    EXPECT_NEAR(bar.value(), 150, 1e-3f) << "below the band the bar shows the minimum";
}

TEST(ChallengeHud, CameraLayoutCarriesThePanelAndTheCheckpointBar) {
    struct Case {
        int challenge;
        int camera;
        const char* group;
        float barY;
    };
    // The top-down camera uses the bottom group and the other two the top one. The bar's height
    // depends on the challenge as well, as -20 and -30 under the same top group show.
    const Case cases[] = {
        {6, CameraTypeId::TopDown, "ChallengeMode_BottomUI", 0},      // CleanDrive
        {6, CameraTypeId::ThirdPerson, "ChallengeMode_TopUI", -20},
        {5, CameraTypeId::TopDown, "ChallengeMode_BottomUI", -20},    // HighSpeed
        {0, CameraTypeId::ThirdPerson, "ChallengeMode_TopUI", -30},   // ReachFinishLine slides there
        {26, CameraTypeId::FirstPerson, "ChallengeMode_TopUI", -30},  // CrossFinishLine
    };
    for (const Case& c : cases) {
        ChallengeFixture f;
        f.EnterChallenge(c.challenge);
        f.gm().cameraType = c.camera;
        // The flag is the request for a new layout and has to be cleared once it is served. The
        // half second after the call lets a sliding bar reach its place.
        f.gm().cameraChangeForChallengeModeUI = true;
        f.ui->CameraChallengeModeUI();
        f.Seconds(0.5f);
        EXPECT_FALSE(f.gm().cameraChangeForChallengeModeUI);
        EXPECT_EQ(f.ui->missionPanel_Transform->parent()->gameObject().name(), c.group) << c.challenge;
        engine::RectTransform& bar = *f.ui->checkPoint_Transform;
        EXPECT_EQ(bar.parent()->gameObject().name(), c.group) << c.challenge;
        EXPECT_FLOAT_EQ(bar.anchoredPosition().y, c.barY) << c.challenge << " camera " << c.camera;
        EXPECT_FLOAT_EQ(bar.pivot().y, 1.2f);
    }
}

TEST(ChallengeHud, CameraLayoutWithoutTheFlagChangesNothing) {
    ChallengeFixture f;
    f.EnterChallenge(6);
    engine::Transform* before = f.ui->missionPanel_Transform->parent();
    f.gm().cameraType = CameraTypeId::TopDown;
    // With the flag set, this challenge and camera would move the panel to ChallengeMode_BottomUI,
    // as the first case of the layout test shows, so an unchanged parent means the flag decided.
    f.gm().cameraChangeForChallengeModeUI = false;
    f.ui->CameraChallengeModeUI();
    EXPECT_EQ(f.ui->missionPanel_Transform->parent(), before);
}

// The result screen's ways out, its trial rules and the rate-us pop-up.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/results/game_over.h"
#include "tests/game/results/result_fixture.h"
#include "game/support/case_name.h"
#include "game/support/tap.h"

using namespace game;

namespace {

// Taps a button of the screen where it is drawn, as the player would.
void Press(ResultFixture& f, const engine::Ref<engine::Button>& button) {
    // Stops a null button from being dereferenced below; it ends this helper only, not the test
    // that called it.
    ASSERT_TRUE(button);
    TapControl(f.h, button->gameObject());
}

// A won challenge asks for a rating over the result: the player closes that first.
void CloseTheRatingPrompt(ResultFixture& f) {
    TapPath(f.h, "GameOver_FX_Canvas/RateUs_PopUp/Close_Button");
    // Gives the pop-up time to slide away, so that it no longer covers the result's buttons.
    f.Seconds(1);
}

// The scene the button switched to, once its load has finished; "" when none was loaded.
std::string LoadedScene(ResultFixture& f) {
    // Loads are counted because the name cannot tell a reload of the same scene, such as
    // Green_Highway after Green_Highway. Call this straight after the button: a load finished
    // before the count is taken would be missed, and the wait would end in "".
    const int loads = f.h.runtime->sceneLoadCount();
    if (!f.h.RunUntil([&] { return f.h.runtime->sceneLoadCount() > loads; }, 10)) return "";
    return f.h.runtime->activeSceneName();
}

// A missing object counts as hidden.
bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeInHierarchy(); }

}  // namespace

TEST(ResultButtons, NextAfterChallenge59RacesChallenge60AtMountainNight) {
    ResultFixture f;
    f.Enter(Challenge, Green, [](GameManager& gm) { gm.challengeId = 59; });
    f.gm().challengeId = 59;
    // Status 0 makes this a replay of a challenge won before, as in the credit tests; Next must
    // lead on from it all the same.
    f.gm().careerStatusLocked[59] = 0;
    f.Race(1, 0, 0, 100);
    f.screen().MissionCompleted();
    f.Seconds(4);
    CloseTheRatingPrompt(f);
    Press(f, f.screen().next_Button);
    // Id, location and night mode are checked before LoadedScene runs the load, so the tap itself
    // must have set them.
    EXPECT_EQ(f.gm().challengeId, 60);
    EXPECT_EQ(f.gm().userLastSelectedLocation, MountainNight);
    EXPECT_EQ(f.gm().nightMode, 1);
    EXPECT_EQ(LoadedScene(f), "MountainNight_Highway");
}

TEST(ResultButtons, NextOnTheLastChallengeLoadsNothing) {
    ResultFixture f;
    f.Enter(Challenge, Green, [](GameManager& gm) { gm.challengeId = 99; });
    f.gm().challengeId = 99;
    f.gm().careerStatusLocked[99] = 0;
    f.Race(1, 0, 0, 100);
    f.screen().MissionCompleted();
    f.Seconds(4);
    EXPECT_FALSE(Shown(f.screen().nextButton_GO));  // hidden again at the high-score step
    // Called directly, since the hidden button cannot be tapped. No id follows 99, so the id and
    // the scene must both stay as they are.
    f.screen().NextChallengeMission();
    f.Seconds(2);
    EXPECT_EQ(f.gm().challengeId, 99);
    EXPECT_EQ(f.h.runtime->activeSceneName(), "Green_Highway");
}

TEST(ResultButtons, AfterAChaseWinReplayIsHiddenAndNextRacesTheAdvancedLevel) {
    ResultFixture f;
    f.Enter(Chase, Green);
    f.gm().chaseModeLevelNumber = 3;
    f.gm().chaseCompleted = true;
    f.gm().numberOfChaseTargets = 2;
    f.gm().numberOfSuccessfulChases = 2;
    f.Race(1, 0, 0, 100);
    f.screen().SuccessfullyChased();
    f.Seconds(4);
    EXPECT_FALSE(Shown(f.screen().replayButton_GO));
    EXPECT_TRUE(Shown(f.screen().nextButton_GO));
    CloseTheRatingPrompt(f);
    Press(f, f.screen().next_Button);
    EXPECT_EQ(LoadedScene(f), "Green_Highway");
    // The win itself moved the level from 3 to 4 when the result opened; Next races that level and
    // must not add another.
    EXPECT_EQ(f.gm().chaseModeLevelNumber, 4);
}

TEST(ResultButtons, ReplayOfAWonChaseReplaysItsLevelOnlyInMemory) {
    ResultFixture f;
    f.Enter(Chase, Green);
    f.gm().chaseModeLevelNumber = 3;
    f.gm().chaseCompleted = true;
    f.gm().numberOfChaseTargets = 2;
    f.gm().numberOfSuccessfulChases = 2;
    f.Race(1, 0, 0, 100);
    f.screen().SuccessfullyChased();
    // Called directly because the replay button is hidden after a chase win.
    f.screen().ReplayButtonAction();
    EXPECT_TRUE(f.gm().chaseModeReplayRace);
    // The win stored level 4. Replay takes the field back to 3 for the coming race but leaves the
    // 4 in the store, so the progress made is kept.
    EXPECT_EQ(f.gm().chaseModeLevelNumber, 3);
    EXPECT_EQ(f.h.store.GetInt("CMLN", -1), 4);
}

TEST(ResultButtons, ReplayAtMountainNightSetsNightMode) {
    ResultFixture f;
    f.Enter(Endless, MountainNight);
    // Cleared after entering, so a 1 left over from loading the night scene cannot satisfy the
    // check.
    f.gm().nightMode = 0;
    f.Race(1, 0, 0, 100);
    f.screen().Crashed();
    f.screen().ReplayButtonAction();
    EXPECT_EQ(f.gm().nightMode, 1);
    EXPECT_EQ(f.screen().lastSelectedLocation, MountainNight);
}

namespace {

// One way out of the result and what it must leave behind. With `stored` set, the store holds car
// 3 and `car` expects 3; without it `car` expects 0. The test-driven car 9 must not remain in
// either case.
struct TestDriveExit {
    const char* name;
    void (GameOver::*way)();
    const char* scene;
    bool stored;
    int car;
};
// GoogleTest finds this through the argument's namespace and prints the name in place of the
// struct's raw bytes.
void PrintTo(const TestDriveExit& c, std::ostream* os) { *os << c.name; }

const TestDriveExit kTestDriveExits[] = {
    {"Home", &GameOver::HomePageButton_Action, "LandingScreen", true, 3},
    {"Garage", &GameOver::GarageButton, "Garage", true, 3},
    {"GarageNothingStored", &GameOver::GarageButton, "Garage", false, 0},
};

}  // namespace

class LeavingATestDrive : public ::testing::TestWithParam<TestDriveExit> {};

TEST_P(LeavingATestDrive, GivesBackTheStoredCar) {
    const TestDriveExit& c = GetParam();
    ResultFixture f;
    f.Enter(Endless, Green, [](GameManager& gm) {
        gm.isCarOnTestDrive = true;
        gm.isLocationOnTrial = true;
        gm.userLastSelectedCar = 9;
    });
    // Goes to the store only, while the field still holds 9, so a 3 after leaving must have been
    // read back from the store.
    if (c.stored) f.h.store.SetInt("ULSC", 3);
    EXPECT_FALSE(Shown(f.screen().replayButton_GO));  // a trial or test drive offers no replay
    f.Race(1, 0, 0, 100);
    f.screen().Crashed();
    (f.screen().*c.way)();
    EXPECT_EQ(f.gm().userLastSelectedCar, c.car);
    EXPECT_FALSE(f.gm().isCarOnTestDrive);
    EXPECT_FALSE(f.gm().isLocationOnTrial);
    EXPECT_EQ(LoadedScene(f), c.scene);
}

INSTANTIATE_TEST_SUITE_P(ResultButtons, LeavingATestDrive, ::testing::ValuesIn(kTestDriveExits), CaseName<TestDriveExit>);

namespace {

// `rates` tells whether the tap must store the rating as given. Both buttons close the pop-up.
struct RateUsButton {
    const char* name;
    const char* path;
    bool rates;
};
void PrintTo(const RateUsButton& c, std::ostream* os) { *os << c.name; }

const RateUsButton kRateUsButtons[] = {
    {"FiveStars", "GameOver_FX_Canvas/RateUs_PopUp/RateusFiveStar_Button", true},
    {"Close", "GameOver_FX_Canvas/RateUs_PopUp/Close_Button", false},
};

}  // namespace

class ResultRateUsButton : public ::testing::TestWithParam<RateUsButton> {};

TEST_P(ResultRateUsButton, OpensOnceAfterAWonChallengeAndEitherButtonLeavesItAsked) {
    const RateUsButton& button = GetParam();
    ResultFixture f;
    f.Enter(Challenge, Green, [](GameManager& gm) { gm.challengeId = 3; });
    f.gm().challengeId = 3;
    f.gm().careerStatusLocked[3] = 1;
    f.Race(1, 0, 0, 100);
    f.screen().MissionCompleted();
    f.Seconds(6);
    EXPECT_TRUE(f.screen().showRateUsPopUp);
    EXPECT_EQ(f.gm().askedRatingInThatGamePlaySession, 1);
    // x 0 is the pop-up's place on screen; after either button it is parked at -1900.
    EXPECT_FLOAT_EQ(f.screen().rateUs_Rect->anchoredPosition().x, 0);
    TapPath(f.h, button.path);
    f.Seconds(1);
    EXPECT_FLOAT_EQ(f.screen().rateUs_Rect->anchoredPosition().x, -1900);
    // Closing without rating counts as asked too.
    EXPECT_EQ(f.gm().askedRatingInThatGamePlaySession, 1);
    EXPECT_EQ(f.h.store.GetInt("RateUsFiveStarInteracted", 0), button.rates ? 1 : 0);
    // A further result of this run of the game asks no more.
    f.screen().showRateUsPopUp = false;
    // The flag was cleared by hand just before, so it could only turn true again if this call
    // asked a second time. The session's count of 1 prevents that.
    f.screen().RateUsFiveStarPopup();
    EXPECT_FALSE(f.screen().showRateUsPopUp);
}

INSTANTIATE_TEST_SUITE_P(ResultRateUs, ResultRateUsButton, ::testing::ValuesIn(kRateUsButtons), CaseName<RateUsButton>);

TEST(ResultRateUs, ACrashAsksNoRating) {
    ResultFixture f;
    f.Enter(Endless, Green);
    f.Race(1, 0, 0, 100);
    f.screen().Crashed();
    // The same 6 s after which a won challenge has its pop-up open.
    f.Seconds(6);
    EXPECT_FALSE(f.screen().showRateUsPopUp);
    EXPECT_EQ(f.gm().askedRatingInThatGamePlaySession, 0);
}

TEST(ResultRateUs, AnAlreadyRatedPlayerSeesALockedButton) {
    ResultFixture f;
    f.Enter(Endless, Green, [](GameManager& gm) { gm.rateUsLevelComplete = 7; });
    // Called directly, because the pop-up does not come up by itself after an endless race.
    f.screen().RateUsFiveStarPopup();
    f.Seconds(0.5f);
    engine::Button* rate = f.screen().rateUs_Button.get();
    ASSERT_TRUE(rate);
    EXPECT_FALSE(rate->interactable());
    auto* key = rate->gameObject().GetComponentInChildren<DynamicLocalizationKey>(true);
    ASSERT_TRUE(key && key->CharacSelectionName);
    EXPECT_EQ(key->CharacSelectionName->text, "ALREADY RATED");
}

TEST(ResultOffers, NoVideoOfferOrSmallButtonIsEverShown) {
    ResultFixture f;
    f.Enter(Endless, City);
    f.Race(2, 5, 3, 400);
    f.screen().Crashed();
    f.Seconds(8);
    // The bottom and small variants stay hidden; the pop-up with the third stays parked off screen.
    for (const auto* group : {&f.screen().doubleCash_Buttons, &f.screen().addThousand_Buttons}) {
        // Guards the indexing below. Index 1 is left out because that variant sits in the pop-up,
        // whose position is checked after the loop.
        ASSERT_EQ(group->size(), 3u);
        EXPECT_FALSE((*group)[0]->gameObject().activeInHierarchy());
        EXPECT_FALSE((*group)[2]->gameObject().activeInHierarchy());
    }
    EXPECT_FLOAT_EQ(f.screen().offerPopup_Rect->anchoredPosition().x, 3000);
    EXPECT_FALSE(f.gm().isRewardedVideoAvailableToShow);
}

class ReplayClick : public ::testing::TestWithParam<int> {};

TEST_P(ReplayClick, ClicksExceptAfterAFreeRide) {
    const int mode = GetParam();
    ResultFixture f;
    f.Enter(mode, Green);
    f.Race(1, 0, 0, 100);
    f.screen().Crashed();
    f.screen().ReplayButtonAction();
    engine::SceneObject* click = engine::SceneObject::Find("Audios/ButtonSelection");
    ASSERT_TRUE(click);
    // No frame runs between the action and this check, so the click must start within the action
    // itself.
    EXPECT_EQ(click->GetComponent<engine::AudioSource>()->isPlaying(), mode != FreeRide);
}

INSTANTIATE_TEST_SUITE_P(ResultButtons, ReplayClick, ::testing::Values(int(FreeRide), int(Endless)),
                         [](const ::testing::TestParamInfo<int>& i) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name must be unique within the suite.
                             return std::string(i.param == FreeRide ? "FreeRide" : "Endless");
                         });

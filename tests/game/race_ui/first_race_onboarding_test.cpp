// The race HUD's onboarding holders on a new player's first race, reached through the first-run
// guide, and in later races; the booster bolts' lit colour.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/menus/landing_fixture.h"
#include "game/race_ui/first_drive.h"
#include "game/race_ui/game_play_ui.h"
#include "game/support/tap.h"
#include "game/world/race_world.h"

using namespace game;
using engine::SceneObject;

namespace {

// Hidden objects are not found by path.
constexpr const char* kLayer = "Canvas/OnboardingInstruction";
// The bottom and game-over panels are kept or dropped together, while the reference beside the
// pedals follows its own rule; the table of later races below shows both.
constexpr const char* kBottom = "Canvas/OnboardingInstruction_BottomPanel";
constexpr const char* kGameOver = "Canvas/OnboardingInstruction_GameOver";
constexpr const char* kReference = "Canvas/Onboarding_AccelerateBrakeTilt_Reference";

// False can mean hidden as well as removed. Where the difference matters the tests read the HUD's
// own reference: still set but inactive means hidden, empty means gone.
bool Exists(const char* path) { return SceneObject::Find(path) != nullptr; }

}  // namespace

TEST(FirstRaceOnboarding, TheGuidesFirstDriveKeepsTheFirstRacePanelsAndHidesTheLayer) {
    LandingFixture f;
    ASSERT_TRUE(first_drive::TapThroughTheGuide(f));
    ASSERT_TRUE(f.InScene("Green_Highway"));
    // The instance is tested first because the HUD is there only after the race scene has loaded.
    ASSERT_TRUE(f.h.RunUntil([] { return GamePlayUI::instance && Exists(kBottom); }, 10));
    // Two more frames give the HUD time to drop its panels, so finding them afterwards means that
    // they were kept.
    f.h.Frames(2);
    EXPECT_EQ(f.gm().userLastSelectedGameMode, Challenge);
    // The layer is hidden and not destroyed: the reference must still be valid before its state
    // can be read.
    ASSERT_TRUE(GamePlayUI::instance->onboardingInstruction_GO);
    EXPECT_FALSE(GamePlayUI::instance->onboardingInstruction_GO->activeSelf());
    EXPECT_TRUE(Exists(kBottom));
    EXPECT_TRUE(Exists(kGameOver));
    // Launch 1, no first-drive step done yet.
    EXPECT_TRUE(Exists(kReference));
}

// Beside the pedals the first drive's steps show one by one, each until the player does it: hold
// the accelerator, press the brake, tilt the phone. Each step done is stored.
TEST(FirstRaceOnboarding, TheFirstDrivesStepsFollowThePlayersAccelerateBrakeAndTilt) {
    LandingFixture f;
    // This returns true only once the race has started, with the challenge pop-up and the layout
    // panel already closed, so the tips below are seen while driving.
    ASSERT_TRUE(first_drive::IntoTheFirstRace(f));
    ASSERT_TRUE(GamePlayUI::instance->accelerator_Image && GamePlayUI::instance->brake_Image);
    constexpr const char* kTips[] = {"Canvas/Onboarding_AccelerateBrakeTilt_Reference/Accelerate_Tip",
                                     "Canvas/Onboarding_AccelerateBrakeTilt_Reference/Brake_Tip",
                                     "Canvas/Onboarding_AccelerateBrakeTilt_Reference/Tilt_Tip"};
    // Gives the index of the one visible tip, -1 for none and 9 for several. With tips 0 and 1
    // both up, the value goes from -1 to 0 and then to 9, which equals no expected index.
    const auto shownTip = [&kTips] {
        int shown = -1;
        for (int i = 0; i < 3; ++i)
            if (GameHarness::Shown(kTips[i])) shown = shown == -1 ? i : 9;
        return shown;
    };
    const auto stored = [&f](const char* key) { return f.h.store.GetInt(key, 0); };
    EXPECT_EQ(shownTip(), 0) << "the accelerator first";
    f.h.Seconds(1);
    EXPECT_EQ(shownTip(), 0) << "it waits for the player";
    // A brake press is not the step shown.
    TapAt(f.h, GamePlayUI::instance->brake_Image->gameObject());
    EXPECT_EQ(shownTip(), 0);
    // The early brake press must leave no trace in the store, or the brake step would be skipped
    // when its turn comes.
    EXPECT_EQ(stored("BBCOI"), 0);

    // Finishing a step does three things: it stores its key, sets the manager's field and moves on
    // to the next tip.
    TapAt(f.h, GamePlayUI::instance->accelerator_Image->gameObject());
    EXPECT_EQ(stored("ABCFOBI"), 1);
    EXPECT_EQ(f.gm().onBoardingAccelerateButton_int, 1);
    EXPECT_EQ(shownTip(), 1);
    // The same press that was ignored above counts now, because its tip is the one shown.
    TapAt(f.h, GamePlayUI::instance->brake_Image->gameObject());
    EXPECT_EQ(stored("BBCOI"), 1);
    EXPECT_EQ(shownTip(), 2);
    // A slight lean is not yet a tilt.
    engine::Input::Get().InjectAcceleration({0.1f, -0.99f, 0});
    f.h.Frames(2);
    EXPECT_EQ(stored("TAFOBI"), 0);
    // A sideways reading of 0.1 was too little and 0.5 is enough, so the limit lies between them.
    // Two frames let the step read the new value.
    engine::Input::Get().InjectAcceleration({0.5f, -0.85f, 0});
    f.h.Frames(2);
    EXPECT_EQ(stored("TAFOBI"), 1);
    EXPECT_EQ(f.gm().onboardingTiltAction_int, 1);
    EXPECT_EQ(shownTip(), -1) << "all done";
    EXPECT_TRUE(Exists(kReference)) << "the race keeps its place; the next one drops it";
}

// The first race's control-layout panel shows the phone's picture on the phone, in the device's
// language like every text.
TEST(FirstRaceOnboarding, TheControlLayoutPanelReadsInThePlayersLanguage) {
    GameHarness::Options french;
    // The language is set in the harness options, before the landing screen is built, so the whole
    // way to the panel runs in French.
    french.language = "fr";
    LandingFixture f({}, french);
    ASSERT_TRUE(first_drive::TapThroughTheGuide(f));
    ASSERT_TRUE(f.InScene("Green_Highway"));
    ASSERT_TRUE(f.h.RunUntil([] { return GameHarness::Shown("Challenge_OK_Button"); }, 10));
    f.h.Seconds(0.5f);
    // The layout panel appears only after the challenge's pop-up is confirmed.
    ASSERT_TRUE(f.h.Tap("Challenge_OK_Button"));
    ASSERT_TRUE(f.h.RunUntil([] { return GameHarness::Shown("controlLayout_CloseBtn"); }, 10));
    int pictures = 0;
    for (const auto& picture : GamePlayUI::instance->controlLayoutImage) {
        // Empty entries and the pictures not on screen are passed over.
        if (!picture || !picture->activeInHierarchy()) continue;
        ++pictures;
        const std::string text = picture->GetComponent<engine::Text>()->text;
        EXPECT_FALSE(text.empty());
        EXPECT_NE(text.find("Téléphone"), std::string::npos) << text;
    }
    // Without this count the loop would also pass when no picture was active, as it would then
    // check nothing.
    EXPECT_EQ(pictures, 1);
}

// Stored progress of a returning player: the races before, the launches, the control settings.
TEST(FirstRaceOnboarding, LaterRacesDropThePanelsOnceThePlayerCanDriveWithoutThem) {
    // A row gives the stored progress and the two expected results. After an earlier race,
    // automatic acceleration, on-screen buttons or a finished accelerate step is each enough to
    // drop the panels. The reference goes when all three steps are done or from the second launch
    // on, whatever the number of races: "second launch" has none before it and still loses the
    // reference.
    const struct Case {
        const char* name;
        int racesBefore, launches, autoAcceleration, buttons, accelerateDone, brakeTiltDone;
        bool panelsKept, referenceKept;
    } cases[] = {
        {"first race, first launch", 0, 1, 1, 1, 0, 0, true, true},
        {"second race, automatic", 1, 1, 1, 0, 0, 0, false, true},
        {"second race, on-screen buttons", 1, 1, 0, 1, 0, 0, false, true},
        {"second race, accelerate step done", 1, 1, 0, 0, 1, 0, false, true},
        {"second race, nothing learnt", 1, 1, 0, 0, 0, 0, true, true},
        {"all three steps done", 0, 1, 0, 0, 1, 1, true, false},
        {"second launch", 0, 2, 0, 0, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The progress is put in place by the prepare callback, and a new world for each row keeps
        // the rows apart.
        RaceWorld w({.mode = Endless, .prepare = [&c](GameManager& gm) {
                         gm.totalNumberofRaces = c.racesBefore;
                         gm.numberOfGameLaunches = c.launches;
                         gm.autoAcceleration = c.autoAcceleration;
                         gm.mobilePlayUserControl = c.buttons;
                         gm.onBoardingAccelerateButton_int = c.accelerateDone;
                         // One column fills both fields, since no row needs the brake and tilt
                         // steps to differ.
                         gm.onBoardingBrakeButton_int = c.brakeTiltDone;
                         gm.onboardingTiltAction_int = c.brakeTiltDone;
                     }});
        w.harness.Frames(1);
        ASSERT_TRUE(GamePlayUI::instance->onboardingInstruction_GO);
        EXPECT_FALSE(GamePlayUI::instance->onboardingInstruction_GO->activeSelf());
        EXPECT_FALSE(Exists(kLayer));
        EXPECT_EQ(Exists(kBottom), c.panelsKept);
        EXPECT_EQ(Exists(kGameOver), c.panelsKept);
        // The HUD's own reference must become empty along with the panel, so code that tests it
        // before use sees that the panel is gone.
        EXPECT_EQ(bool(GamePlayUI::instance->onboardingInstructionBottomPanel_GO), c.panelsKept);
        EXPECT_EQ(Exists(kReference), c.referenceKept);
    }
}

TEST(FirstRaceOnboarding, LitBoltsTakeTheBoosterRestAlphaOfTheRaceStart) {
    RaceWorld w({.mode = Endless, .prepare = [](GameManager& gm) {
                     gm.userLastSelectedCar = 14;
                     // This is the alpha that counts, because it is in place when the race starts.
                     gm.boosterInitialOpacityLevel = 0.4f;
                 }});
    GameManager& gm = RaceWorld::GM();
    GamePlayUI& hud = *GamePlayUI::instance;
    gm.boosterInitialOpacityLevel = 0.9f;  // changed after the start: the lit colour stays
    // Both flags are set to light the bolts, and the 0.6 seconds that follow give the colour time
    // to settle.
    gm.teslaBoosterFilled = true;
    gm.boosterCanChargeNow = true;
    w.harness.Seconds(0.6f);
    for (const auto& bolt : hud.boosterUI_Images) {
        ASSERT_TRUE(bolt);
        EXPECT_NEAR(bolt->color.r, 0.0274f, 1e-3f);
        EXPECT_NEAR(bolt->color.g, 1, 1e-3f);
        EXPECT_NEAR(bolt->color.b, 0.8627f, 1e-3f);
        // The tolerance of 0.001 clearly separates the 0.4 of the start from the 0.9 set later.
        EXPECT_NEAR(bolt->color.a, 0.4f, 1e-3f);
    }
}

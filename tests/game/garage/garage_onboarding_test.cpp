// The garage's first-run tips and the challenge-mode tip of the first Next from the car view,
// tapped where the player taps them.
#include "engine/prefs/prefs.h"
#include "game/core/dynamic_localization_key.h"
#include "game/garage/garage_fixture.h"
#include "game/race_ui/first_drive.h"
#include "game/support/tap.h"

using namespace game;
using engine::SceneObject;

namespace {

constexpr const char* kTips = "GarageOnboarding_Canvas/OnBoardingHighLight";
constexpr const char* kOk = "GarageOnboarding_Canvas/OnBoardingHighLight/TipBoxGroup/TipBox/OkGotIt_Button";
constexpr const char* kChoice = "GarageOnboarding_Canvas/Onboarding_PRC_SelectionPanel";
constexpr const char* kTour = "GarageOnboarding_Canvas/OnBoardingHighLight/HighLight/HandIcon/TourNext_Button";
constexpr const char* kChallengeTip = "GarageOnboarding_Canvas/OnboardingInstructionForChallengeMode";
constexpr const char* kGotIt =
    "GarageOnboarding_Canvas/OnboardingInstructionForChallengeMode/ChallengeModeTip_Box/"
    "OnboardingInstructionForChallengeMode_GotitButton";
constexpr const char* kNext = "Canvas/NextBUttonPanelBG/NextButton";
constexpr const char* kBack = "Canvas/BackBUttonPanelBG/BackButton";

struct GarageTips : GarageTest {
    // Into the garage, once the loading screen has gone from over it.
    void Open(bool newPlayer) {
        Enter(0, newPlayer);
        ASSERT_TRUE(h.RunUntil([] { return !Shown("Preloading Canvas/LoadScene/loadingScreen"); }, 5));
    }
    void Tap(const char* path) {
        TapPath(h, path);
        h.Seconds(0.3f);
    }
    std::string TipKey() { return G().onBoardingTips_TextKey->stringRef.key(); }
    engine::Vector3 HighlightAt() { return G().onBoardingHighLight_Transform->position(); }
    int Stored(const char* key) { return engine::Prefs::Get().GetInt(key, -1); }
};

}  // namespace

TEST_F(GarageTips, TheFirstVisitWelcomesThePlayerDimsTheHeaderAndPicksTheChallenges) {
    h.store.SetInt("ULSGM", Endless);
    Open(true);
    EXPECT_EQ(GM().numberOfVisitinGarage, 1);
    EXPECT_TRUE(Shown(kTips));
    EXPECT_EQ(TipKey(), "welcome_garage");
    EXPECT_EQ(G().OkGotItButton_TextKey->stringRef.key(), "got_it");
    EXPECT_TRUE(Shown("GarageOnboarding_Canvas/Skip_Button"));
    EXPECT_TRUE(GM().onboardingIsOnscreen);
    EXPECT_EQ(GM().userLastSelectedGameMode, Challenge);
    EXPECT_NEAR(G().headerBG_Image->color.a, 0.5f, 1e-3f);
    EXPECT_TRUE(G().headerBG_Image->raycastTarget);
    // The tips cover the garage: its Next takes no tap meanwhile, not even a press at its centre.
    EXPECT_FALSE(h.Tap(kNext));
    EXPECT_NE(h.tapRefusal.find("covered by GarageOnboarding_Canvas/"), std::string::npos) << h.tapRefusal;
    TapAt(h, *engine::SceneObject::Find(kNext));
    h.Seconds(0.3f);
    EXPECT_EQ(G().nextClickCount, GarageStep::CarView);
}

TEST_F(GarageTips, OkOpensTheChoiceAndTheClosingTipPointsAtNextAndEndsTheTips) {
    Open(true);
    Tap(kOk);
    EXPECT_TRUE(Shown(kChoice));
    EXPECT_FALSE(Shown(kTips));
    Tap("GarageOnboarding_Canvas/Onboarding_PRC_SelectionPanel/Tips_PRC_Button");
    EXPECT_FALSE(Shown(kChoice));
    EXPECT_EQ(TipKey(), "congrats_youaregood");
    EXPECT_EQ(G().OkGotItButton_TextKey->stringRef.key(), "go");
    EXPECT_FALSE(Shown("GarageOnboarding_Canvas/Skip_Button"));
    const engine::Vector3 next = G().nextButtonReferencePoint->position();
    EXPECT_NEAR(HighlightAt().x, next.x, 0.5f);
    EXPECT_NEAR(HighlightAt().y, next.y, 0.5f);
    Tap(kOk);
    EXPECT_FALSE(Shown(kTips));
    EXPECT_EQ(Stored("OBS"), 1);
    EXPECT_FALSE(GM().onboardingIsOnscreen);
    EXPECT_FALSE(G().headerBG_Image->raycastTarget);
}

TEST_F(GarageTips, TheTourPointsAtPaintRimsAndUpgradesAndItsLastTapStoresTheTourAsDone) {
    Open(true);
    Tap(kOk);
    Tap("GarageOnboarding_Canvas/Onboarding_PRC_SelectionPanel/Tour_Button");
    EXPECT_EQ(TipKey(), "select_paint");
    EXPECT_NEAR(HighlightAt().y, G().paint_Image->position().y - 20, 0.5f);
    Tap(kTour);
    EXPECT_EQ(TipKey(), "select_wheel");
    Tap(kTour);
    EXPECT_EQ(TipKey(), "select_upgrade");
    EXPECT_NEAR(HighlightAt().x, G().Upgrade_Image->position().x, 0.5f);
    EXPECT_EQ(Stored("OBSG"), -1);
    Tap(kTour);
    EXPECT_EQ(Stored("OBSG"), 1);
    EXPECT_EQ(G().okGotItButtonCount_PRC, 3);
}

TEST_F(GarageTips, SkipEndsTheTipsForGood) {
    Open(true);
    Tap("GarageOnboarding_Canvas/Skip_Button");
    EXPECT_FALSE(Shown(kTips));
    EXPECT_EQ(Stored("OBS"), 1);
    EXPECT_FALSE(GM().onboardingIsOnscreen);
    GM().currentScene = SceneName::Garage;
    h.runtime->LoadSceneImmediate(kGarageScene);
    h.Seconds(0.5f);
    EXPECT_FALSE(Shown(kTips));
    EXPECT_FALSE(GM().onboardingIsOnscreen);
}

TEST_F(GarageTips, OnlyTheFirstNextFromTheCarViewTurnsIntoChallengeAndLocksNextAndBackUntilGotIt) {
    h.store.SetInt("ULSGM", Endless);
    Open(false);
    Tap(kNext);
    h.Seconds(0.5f);
    EXPECT_EQ(GM().userLastSelectedGameMode, Challenge);
    ASSERT_TRUE(Shown(kChallengeTip));
    EXPECT_TRUE(GM().onboardingChallengeMode);
    EXPECT_FALSE(G().nextButton->interactable());
    EXPECT_FALSE(G().backButton->interactable());
    EXPECT_NEAR(G().headerBG_Image->color.a, 0.6f, 1e-3f);
    Tap(kGotIt);
    EXPECT_EQ(Stored("OnboardingForChallengeMode"), 1);
    EXPECT_FALSE(SceneObject::Find(kChallengeTip));
    EXPECT_FALSE(GM().onboardingChallengeMode);
    EXPECT_TRUE(G().nextButton->interactable());
    EXPECT_TRUE(G().backButton->interactable());

    // Back to the car view, the Endless card, and Next again: Endless stays.
    Tap(kBack);
    h.Seconds(1);
    ASSERT_EQ(G().nextClickCount, GarageStep::CarView);
    Tap(kNext);
    h.Seconds(1);
    Tap("endless_Button");
    EXPECT_EQ(GM().userLastSelectedGameMode, Endless);
    Tap(kBack);
    h.Seconds(1);
    Tap(kNext);
    h.Seconds(1);
    EXPECT_EQ(GM().userLastSelectedGameMode, Endless);
    EXPECT_FALSE(GM().onboardingChallengeMode);
}

// Fresh from the first drive, a hand sways over the car to show that a finger turns it: to
// x -100 in 0.5 s, to full size in 0.3 s, to x 100 in 0.5 s, to 0.8 in 0.3 s, and again; the
// upgrade button, pressed on the tour, ends it once the sway in hand is through.
TEST(GarageDragHint, SwaysOverTheCarAfterTheFirstDriveUntilTheUpgradeButtonIsPressed) {
    LandingFixture f;
    ASSERT_TRUE(first_drive::FromTheFirstRaceToTheGarage(f));
    constexpr const char* kHand = "GarageOnboarding_Canvas/HandIconForCPR";
    ASSERT_TRUE(GameHarness::Shown(kHand));
    engine::RectTransform& hand = *engine::GetRectTransform(*SceneObject::Find(kHand));
    // A whole sway from its start, sampled at the end of each move.
    const auto sway = [&] {
        const float dt = f.h.dt;
        f.h.Seconds(0.5f + dt);
        EXPECT_NEAR(hand.anchoredPosition().x, -100, 0.5f);
        f.h.Seconds(0.3f);
        EXPECT_NEAR(hand.localScale().x, 1, 1e-3f);
        f.h.Seconds(0.5f);
        EXPECT_NEAR(hand.anchoredPosition().x, 100, 0.5f);
        f.h.Seconds(0.3f - dt);
        EXPECT_NEAR(hand.localScale().x, 0.8f, 1e-3f);
    };
    // The garage started the sway before the loading screen went; wait for a fresh one.
    ASSERT_TRUE(f.h.RunUntil([&] { return hand.anchoredPosition().x > 99.5f && hand.localScale().x < 0.801f; }, 3));
    f.h.Frames(1);
    sway();
    EXPECT_TRUE(GameHarness::Shown(kHand)) << "it goes on";
    // Welcome, the tour, and the upgrade button it points at.
    for (const char* path : {"GarageOnboarding_Canvas/OnBoardingHighLight/TipBoxGroup/TipBox/OkGotIt_Button",
                             "GarageOnboarding_Canvas/Onboarding_PRC_SelectionPanel/Tour_Button"}) {
        ASSERT_TRUE(f.h.Tap(path)) << path;
        f.h.Seconds(0.3f);
    }
    ASSERT_TRUE(f.h.Tap("upgrade_Button"));
    f.h.Seconds(1.7f);
    EXPECT_FALSE(GameHarness::Shown(kHand)) << "the hint ended";
}

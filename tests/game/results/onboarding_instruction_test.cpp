// The first-run guide on the landing screen, from a new player's empty store, tapped through as
// the player does.
#include <gtest/gtest.h>

#include <climits>

#include <algorithm>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/menus/landing_fixture.h"
#include "game/results/onboarding_instruction.h"
#include "game/support/tap.h"
#include "tests/engine/prefs/temp_dir.h"

using namespace game;
using engine::SceneObject;

namespace {

// Plays the first-run guide through taps and harness time, then reads the outcome from the objects
// shown, the text keys, the GameManager's fields and the stored preferences. Landing starts the
// game on the landing screen with a chosen store, and its helpers walk the route of welcome card,
// two intro pages and bonus card. The order counts, because the same card button first opens the
// pages and later claims the bonus. Tests of the later tips seed the launch count and flags
// instead of walking that route.
constexpr const char* kCard = "Onboarding_Canvas/Instruction/WomenInstruction/WelcomeGotit_Button";
constexpr const char* kPages = "Onboarding_Canvas/AllGameModeIntro";
constexpr const char* kOk = "Onboarding_Canvas/OnboardinInstructionLandingScene/TipsBox/OnBoardingInstructionOk_Button";

// Looks the guide up afresh on each call, so it still finds the right one after the landing scene
// is reloaded. The landing scene must be loaded, since the result is dereferenced at once.
OnboardingInstruction& Guide() { return *SceneObject::Find("Onboarding_Canvas")->GetComponent<OnboardingInstruction>(); }

struct Landing : LandingFixture {
    using LandingFixture::LandingFixture;
    void Tap(const std::string& path) { TapPath(h, path); }
    // The welcome card is up 3.5 s after the landing screen started.
    void WaitForTheCard() {
        // A failed ASSERT in a helper returns from the helper alone; the calling test runs on.
        ASSERT_TRUE(h.RunUntil([] { return Shown("Onboarding_Canvas/Instruction/WomenInstruction"); }, 5));
        // Lets the card grow to full size before it is tapped: the first test finds its scale at 1
        // after the same 0.6 s.
        h.Seconds(0.6f);
    }
    // Stops on the bonus card with nothing claimed yet: the card tap opens the game mode page, the
    // first Next turns to the locations and the second closes the pages. Needs the welcome card to
    // be up already.
    void PassTheIntroPages() {
        Tap(kCard);
        Tap(std::string(kPages) + "/NextButton_Button");
        Tap(std::string(kPages) + "/NextButton_Button");
    }
    std::string TipKey() { return Guide().onBoardingInstructionTips_TextKey->stringRef.key(); }
    // -1 means the key was never written, which keeps it apart from a stored 0.
    int Stored(const char* key) { return engine::Prefs::Get().GetInt(key, -1); }
};

void PressBack(GameHarness& h) {
    // Press and release get a frame each, so the game sees the key go down and a later press
    // counts as a new one.
    engine::Input::Get().InjectKey(engine::KeyCode::Escape, true);
    h.Frames(1);
    engine::Input::Get().InjectKey(engine::KeyCode::Escape, false);
    h.Frames(1);
}

}  // namespace

TEST(FirstRunGuide, TheWelcomeCardShowsThreeAndAHalfSecondsAfterTheLandingScreenStarts) {
    GameHarness h;
    h.Boot();
    ASSERT_TRUE(h.RunUntil([] { return SceneObject::Find("Onboarding_Canvas") != nullptr; }));
    h.Frames(1);  // the guide's start
    // The waits add up around the 3.5 s mark: 1.6 s, then 3.3 s with the card still hidden, then
    // 3.6 s with it shown.
    h.Seconds(1.6f);
    EXPECT_FALSE(Shown("Onboarding_Canvas/Instruction"));
    EXPECT_FALSE(Shown("Onboarding_Canvas/OnboardinInstructionLandingScene"));  // launch count 0: no daily tip
    h.Seconds(1.7f);
    EXPECT_FALSE(Shown("Onboarding_Canvas/Instruction"));
    h.Seconds(0.3f);
    EXPECT_TRUE(Shown("Onboarding_Canvas/Instruction"));
    EXPECT_TRUE(GameManager::instance->onboardingIsOnscreen);
    h.Seconds(0.6f);
    EXPECT_NEAR(Guide().bgFade_Image->color.a, 0.6f, 1e-3f);
    // As a raycast target the fade catches taps itself, so they do not fall through to what lies
    // behind it.
    EXPECT_TRUE(Guide().bgFade_Image->raycastTarget);
    EXPECT_NEAR(Guide().womenInstruction_Transform->localScale().x, 1, 1e-3f);
}

TEST(FirstRunGuide, TheIntroPagesTurnWithTheArrowsAndNextLeadsToTheBonusCard) {
    Landing f;
    f.WaitForTheCard();
    f.Tap(kCard);
    EXPECT_FALSE(Shown("Onboarding_Canvas/Instruction/WomenInstruction"));
    EXPECT_TRUE(Shown("Onboarding_Canvas/AllGameModeIntro/GameModeGroup"));
    // The label follows the page in view, not the way it was reached: "next" on the game modes,
    // "got_it" on the locations, and "next" again after going back.
    EXPECT_EQ(Guide().nextButton_TextKey->stringRef.key(), "next");
    // Stored as soon as the welcome card is left, before the pages have been read to the end.
    EXPECT_EQ(f.Stored("OnboardingNewUpdateInformation"), 1);
    f.Tap(std::string(kPages) + "/SlideButton_Right");
    EXPECT_TRUE(Shown("Onboarding_Canvas/AllGameModeIntro/LocationGroup"));
    EXPECT_FALSE(Shown("Onboarding_Canvas/AllGameModeIntro/GameModeGroup"));
    EXPECT_EQ(Guide().nextButton_TextKey->stringRef.key(), "got_it");
    f.Tap(std::string(kPages) + "/SlideButton_Left");
    EXPECT_TRUE(Shown("Onboarding_Canvas/AllGameModeIntro/GameModeGroup"));
    EXPECT_EQ(Guide().nextButton_TextKey->stringRef.key(), "next");
    f.Tap(std::string(kPages) + "/NextButton_Button");
    EXPECT_TRUE(Shown("Onboarding_Canvas/AllGameModeIntro/LocationGroup"));
    f.Tap(std::string(kPages) + "/NextButton_Button");
    EXPECT_FALSE(Shown(kPages));
    EXPECT_TRUE(Shown("Onboarding_Canvas/Instruction/WomenInstruction"));
    EXPECT_EQ(Guide().header_TextKey->stringRef.key(), "thanks_for_playing_cc");
    EXPECT_EQ(Guide().middleRange_TextKey->stringRef.key(), "u_r_tovanix_borntoperform_cc");
    EXPECT_EQ(Guide().middleRange_TextKey->stringValues, "500,000");
    EXPECT_EQ(Guide().onboardingInstructionClaimButton_TextKey->stringRef.key(), "claim");
    // The card has only announced the 500,000 so far; the cash moves with the claim tap.
    EXPECT_EQ(f.gm().userCoins, 0);
}

TEST(FirstRunGuide, ClaimPaysTheInstallBonusOnceAndGoSendsThePlayerIntoTheFirstChallenge) {
    Landing f;
    f.WaitForTheCard();
    f.PassTheIntroPages();
    f.Tap(kCard);
    EXPECT_EQ(f.gm().userCoins, 500000);
    EXPECT_EQ(f.Stored("userCoins"), 500000);
    EXPECT_EQ(f.Stored("OBIMC"), 1);
    // The claim leaves the launch count at 1, so the next start of the game counts 2 and is no
    // longer treated as the first launch.
    EXPECT_EQ(f.Stored("NOGL"), 1);
    EXPECT_FALSE(Shown("Onboarding_Canvas/Instruction"));
    EXPECT_TRUE(Shown(kOk));
    EXPECT_EQ(f.TipKey(), "here_is_ur_savings");
    // The GameManager and the store hold the new cash right after the tap, while the header's text
    // is given 1.2 s to arrive at it.
    f.h.Seconds(1.2f);
    EXPECT_EQ(engine::SceneObject::Find("HeaderpanelCanvas/Header_Panel/HeaderBGButton/UserMoney_Text")
                  ->GetComponent<engine::Text>()
                  ->text,
              "500,000");

    // One button serves both tips: this tap swaps the savings tip for the first drive tip and
    // relabels the button "go", and the next tap starts the race.
    f.Tap(kOk);
    EXPECT_EQ(f.TipKey(), "letsgo_firstdrive");
    EXPECT_EQ(Guide().onboardingGotItButton_TextKey->stringRef.key(), "go");
    EXPECT_TRUE(Shown("Onboarding_Canvas/OnboardinInstructionLandingScene/FilledArea"));
    f.Tap(kOk);
    EXPECT_EQ(f.gm().currentScene, SceneName::GameScene);
    EXPECT_TRUE(f.gm().onBoardingInstruction_GamePlayUI);
    EXPECT_EQ(f.gm().challengeId, 0);
    EXPECT_EQ(f.gm().userLastSelectedLocation, Green);
    EXPECT_EQ(f.gm().userLastSelectedGameMode, Challenge);
    EXPECT_TRUE(f.InScene("Green_Highway"));
    EXPECT_EQ(f.gm().userCoins, 500000);
}

TEST(FirstRunGuide, TheInstallBonusOnTheMostCashHoldsThere) {
    // Adding 500,000 to INT_MAX would overflow an int, so the sum has to stop at INT_MAX in memory
    // and in the store. The bonus still counts as paid.
    Landing f([](engine::PrefsStore& s) { s.SetInt("userCoins", INT_MAX); });
    f.WaitForTheCard();
    f.PassTheIntroPages();
    f.Tap(kCard);
    EXPECT_EQ(f.gm().userCoins, INT_MAX);
    EXPECT_EQ(f.Stored("userCoins"), INT_MAX);
    EXPECT_EQ(f.Stored("OBIMC"), 1);
}

TEST(FirstRunGuide, TheGreetingNamesThePlayer) {
    const struct {
        const char* name;
        const char* greeting;
    } cases[] = {{"TOVA NIX", "HI TOVA NIX"}, {"Ada", "HI Ada"}};
    for (const auto& c : cases) {
        Landing f([&c](engine::PrefsStore& s) { s.SetString("playerName", c.name); });
        // Read without any wait, so the greeting must be filled in by the time the fixture is
        // ready. The name keeps its own upper and lower case.
        EXPECT_EQ(Guide().userName_Text->text, c.greeting) << c.name;
    }
}

TEST(FirstRunGuide, APlayerWhoSkippedTheGuideGetsNoWelcomeAndNoBonus) {
    Landing f([](engine::PrefsStore& s) { s.SetInt("OBS", 1); });
    // Waits past the 3.5 s at which the welcome card would come up, so its absence means
    // something.
    f.h.Seconds(4);
    EXPECT_FALSE(Shown("Onboarding_Canvas/Instruction"));
    EXPECT_FALSE(f.gm().onboardingIsOnscreen);
    EXPECT_EQ(f.gm().userCoins, 0);
}

TEST(FirstRunGuide, TheDailyTipShowsAfterTheBonusUntilThePanelIsClosed) {
    Landing f([](engine::PrefsStore& s) {
        s.SetInt("OBIMC", 1);
        s.SetInt("NOGL", 1);
    });
    // The first start of this run counted a launch: 2, so no tip in a later run.
    EXPECT_EQ(f.gm().numberOfGameLaunches, 2);
    EXPECT_FALSE(Shown("Onboarding_Canvas/OnboardinInstructionLandingScene"));

    // In the run of the bonus (launch count 1), back on the landing screen.
    f.gm().numberOfGameLaunches = 1;
    // A reload starts the guide again within the same run and does not count another launch, so
    // the 1 set above still stands when the guide picks its tip.
    f.h.runtime->LoadSceneImmediate(kLandingScene);
    f.h.Seconds(1.7f);
    ASSERT_TRUE(Shown("Onboarding_Canvas/OnboardinInstructionLandingScene"));
    EXPECT_EQ(f.TipKey(), "onboarding_daily_rewards");
    // This tip has no OK button; the player leaves it by tapping the daily bonus button itself.
    EXPECT_FALSE(Shown(kOk));
    EXPECT_TRUE(f.gm().onboardingIsOnscreen);
    f.Tap("Canvas/DailyBonus_Button");
    EXPECT_FALSE(Shown("Onboarding_Canvas/OnboardinInstructionLandingScene"));
    f.h.Seconds(0.5f);
    ASSERT_TRUE(LandingFixture::EffectsCanvasDrawn()) << "the daily panel must be drawn to be tapped";
    f.Tap("FX_Canvas/DailyRewards_Canvas/DailyRewards_Panel/Close_Button");
    // Closing the panel is what stores the flag and lets go of the screen. The reload below then
    // shows no tip.
    EXPECT_EQ(f.Stored("OnboardingForDailyRewards"), 1);
    EXPECT_FALSE(f.gm().popUp);
    EXPECT_FALSE(f.gm().onboardingIsOnscreen);

    f.h.runtime->LoadSceneImmediate(kLandingScene);
    f.h.Seconds(1.7f);
    EXPECT_FALSE(Shown("Onboarding_Canvas/OnboardinInstructionLandingScene"));
}

TEST(FirstRunGuide, TheProfileTipShowsOnlyToAValidatedAccountOutsideLaunchesZeroFiveAndSeven) {
    const struct {
        int launches, validated;
        bool shows;
    } cases[] = {{0, 1, false}, {5, 1, false}, {7, 1, false}, {3, 0, false}, {3, 1, true}};
    // The first three cases are validated and fail on the launch count alone, {3, 0} fails on
    // validation alone, and {3, 1} meets both conditions.
    for (const auto& c : cases) {
        SCOPED_TRACE("launches " + std::to_string(c.launches) + ", validated " + std::to_string(c.validated));
        // The landing screen's first start counts this run's launch.
        Landing f([&c](engine::PrefsStore& s) {
            s.SetInt("OBIMC", c.launches > 0 ? 1 : 0);
            // The store holds one launch fewer than wanted because the start adds one: 2 stored
            // becomes 3. For zero launches the bonus must be unpaid as well, which keeps the count
            // at 0.
            s.SetInt("NOGL", c.launches > 0 ? c.launches - 1 : 0);
            // The daily tip uses the same scene object, so it is marked as done to keep it from
            // passing for the profile tip.
            s.SetInt("OnboardingForDailyRewards", 1);
            s.SetInt("VU", c.validated);
        });
        ASSERT_EQ(f.gm().numberOfGameLaunches, c.launches);
        EXPECT_EQ(Shown("Onboarding_Canvas/OnboardinInstructionLandingScene"), c.shows);
        if (!c.shows) continue;
        EXPECT_EQ(f.TipKey(), "here_playerprofile");
        // Already stored while the tip is up, before the profile button is tapped.
        EXPECT_EQ(f.Stored("PPO"), 1);
        f.Tap("HeaderpanelCanvas/Header_Panel/PlayerProfile_Button");
        f.h.Frames(2);
        EXPECT_FALSE(Shown("Onboarding_Canvas/OnboardinInstructionLandingScene"));
        EXPECT_FALSE(f.gm().onboardingIsOnscreen);
    }
}

TEST(FirstRunGuide, ASecondLaunchShowsNoTipAndTheBackKeyOpensTheQuitPrompt) {
    TempDir dir;
    GameHarness::Options options;
    // A store on file outlives the first fixture, so the second one starts from what the first run
    // saved.
    options.storeFile = dir / "prefs.sqlite";
    {
        // The inner scope ends the first run before the second opens the same file.
        Landing first({}, options);
        first.WaitForTheCard();
        PressBack(first.h);
        EXPECT_FALSE(first.menu().quitPopup);  // the guide holds the back key
        first.PassTheIntroPages();
        first.Tap(kCard);
        ASSERT_EQ(first.Stored("OBIMC"), 1);
    }
    Landing second({}, options);
    EXPECT_EQ(second.gm().numberOfGameLaunches, 2);
    // Long enough for both the daily tip and the 3.5 s welcome card to have shown, had either been
    // due.
    second.h.Seconds(4);
    EXPECT_FALSE(Shown("Onboarding_Canvas/Instruction"));
    EXPECT_FALSE(Shown("Onboarding_Canvas/OnboardinInstructionLandingScene"));
    EXPECT_EQ(second.gm().userCoins, 500000);
    PressBack(second.h);
    EXPECT_TRUE(second.menu().quitPopup);
}

// The guide's "go" sets the first drive going and with it the hand pointer: it fades in over
// 0.5 s while it bobs to y -15 and shrinks to 0.8 in 0.3 s, to and fro, on real time; until then
// it stays transparent.
TEST(FirstRunGuide, GoStartsTheHandPointerOfTheFirstRaceHint) {
    Landing f;
    // The reference is tested as a bool further down, since the hand goes away with the landing
    // scene.
    engine::Ref<engine::Image> hand = SceneObject::Find("Onboarding_Canvas/OnBoardingHand/OnBoardingHand_Image")->GetComponent<engine::Image>();
    engine::Ref<engine::RectTransform> rect = engine::GetRectTransform(hand->gameObject());
    const float restY = rect->anchoredPosition().y;
    f.WaitForTheCard();
    for (const char* path : {kCard, "Onboarding_Canvas/AllGameModeIntro/NextButton_Button",
                             "Onboarding_Canvas/AllGameModeIntro/NextButton_Button", kCard, kOk}) {
        f.Tap(path);
        EXPECT_EQ(hand->color.a, 0) << path;
    }
    f.Tap(kOk);  // "go"
    ASSERT_TRUE(f.gm().onBoardingInstruction_GamePlayUI);
    // The landing screen lasts a few frames more behind the loading screen; the race's own
    // time runs meanwhile, so the time scale does not hold the hand.
    engine::Time::SetTimeScale(0);
    // The extremes are kept because the hand moves to and fro: the last frame alone could catch it
    // back near its rest position.
    float lowest = restY, smallest = 1;
    for (int i = 0; i < 12 && hand; ++i) {
        f.h.Frames(1);
        // The frame just run may have unloaded the landing scene, so the hand is tested again
        // before its rect is read.
        if (!hand) break;
        lowest = std::min(lowest, rect->anchoredPosition().y);
        smallest = std::min(smallest, rect->localScale().x);
    }
    // At most 12 frames are watched, so the limits ask for a clear start of the movement and not
    // for the full way to -15 and 0.8.
    EXPECT_LT(lowest, restY - 0.5f) << "it bobs down on real time";
    EXPECT_LT(smallest, 0.99f) << "and shrinks";
}

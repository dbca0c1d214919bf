// The daily panel and the first-run guide on the landing screen as a window paints them:
// what the player taps must be what is drawn on top at that place.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/menus/landing_fixture.h"
#include "game/support/painted_ui.h"
#include "game/support/tap.h"

using namespace game;
using engine::SceneObject;

namespace {

constexpr const char* kPanel = "FX_Canvas/DailyRewards_Canvas/DailyRewards_Panel";
constexpr const char* kTips = "Onboarding_Canvas/OnboardinInstructionLandingScene";

void ReturningPlayer(engine::PrefsStore& s) {
    s.SetInt("OBIMC", 1);
    s.SetInt("NOGL", 3);
    s.SetInt("OnboardingNewUpdateInformation", 1);
    s.SetInt("OnboardingForDailyRewards", 1);
}

SceneObject& Object(const std::string& path) {
    SceneObject* o = SceneObject::Find(path);
    EXPECT_TRUE(o) << path;
    return *o;
}

// The topmost painted graphic at the centre of `path` is that object or one of its children.
::testing::AssertionResult OnTop(const std::string& path) {
    SceneObject* o = SceneObject::Find(path);
    if (!o) return ::testing::AssertionFailure() << path << " is missing";
    const SceneObject* top = painted_ui::TopmostAt(painted_ui::ScreenRect(*o).Center());
    if (top && painted_ui::Within(*top, *o)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path << " is under " << (top ? painted_ui::PathOf(*top) : "nothing");
}

}  // namespace

TEST(LandingPanelsDrawn, TheDailyPanelIsPaintedOverTheLandingScreenWithItsControls) {
    LandingFixture f(ReturningPlayer);
    TapPath(f.h, "Canvas/DailyBonus_Button");
    f.h.Seconds(0.6f);
    for (const char* part : {"/GroupMainObject/DailyRewardsTime_Text", "/GroupMainObject/ClaimNow_Button",
                             "/GroupMainObject/Claim2X_Button", "/Close_Button"})
        EXPECT_TRUE(OnTop(std::string(kPanel) + part));

    // Claim pays as shown, and the close button gives the landing screen back.
    const int cash = f.gm().userCoins;
    TapPath(f.h, std::string(kPanel) + "/GroupMainObject/ClaimNow_Button");
    f.h.Seconds(2);
    EXPECT_EQ(f.gm().userCoins, cash + 1000);
    TapPath(f.h, std::string(kPanel) + "/Close_Button");
    f.h.Seconds(0.6f);
    // The close turns the panel's canvas off, so the panel may no longer be found at all.
    const SceneObject* panel = SceneObject::Find(kPanel);
    EXPECT_TRUE(!panel || !painted_ui::Painted(*panel));
    EXPECT_TRUE(OnTop("Canvas/NextButtonPannelBG/Next_Button"));
}

TEST(LandingPanelsDrawn, NothingIsPaintedOverTheDailyBonusButton) {
    LandingFixture f(ReturningPlayer);
    f.h.Seconds(1);
    EXPECT_EQ(painted_ui::PaintedOver(Object("Canvas/DailyBonus_Button")), std::vector<std::string>{});
}

TEST(LandingPanelsDrawn, TheFirstDailyTipHighlightsTheDailyBonusButton) {
    // The install bonus paid in an earlier run: this run's start makes it the first launch.
    LandingFixture f([](engine::PrefsStore& s) {
        s.SetInt("OBIMC", 1);
        s.SetInt("NOGL", 0);
    });
    ASSERT_TRUE(f.h.RunUntil([] { return Shown(kTips); }, 3));
    f.h.Seconds(0.2f);
    const engine::Rect highlight = painted_ui::ScreenRect(Object(std::string(kTips) + "/HighLightArea"));
    const engine::Rect button = painted_ui::ScreenRect(Object("Canvas/DailyBonus_Button"));
    EXPECT_TRUE(button.Contains(highlight.Center()));
    for (const char* other : {"ReferAndEarn_Button", "FeedBack_Button", "RateUs_Button"})
        EXPECT_FALSE(painted_ui::Overlap(highlight, painted_ui::ScreenRect(Object(std::string("Canvas/LeftMiddleUI/") + other))))
            << other;
    TapPath(f.h, "Canvas/DailyBonus_Button");
    EXPECT_FALSE(Shown(kTips));
    f.h.Seconds(0.6f);
    EXPECT_TRUE(OnTop(std::string(kPanel) + "/Close_Button"));
}

// Once the bonus is paid, the cash tip keeps the landing screen shut off: Next under it takes
// no tap, and the guide goes on to the first drive.
TEST(LandingPanelsDrawn, NextUnderTheCashTipTakesNoTap) {
    LandingFixture f;
    constexpr const char* kCard = "Onboarding_Canvas/Instruction/WomenInstruction/WelcomeGotit_Button";
    constexpr const char* kPages = "Onboarding_Canvas/AllGameModeIntro/NextButton_Button";
    ASSERT_TRUE(f.h.RunUntil([] { return Shown("Onboarding_Canvas/Instruction/WomenInstruction"); }, 5));
    f.h.Seconds(0.6f);
    TapPath(f.h, kCard);
    TapPath(f.h, kPages);
    TapPath(f.h, kPages);
    TapPath(f.h, kCard);
    ASSERT_EQ(f.gm().userCoins, 500000);
    f.h.Seconds(0.5f);
    TapAt(f.h, Object("Canvas/NextButtonPannelBG/Next_Button"));
    f.h.Seconds(1);
    EXPECT_EQ(f.gm().currentScene, SceneName::LandingScreen);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), kLandingScene);
    const std::string ok = std::string(kTips) + "/TipsBox/OnBoardingInstructionOk_Button";
    TapPath(f.h, ok);
    TapPath(f.h, ok);
    EXPECT_TRUE(f.InScene("Green_Highway"));
}

// The claimed amount as each language writes a thousand: French groups with a no-break space.
TEST(LandingPanelsDrawn, TheClaimedAmountIsWrittenAsTheLanguageWritesNumbers) {
    const struct {
        const char* language;
        const char* shown;
    } cases[] = {{"en", "1,000 cash"}, {"fr", "1\xC2\xA0" "000 pi\xC3\xA8" "ces"}};
    for (const auto& c : cases) {
        GameHarness::Options options;
        options.language = c.language;
        LandingFixture f(ReturningPlayer, options);
        TapPath(f.h, "Canvas/DailyBonus_Button");
        f.h.Seconds(0.6f);
        TapPath(f.h, std::string(kPanel) + "/GroupMainObject/ClaimNow_Button");
        f.h.Seconds(2);
        const engine::SceneObject& amount = Object(std::string(kPanel) + "/GroupMainObject/Cash_Text");
        EXPECT_EQ(amount.GetComponent<engine::Text>()->text, c.shown) << c.language;
    }
}

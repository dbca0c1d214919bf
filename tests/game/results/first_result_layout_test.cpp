// The first race's result with its skip button: the cash the player holds stays in view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/support/painted_ui.h"
#include "game/support/tap.h"
#include "tests/game/results/result_fixture.h"

using namespace game;

// Runs a challenge with the guide's race hints on, crashes, and waits for the skip button before
// checking what is painted at two places. Nothing but the dimmer may cover the cash text, and the
// topmost graphic at the skip button's centre must belong to that button.
TEST(FirstResultLayout, TheSkipButtonLeavesTheCashPanelInView) {
    ResultFixture f;
    f.Enter(Challenge, Green, [](GameManager& gm) { gm.onBoardingInstruction_GamePlayUI = true; });
    f.Race(0.4f, 0, 0, 40);
    f.screen().Crashed();
    ASSERT_TRUE(f.h.RunUntil([&] { return f.screen().skip_Button && f.screen().skip_Button->gameObject().activeInHierarchy(); }, 20));
    f.Seconds(3);
    const engine::SceneObject& cash = f.screen().playerCash_Text->gameObject();
    const engine::SceneObject& dimmer = *f.screen().onboardingHighlight2_GO;
    ASSERT_TRUE(painted_ui::Painted(cash));
    // Only the guide's see-through dimmer lies over it.
    std::vector<std::string> over = painted_ui::PaintedOver(cash);
    // Erasing by path does nothing when the dimmer is not in the list, so the check holds with or
    // without it.
    std::erase(over, painted_ui::PathOf(dimmer));
    EXPECT_EQ(over, std::vector<std::string>{});
    const engine::SceneObject* top = painted_ui::TopmostAt(painted_ui::ScreenRect(f.screen().skip_Button->gameObject()).Center());
    ASSERT_TRUE(top);
    EXPECT_TRUE(painted_ui::Within(*top, f.screen().skip_Button->gameObject())) << painted_ui::PathOf(*top);
}

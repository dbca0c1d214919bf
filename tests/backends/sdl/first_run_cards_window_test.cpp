// A new player's first-run intro page in a window: the raised card hides the landing screen's
// title under it, so only the dimmer lets the screen read through, never the card.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "backends/sdl/game_window.h"
#include "backends/sdl/window_test_support.h"
#include "engine/core/scene_object.h"
#include "game/support/painted_ui.h"
#include "game/support/tap.h"

namespace {

using sdl_test::Near;
using sdl_test::Rgb;

// The look guide's raised card colour.
constexpr Rgb kCard{0x22, 0x30, 0x4D};

class FirstRunWindow : public GameWindow {
protected:
    Rgb PixelAt(const std::vector<uint8_t>& rgba, int x, int y) const {
        const size_t i = (size_t(y) * size_t(backend->width()) + size_t(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

}  // namespace

TEST_F(FirstRunWindow, TheIntroPageHidesTheLandingTitleUnderIt) {
    h.Boot();
    OpenWindow();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(h.RunUntil([] { return Shown("Onboarding_Canvas/Instruction/WomenInstruction"); }, 15));
    Frames(40);
    TapPath(h, "Onboarding_Canvas/Instruction/WomenInstruction/WelcomeGotit_Button");
    Frames(30);
    const engine::SceneObject* page = engine::SceneObject::Find("Onboarding_Canvas/AllGameModeIntro/GameModeGroup");
    ASSERT_TRUE(page && Shown("Onboarding_Canvas/AllGameModeIntro/GameModeGroup"));
    const engine::Rect card = painted_ui::ScreenRect(*page);
    const engine::Rect title = painted_ui::ScreenRect(*engine::SceneObject::Find("Canvas/Title"));
    // The title's lower part under the card's top, clear of the card's border and its icon.
    const int x0 = int(std::max(card.xMin(), title.xMin() + title.width * 0.3f)), x1 = int(title.xMax() - title.width * 0.3f);
    const int y1 = int(card.yMax()) - 8, y0 = std::max(int(title.yMin()), y1 - 30);
    ASSERT_LT(x0, x1);
    ASSERT_LT(y0, y1);
    if (const char* keep = std::getenv("OVERLANE_KEEP_SHOTS")) {
        EXPECT_TRUE(backend->WriteScreenshot(std::string(keep) + "/first-run-intro-page.png"));
    }
    std::vector<uint8_t> rgba;
    backend->ReadPixels(rgba);
    int off = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2)
            if (!Near(PixelAt(rgba, x, y), kCard, 4)) ++off;
    EXPECT_EQ(off, 0) << "pixels under the card's top that are not the card's colour";
}

// The landing screen in a window: the daily panel that the daily-bonus button opens is drawn
// on top, its Claim button in its ready colour where the mouse presses it.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include <SDL2/SDL.h>

#include "backends/sdl/game_window.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "engine/core/scene_object.h"
#include "game/core/game_manager.h"
#include "game/core/load_scene_controller.h"
#include "game/scenes/game_scenes.h"
#include "game/support/game_harness.h"
#include "game/support/painted_ui.h"
#include "game/support/tap.h"

namespace {

class LandingWindow : public GameWindow {
protected:
    void SetUp() override {
        for (const char* key : {"OBS", "OBIMC", "OnboardingNewUpdateInformation", "OnboardingForDailyRewards"}) h.store.SetInt(key, 1);
        h.store.SetInt("NOGL", 3);
        h.Boot();
        OpenWindow();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(h.RunUntil([] {
            return engine::SceneManager::ActiveSceneName() == game::kLandingScene && !engine::SceneObject::Find(game::kLoadingScreenPath);
        }, 15));
        Frames(60);
    }
    // The window's pixel at `p` (pixels from the bottom-left).
    std::array<int, 3> PixelAt(engine::Vector2 p) {
        std::vector<uint8_t> rgba;
        backend->ReadPixels(rgba);
        const size_t i = (size_t(p.y) * size_t(backend->width()) + size_t(p.x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

}  // namespace

TEST_F(LandingWindow, TheDailyPanelIsDrawnOverTheLandingScreen) {
    const char* claim = "FX_Canvas/DailyRewards_Canvas/DailyRewards_Panel/GroupMainObject/ClaimNow_Button";
    TapPath(h, "Canvas/DailyBonus_Button");
    Frames(60);
    const engine::Rect button = painted_ui::ScreenRect(*engine::SceneObject::Find(claim));
    // Off the label, inside the button: the ready claim colour, an amber, not the dimmed screen.
    const auto [r, g, b] = PixelAt({button.x + 12, button.Center().y});
    EXPECT_GT(r, 180) << r << ", " << g << ", " << b;
    EXPECT_GT(g, 90);
    EXPECT_LT(b, 90);
}

// What the window draws of the UI is what the frame record calls drawn: canvases drawn through a
// camera only when that camera renders them, and on the game's own screens the desktop draws
// exactly the record's graphics, in its order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "backends/sdl/window_test_support.h"
#include "backends/sdl/game_window.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "engine/host/script_runner.h"
#include "engine/input/input.h"
#include "engine/render/render_frame.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "game/core/game_manager.h"
#include "game/scenes/game_scenes.h"
#include "game/support/game_harness.h"

namespace {

using namespace sdl_test;

class DrawnSet : public WindowTest {};

int RedPixels(const std::vector<uint8_t>& rgba) {
    int n = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) n += rgba[i] > 200 && rgba[i + 1] < 60 && rgba[i + 2] < 60;
    return n;
}

TEST_F(DrawnSet, ACanvasThroughACameraShowsOnlyWhenThatCameraRendersItsLayer) {
    Camera& camera = MakeCamera();
    camera.clearFlags = Camera::ClearFlags::DepthOnly;
    camera.depth = 1;
    SceneObject& root = MakeCanvas();
    Canvas& canvas = *root.GetComponent<Canvas>();
    canvas.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &camera;
    canvas.planeDistance = 10;
    root.layer = 5;
    SceneObject& panel = MakeRect("Panel", root, {100, 100, 200, 150});
    panel.AddComponent<Image>().color = {1, 0, 0, 1};
    struct Case {
        int mask;
        bool enabled;
        bool drawn;
    } cases[] = {{~0, true, true}, {0, true, false}, {~(1 << 5), true, false}, {1 << 5, true, true}, {~0, false, false}};
    for (const Case& c : cases) {
        camera.cullingMask = c.mask;
        camera.SetEnabled(c.enabled);
        ReadFrame();
        EXPECT_EQ(RedPixels(pixels) > 20000, c.drawn) << "mask " << c.mask << " enabled " << c.enabled;
        EXPECT_EQ(backend->uiDrawn().size(), c.drawn ? 1u : 0u) << "mask " << c.mask;
        EXPECT_EQ(FindShown("Canvas/Panel") != nullptr, c.drawn) << "mask " << c.mask;
        // A press there reaches the panel only when it is drawn.
        EXPECT_EQ(EventSystem::Get().Raycast({200, 175}) == &panel, c.drawn) << "mask " << c.mask;
    }
}

// The game's screens in a window, each after a player's taps: the desktop draws the record's set.
class GameScreensDrawn : public GameWindow {
protected:
    void SetUp() override {
        h.Boot();
        OpenWindow();
    }
    void Seconds(float s) { Frames(int(s / h.dt + 0.5f)); }
    bool Tap(const char* path) {
        engine::Vector2 at;
        std::string why;
        if (!engine::TapPoint(path, at, why)) {
            ADD_FAILURE() << path << ": " << why;
            return false;
        }
        engine::Input::Get().InjectPointer(0, engine::PointerAction::Down, at);
        Frames(1);
        engine::Input::Get().InjectPointer(0, engine::PointerAction::Up, at);
        Frames(1);
        return true;
    }
    void ExpectTheRecordDrawn(const char* screen) {
        std::vector<const engine::Graphic*> record;
        for (const engine::UIDrawItem& item : engine::RenderFrame::Get().uiItems) record.push_back(item.graphic);
        EXPECT_FALSE(record.empty()) << screen;
        EXPECT_TRUE(record == backend->uiDrawn()) << screen << ": the record holds " << record.size()
                                                  << " graphics, the window drew " << backend->uiDrawn().size();
    }

};

TEST_F(GameScreensDrawn, TheWelcomeCardAndTheFirstRunGuide) {
    const std::string card = "Onboarding_Canvas/Instruction/WomenInstruction";
    for (int i = 0; i < 600 && !engine::FindShown(card + "/WelcomeGotit_Button"); ++i) Frames(1);
    Seconds(0.6f);
    ExpectTheRecordDrawn("welcome card");
    ASSERT_TRUE(Tap((card + "/WelcomeGotit_Button").c_str()));
    Seconds(1);
    ExpectTheRecordDrawn("game mode pages");
    ASSERT_TRUE(Tap("Onboarding_Canvas/AllGameModeIntro/SlideButton_Right"));
    Seconds(1);
    ASSERT_TRUE(Tap("Onboarding_Canvas/AllGameModeIntro/NextButton_Button"));
    Seconds(1);
    ExpectTheRecordDrawn("install bonus card");
    ASSERT_TRUE(Tap((card + "/WelcomeGotit_Button").c_str()));
    Seconds(2);
    ExpectTheRecordDrawn("savings tip");
    // The guide's dimmer still takes every press until the first drive: nothing under it answers.
    engine::Vector2 at;
    std::string why;
    EXPECT_FALSE(engine::TapPoint("Canvas/DailyBonus_Button", at, why));
    EXPECT_NE(why.find("Onboarding_Canvas"), std::string::npos) << why;
}

}  // namespace

namespace {

// The garage and a race, loaded straight away: their canvases, drawn through cameras and as
// overlays, are the record's.
TEST_F(GameScreensDrawn, TheGarageAndARace) {
    game::GameManager& gm = *game::GameManager::instance;
    h.runtime->LoadSceneImmediate(game::kGarageScene);
    Seconds(2);
    ExpectTheRecordDrawn("garage");
    gm.userLastSelectedGameMode = game::GameModeId::FreeRide;
    gm.mobilePlayUserControl = game::ControlMode::Buttons;
    h.runtime->LoadSceneImmediate(game::kRaceScenes[0]);
    Seconds(3);
    ExpectTheRecordDrawn("race");
}

}  // namespace

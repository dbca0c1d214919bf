// A wide phone's window (2340x1080): a new player's way through the first run to the landing
// screen and the garage, tapped as the script runner taps, each screen drawn as the record says.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "backends/sdl/game_window.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "engine/host/script_runner.h"
#include "engine/render/render_frame.h"
#include "game/support/first_run_script.h"
#include "game/support/game_harness.h"

namespace {

class WideWindow : public GameWindow {
protected:
    void SetUp() override {
        h.Boot();
        OpenWindow();
        if (IsSkipped() || HasFatalFailure()) return;
        SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 2340, 1080);
        Frames(2);
    }
    // Runs script lines in the window, drawing only the last frame (software drawing of a wide
    // window is slow); the runner's message when a step cannot be done.
    std::string Run(const std::string& text) {
        std::vector<std::string> lines;
        std::string error;
        if (!engine::ScriptRunner::SplitScript(text, lines, error)) return error;
        FILE* out = std::fopen("/dev/null", "w");
        FILE* err = std::tmpfile();
        {
            engine::ScriptRunner runner(std::move(lines), *h.runtime, out, err);
            while (runner.state() == engine::ScriptRunner::State::Running) {
                runner.BeforeFrame();
                if (runner.state() != engine::ScriptRunner::State::Running) break;
                backend->PumpEvents();
                h.runtime->Step(h.dt);
                runner.AfterFrame(h.dt);
            }
        }
        Frames(2);
        std::rewind(err);
        char buffer[512] = {};
        error = std::fgets(buffer, sizeof buffer, err) ? buffer : "";
        std::fclose(err);
        std::fclose(out);
        return error;
    }
    void ExpectTheRecordDrawn(const char* screen) {
        std::vector<const engine::Graphic*> record;
        for (const engine::UIDrawItem& item : engine::RenderFrame::Get().uiItems) record.push_back(item.graphic);
        EXPECT_FALSE(record.empty()) << screen;
        EXPECT_TRUE(record == backend->uiDrawn()) << screen;
    }
    // Saves the window's frame; kept in OVERLANE_KEEP_SHOTS when that folder is given.
    void Shot(const std::string& name) {
        const std::filesystem::path png = std::filesystem::path(h.dataDir) / (name + ".png");
        ASSERT_TRUE(backend->WriteScreenshot(png.string())) << name;
        if (const char* keep = std::getenv("OVERLANE_KEEP_SHOTS"))
            std::filesystem::copy_file(png, std::filesystem::path(keep) / png.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
};

const char* const kGarageTip = "GarageOnboarding_Canvas/OnBoardingHighLight/TipBoxGroup/TipBox/OkGotIt_Button";

}  // namespace

TEST_F(WideWindow, TheLandingScreenAndTheGarageFitAndTakeTheirTaps) {
    ASSERT_EQ(backend->width(), 2340);
    ASSERT_EQ(backend->height(), 1080);
    ASSERT_EQ(Run(first_run::kToTheLandingScreen), "");
    ExpectTheRecordDrawn("landing screen");
    Shot("wide-landing");
    // Next, along the bottom edge, takes its tap; so does paint, under the garage's header.
    ASSERT_EQ(Run(std::string("tap Canvas/NextButtonPannelBG/Next_Button\nwait-scene Garage 10\nwait 2.5\n") +
                  "tap " + kGarageTip + "\nwait-for GarageOnboarding_Canvas/Onboarding_PRC_SelectionPanel 1\nwait 0.5\n"
                  "tap GarageOnboarding_Canvas/Onboarding_PRC_SelectionPanel/Tips_PRC_Button\nwait 0.5\n"
                  "tap " + kGarageTip + "\nwait 0.5\n"),
              "");
    ExpectTheRecordDrawn("garage");
    Shot("wide-garage");
    ASSERT_EQ(Run("tap LeftUpgradePanel_verticalPanel/paint_Button\nwait 1\n"), "");
    Shot("wide-garage-paint");
}

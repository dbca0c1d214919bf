/*
 * Tests the settings objects reached through Get(): screen, quality, application and render
 * settings. Two tests change values under one runtime, end it and start another, to show that
 * defaults return and nothing leaks from one runtime to the next. The others change values within
 * a single runtime and read them back. An EngineRuntime has to be alive before these settings are
 * used.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/device/application.h"
#include "engine/device/screen.h"
#include "engine/host/engine_runtime.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_settings.h"

using namespace engine;

TEST(Screen, DefaultsAndBackendUpdatesArePerRuntime) {
    {
        EngineRuntime rt;
        EXPECT_EQ(Screen::Get().width(), 1280);
        EXPECT_EQ(Screen::Get().height(), 720);
        EXPECT_EQ(Screen::Get().sleepTimeout(), Screen::SystemSetting);
        Screen::Get().SetResolution(1920, 1080);
        Screen::Get().SetDpi(440);
        Screen::Get().SetSleepTimeout(Screen::NeverSleep);
        EXPECT_EQ(Screen::Get().width(), 1920);
        EXPECT_FLOAT_EQ(Screen::Get().dpi(), 440);
        EXPECT_EQ(Screen::Get().sleepTimeout(), -1);
        // Zero and negative sizes are both raised to 1, so code that divides by the width or
        // height never meets a zero.
        Screen::Get().SetResolution(0, -5);  // minimised window
        EXPECT_EQ(Screen::Get().width(), 1);
        EXPECT_EQ(Screen::Get().height(), 1);
    }
    EngineRuntime fresh;
    EXPECT_EQ(Screen::Get().width(), 1280);
}

TEST(QualitySettings, LevelsClampAndCarryNames) {
    EngineRuntime rt;
    QualitySettings& q = QualitySettings::Get();
    struct Case {
        int requested, level;
        std::string_view name;
    } cases[] = {{0, 0, "Very Low"}, {1, 1, "Low"}, {5, 5, "Ultra"}, {-3, 0, "Very Low"}, {9, 5, "Ultra"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        q.SetQualityLevel(c.requested);
        EXPECT_EQ(q.level(), c.level);
        EXPECT_EQ(q.levelName(), c.name);
    }
    // Changing the level leaves the render scale at 1.
    EXPECT_FLOAT_EQ(q.renderScale, 1);
}

TEST(Application, QuitAsksTheRuntimeToEndAndSettingsAreKept) {
    EngineRuntime rt;
    EXPECT_EQ(Application::Get().targetFrameRate(), Application::PlatformDefaultFrameRate);
    Application::Get().SetTargetFrameRate(30);
    Application::Get().SetPlatform(Application::Platform::Android);
    Application::Get().SetVersion("161");
    EXPECT_EQ(Application::Get().targetFrameRate(), 30);
    EXPECT_EQ(Application::Get().platform(), Application::Platform::Android);
    EXPECT_EQ(Application::Get().version(), "161");
    EXPECT_FALSE(rt.quitRequested());
    // Quitting just raises a flag on the runtime. The call returns, and whoever runs the loop has
    // to look at quitRequested() and stop.
    Application::Get().Quit();
    EXPECT_TRUE(rt.quitRequested());
}

TEST(RenderSettings, FreshRuntimeStartsWithoutFogOrSkybox) {
    {
        EngineRuntime rt;
        RenderSettings::Get().fog = true;
        RenderSettings::Get().fogEndDistance = 150;
    }
    EngineRuntime rt;
    // Reads the second runtime's settings; the fog switched on above went with the first.
    const RenderSettings& s = RenderSettings::Get();
    EXPECT_FALSE(s.fog);
    EXPECT_FLOAT_EQ(s.fogEndDistance, 300);
    EXPECT_EQ(s.skybox, nullptr);
    EXPECT_EQ(s.ambientMode, RenderSettings::AmbientMode::Skybox);
}

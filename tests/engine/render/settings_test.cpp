#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/render/application.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen.h"

using namespace engine;

TEST(Screen, DefaultsAndBackendUpdatesArePerRuntime) {
    {
        Runtime rt;
        EXPECT_EQ(Screen::width(), 1280);
        EXPECT_EQ(Screen::height(), 720);
        EXPECT_EQ(Screen::sleepTimeout(), Screen::SystemSetting);
        Screen::SetResolution(1920, 1080);
        Screen::SetDpi(440);
        Screen::SetSleepTimeout(Screen::NeverSleep);
        EXPECT_EQ(Screen::width(), 1920);
        EXPECT_FLOAT_EQ(Screen::dpi(), 440);
        EXPECT_EQ(Screen::sleepTimeout(), -1);
        Screen::SetResolution(0, -5);  // minimised window
        EXPECT_EQ(Screen::width(), 1);
        EXPECT_EQ(Screen::height(), 1);
    }
    Runtime fresh;
    EXPECT_EQ(Screen::width(), 1280);
}

TEST(QualitySettings, LevelsClampAndCarryNames) {
    Runtime rt;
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
    EXPECT_FLOAT_EQ(q.renderScale, 1);
}

TEST(Application, QuitAsksTheRuntimeToEndAndSettingsAreKept) {
    Runtime rt;
    EXPECT_EQ(Application::targetFrameRate(), Application::PlatformDefaultFrameRate);
    Application::SetTargetFrameRate(30);
    Application::SetPlatform(Application::Platform::Android);
    Application::SetVersion("161");
    EXPECT_EQ(Application::targetFrameRate(), 30);
    EXPECT_EQ(Application::platform(), Application::Platform::Android);
    EXPECT_EQ(Application::version(), "161");
    EXPECT_FALSE(rt.quitRequested());
    Application::Quit();
    EXPECT_TRUE(rt.quitRequested());
}

TEST(RenderSettings, FreshRuntimeStartsWithoutFogOrSkybox) {
    {
        Runtime rt;
        RenderSettings::Get().fog = true;
        RenderSettings::Get().fogEndDistance = 150;
    }
    Runtime rt;
    const RenderSettings& s = RenderSettings::Get();
    EXPECT_FALSE(s.fog);
    EXPECT_FLOAT_EQ(s.fogEndDistance, 300);
    EXPECT_EQ(s.skybox, nullptr);
    EXPECT_EQ(s.ambientMode, RenderSettings::AmbientMode::Skybox);
}

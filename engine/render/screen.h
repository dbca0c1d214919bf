#pragma once

namespace engine {

// The display as the game sees it. The backend (or a test) sets the size; per runtime.
class Screen {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static int width();
    static int height();
    static float dpi();
    static int sleepTimeout();
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
    static void SetSleepTimeout(int timeout);

private:
    static Screen& State();
    int width_ = 1280;
    int height_ = 720;
    float dpi_ = 96;
    int sleepTimeout_ = SystemSetting;
};

}  // namespace engine

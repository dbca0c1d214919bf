#pragma once

namespace engine {

// The display as the game sees it. The backend (or a test) sets the size; per runtime.
class Screen {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static Screen& Get();

    int width() const { return width_; }
    int height() const { return height_; }
    float dpi() const { return dpi_; }
    int sleepTimeout() const { return sleepTimeout_; }
    void SetResolution(int width, int height);
    void SetDpi(float dpi) { dpi_ = dpi; }
    void SetSleepTimeout(int timeout) { sleepTimeout_ = timeout; }

private:
    int width_ = 1280;
    int height_ = 720;
    float dpi_ = 96;
    int sleepTimeout_ = SystemSetting;
};

}  // namespace engine

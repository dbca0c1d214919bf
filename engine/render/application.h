#pragma once
#include <string>

namespace engine {

// The running program: frame-rate target, platform, version and quitting. Per runtime.
class Application {
public:
    enum class Platform { Desktop, Android, IOS };
    // -1 leaves the frame rate to the platform.
    static constexpr int PlatformDefaultFrameRate = -1;

    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static Platform platform();
    static void SetPlatform(Platform platform);
    static const std::string& version();
    static void SetVersion(std::string version);
    // Asks the runtime to end; the backend leaves its loop when it sees the request.
    static void Quit();

private:
    static Application& State();
    int targetFrameRate_ = PlatformDefaultFrameRate;
    Platform platform_ = Platform::Desktop;
    std::string version_ = "1.0";
};

}  // namespace engine

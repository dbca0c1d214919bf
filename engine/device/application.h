#pragma once
#include <string>

namespace engine {

// The running program: frame-rate target, platform, version and quitting. Per runtime.
class Application {
public:
    enum class Platform { Desktop, Android, IOS };
    // -1 leaves the frame rate to the platform.
    static constexpr int PlatformDefaultFrameRate = -1;

    static Application& Get();

    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    Platform platform() const { return platform_; }
    void SetPlatform(Platform platform) { platform_ = platform; }
    const std::string& version() const { return version_; }
    void SetVersion(std::string version) { version_ = std::move(version); }
    // Asks the runtime to end; the backend leaves its loop when it sees the request.
    void Quit();

private:
    int targetFrameRate_ = PlatformDefaultFrameRate;
    Platform platform_ = Platform::Desktop;
    std::string version_ = "1.0";
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace engine {

enum class Reachability { NotReachable, ViaCarrier, ViaLocalNetwork };

// What the device reports about itself. The screen fields hold a headless default until the
// backend reports the real window.
struct DeviceInfo {
    int memoryMb = 0;
    std::string model;
    std::string language = "en";  // ISO 639-1 code
    std::string timeZone = "UTC";  // zone name, e.g. "Europe/Paris"
    int screenWidth = 1280;
    int screenHeight = 720;
    float dpi = 96;
    Reachability reachability = Reachability::ViaLocalNetwork;
    int apiLevel = 0;  // the phone system's API level; 0 where there is none (the desktop)
};

// Device queries, the device id and the calls that leave the game (open a page, quit).
class Device {
public:
    // Headless records opened pages only; Desktop also hands them to xdg-open.
    enum class Mode { Headless, Desktop };
    using RandomU32 = std::function<uint32_t()>;
    using ReachabilityProbe = std::function<Reachability()>;

    Device() = default;
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    static Device& Get();

    // Installs the values and the id kept in `dataDir`/device-id, made from `random` when the
    // file is missing or unreadable. Returns false when a new id could not be stored.
    bool Init(const std::string& dataDir, const RandomU32& random, DeviceInfo info, Mode mode);

    // The machine's memory, model, language, time zone and reachability.
    static DeviceInfo ReadMachineInfo();
    // "de_DE.UTF-8" -> "de"; "C", "POSIX" and nothing -> "en".
    static std::string LanguageFromLocale(const char* locale);
    // TZ first (without a leading ':'), then /etc/timezone's text, then the zone named by the
    // /etc/localtime link target, else "UTC".
    static std::string TimeZoneFrom(const char* tz, const std::string& timezoneFile,
                                    const std::string& localtimeTarget);

    int memoryMb() const { return info_.memoryMb; }
    const std::string& uniqueId() const { return uniqueId_; }
    const std::string& model() const { return info_.model; }
    const std::string& language() const { return info_.language; }
    const std::string& timeZone() const { return info_.timeZone; }
    int screenWidth() const { return info_.screenWidth; }
    int screenHeight() const { return info_.screenHeight; }
    float dpi() const { return info_.dpi; }
    Reachability reachability() const { return info_.reachability; }
    int apiLevel() const { return info_.apiLevel; }

    void SetScreen(int width, int height, float dpi);
    void SetReachability(Reachability reachability) { info_.reachability = reachability; }
    // Reads the reachability again, since the network comes and goes while the game runs: from
    // the machine's interfaces on the desktop, from the probe when one is set; headless without
    // a probe the value stays as it was set. Returns the new value.
    Reachability RefreshReachability();
    void SetReachabilityProbe(ReachabilityProbe probe) { probe_ = std::move(probe); }

    // Accepts http and https addresses only; returns whether the address was accepted.
    bool OpenURL(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    void Launch(const std::string& url);
    void ReapLaunched();

    DeviceInfo info_;
    Mode mode_ = Mode::Headless;
    ReachabilityProbe probe_;
    std::string uniqueId_;
    std::vector<std::string> openedUrls_;
    std::vector<pid_t> launched_;
    bool quitRequested_ = false;
};

}  // namespace engine

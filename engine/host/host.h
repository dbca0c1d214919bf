#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/prefs/prefs_store.h"

namespace engine {

struct HostOptions {
    bool headless = false;
    int frames = -1;        // stop after this many frames (-1: no limit)
    float seconds = -1;     // stop after this much unscaled time (-1: no limit)
    float fixedDt = 0;      // > 0: every frame advances by this step
    uint64_t seed = 1;
    std::string dataDir;    // empty: resolved from the environment
    std::string screenshot; // PNG written at the end of the run (desktop backend only)
    std::string script;     // commands to run, one per line
    std::string loadingScreen;  // set by the game: the object shown while a scene loads
    bool memoryStore = false;
    bool help = false;
};

// Parses the command line; false with `error` set for an unknown flag, a bad value or flags
// that exclude each other.
bool ParseHostOptions(int argc, const char* const* argv, HostOptions& out, std::string& error);

// The usage text printed by --help and after a bad command line.
extern const char* const kHostUsage;

// Draws and plays what the engine records, and measures real time. The headless run has none.
class Backend {
public:
    virtual ~Backend() = default;
    // Handles window and device events; false once the user closed the window.
    virtual bool PumpEvents() = 0;
    virtual void Present() = 0;
    // Seconds since the previous call.
    virtual float FrameSeconds() = 0;
    virtual bool WriteScreenshot(const std::string& pngPath) = 0;
    // The display refresh rate that presenting waits for; 0 without vsync.
    virtual double VsyncRate() const { return 0; }
};

// What a run takes from outside; each empty one is the machine's own.
struct HostInjection {
    Clock* clock = nullptr;              // the machine's clock
    std::unique_ptr<PrefsStore> store;   // the store file in the data folder (memory with --memory-store)
    std::optional<DeviceInfo> device;    // read from the machine
    Device::RandomU32 idSource;          // the system's entropy
};

// Everything a run of the engine needs: the runtime with every service (the stored
// preferences, the text tables, the device, ...), and the frame loop.
class Host {
public:
    explicit Host(const HostOptions& options, HostInjection injection = {});
    ~Host();
    Runtime& runtime() { return *runtime_; }
    const std::string& dataDir() const { return dataDir_; }
    PrefsStore& prefs();

    // Runs frames until the options' limit, a quit request, the script's end or the backend's
    // window closes. Returns the process exit code: 3 when a script step could not be done.
    int Run(Backend* backend);

private:
    bool Done(int frames, double elapsed) const;

    HostOptions options_;
    std::string dataDir_;
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace engine

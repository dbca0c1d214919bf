/*
 * Parses the command line, builds a runtime with its services and drives it frame by frame until
 * something ends the run. ParseHostOptions fills a HostOptions, from which the Host constructor
 * sets up stored progress, texts and device values. Run then loops over script, backend events,
 * runtime step, presentation and pacing. It also works with a null backend, which leaves out
 * events, presentation and the screenshot. Its result is the exit code: 0, 1 for a failed
 * screenshot, or one of the script codes.
 */
#include "engine/host/host.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <random>

#include "engine/device/application.h"
#include "engine/host/engine_runtime.h"
#include "engine/host/frame_pacer.h"
#include "engine/host/script_runner.h"
#include "engine/locale/localization.h"
#include "engine/prefs/data_dir.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/sqlite_prefs_store.h"

namespace engine {

namespace {

// Exit codes: a script that cannot be read is a bad command line; a step that cannot be done,
// or a script past the size limits, has its own code.
constexpr int kBadScript = 2;
constexpr int kScriptStepFailed = 3;
// After a stall a headless run does not leap ahead by more than this.
constexpr float kMaxRealStep = 0.25f;

// The number must use up the whole text: "10" passes, while "10s" stops at the "s" and fails.
// from_chars ignores the locale and accepts neither leading spaces nor a plus sign.
template <class T>
bool ParseNumber(const char* text, T& out) {
    const char* end = text + std::strlen(text);
    auto [p, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && p == end;
}

}  // namespace

const char* const kHostUsage =
    "usage: overlane [--headless] [--frames N | --seconds S] [--fixed-dt SECONDS] [--seed N]\n"
    "                [--data-dir DIR] [--memory-store] [--screenshot FILE.png] [--script FILE]\n"
    "  --headless         no window and no sound device\n"
    "  --frames N         run N frames, then exit\n"
    "  --seconds S        run S seconds of game time, then exit\n"
    "  --fixed-dt SECONDS advance every frame by this step, as fast as possible\n"
    "  --seed N           seed of the game's random source\n"
    "  --data-dir DIR     folder of the stored progress (also OVERLANE_DATA_DIR)\n"
    "  --memory-store     keep progress in memory only, for this run\n"
    "  --screenshot FILE  in a window: write the last frame to a PNG\n"
    "  --script FILE      run the commands in FILE (tap, hold, key, wait, ...)\n"
    "  -h, --help         print this text\n";

bool ParseHostOptions(int argc, const char* const* argv, HostOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Takes the next argument whatever it looks like and moves i past it. In "--frames
        // --headless" the second flag is read as the value and fails as a number.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) return nullptr;
            return argv[++i];
        };
        const char* v = nullptr;
        bool ok = true;
        if (flag == "--help" || flag == "-h") out.help = true;
        else if (flag == "--headless") out.headless = true;
        else if (flag == "--memory-store") out.memoryStore = true;
        else if (flag == "--frames") ok = (v = value()) && ParseNumber(v, out.frames) && out.frames >= 0;
        else if (flag == "--seconds") ok = (v = value()) && ParseNumber(v, out.seconds) && out.seconds >= 0;
        else if (flag == "--fixed-dt") ok = (v = value()) && ParseNumber(v, out.fixedDt) && out.fixedDt > 0 && out.fixedDt <= 1;
        else if (flag == "--seed") ok = (v = value()) && ParseNumber(v, out.seed);
        else if (flag == "--data-dir") ok = (v = value()) && *v;
        else if (flag == "--screenshot") ok = (v = value()) && *v;
        else if (flag == "--script") ok = (v = value()) && *v;
        else {
            error = "unknown option " + flag;
            return false;
        }
        if (!ok) {
            error = "bad or missing value for " + flag;
            return false;
        }
        // The checks above wrote the numbers straight into out; the paths are copied only here,
        // once they are known to be non-empty.
        if (flag == "--data-dir") out.dataDir = v;
        if (flag == "--screenshot") out.screenshot = v;
        if (flag == "--script") out.script = v;
    }
    // Tested after the loop because the flags can come in either order. Zero counts as given, so
    // "--frames 0 --seconds 5" is refused.
    if (out.frames >= 0 && out.seconds >= 0) {
        error = "--frames and --seconds cannot be used together";
        return false;
    }
    if (out.headless && !out.screenshot.empty()) {
        error = "--screenshot needs a window; it cannot be used with --headless";
        return false;
    }
    return true;
}

Host::Host(const HostOptions& options, HostInjection injection) : options_(options) {
    dataDir_ = ResolveDataDir(options.dataDir, ProcessEnvironment()).string();

    RuntimeConfig config;
    config.seed = options.seed;
    config.clock = injection.clock;
    // The services fetched below live in this runtime, so it has to exist first.
    runtime_ = std::make_unique<EngineRuntime>(config);

    // An injected store wins, then --memory-store, then the SQLite file in the data folder.
    std::unique_ptr<PrefsStore> store = std::move(injection.store);
    if (!store && options.memoryStore) store = std::make_unique<MemoryPrefsStore>();
    if (!store) store = std::make_unique<SqlitePrefsStore>(std::filesystem::path(dataDir_) / kPrefsFileName);
    Prefs::Get().Use(std::move(store));

    Localization::Get().Load(std::filesystem::path(OVERLANE_ASSET_DIR) / "locales");

    // The device id must differ between machines, so it comes from the system's entropy,
    // not from the game's seeded random source.
    std::random_device entropy;
    Device::RandomU32 idSource = injection.idSource;
    // Captures the local entropy by reference, which works because Init draws the id before it
    // returns and does not keep the function.
    if (!idSource) idSource = [&entropy] { return uint32_t(entropy()); };
    DeviceInfo info = injection.device ? *injection.device : Device::ReadMachineInfo();
    Device::Get().Init(dataDir_, idSource, std::move(info),
                       options.headless ? Device::Mode::Headless : Device::Mode::Desktop);
}

Host::~Host() = default;

PrefsStore& Host::prefs() { return runtime_->Get<Prefs>().Store(); }

bool Host::Done(int frames, double elapsed) const {
    if (runtime_->quitRequested()) return true;
    // Tested before each frame, so a count of 0 runs none; a negative count sets no limit.
    if (options_.frames >= 0 && frames >= options_.frames) return true;
    // The tolerance absorbs rounding. With a step of 0.01, a hundred float steps add up to about
    // 0.99999998, which still counts as one second; without it a 101st frame would run.
    if (options_.seconds >= 0 && elapsed >= double(options_.seconds) - 1e-6) return true;
    return false;
}

int Host::Run(Backend* backend) {
    // A fixed step runs as fast as it can; otherwise frames keep to real time.
    const bool paced = options_.fixedDt <= 0;
    SteadyPacerClock clock;
    FramePacer pacer(clock);
    if (backend) pacer.SetVsyncRate(backend->VsyncRate());
    // The first frame has no measured length yet, so it assumes 1/60 s.
    float realStep = 1.0f / FramePacer::kDefaultFrameRate;
    std::unique_ptr<ScriptRunner> script;
    ScriptRunner::LoadError scriptError = ScriptRunner::LoadError::None;
    // A script that fails to load returns before the first frame and before SendApplicationQuit.
    if (!options_.script.empty() &&
        !(script = ScriptRunner::Load(options_.script, *runtime_, options_.loadingScreen, stderr, &scriptError)))
        return scriptError == ScriptRunner::LoadError::OverLimit ? kScriptStepFailed : kBadScript;
    auto scriptFailed = [&] { return script && script->state() == ScriptRunner::State::Failed; };
    int frames = 0;
    double elapsed = 0;
    while (!Done(frames, elapsed)) {
        if (script) script->BeforeFrame();
        // A failure in BeforeFrame stops the run before the runtime steps. One in AfterFrame is
        // noticed here an iteration later, or after the loop if the run is done.
        if (scriptFailed()) break;
        float dt = paced ? realStep : options_.fixedDt;
        if (backend) {
            if (!backend->PumpEvents()) break;
            const float measured = backend->FrameSeconds();
            // With a backend, its own measurement replaces realStep; a fixed step ignores both.
            if (paced) dt = measured;
        }
        runtime_->Step(dt);
        if (script) script->AfterFrame(runtime_->unscaledDeltaTime());
        if (backend) backend->Present();
        // Runs after Present, so time spent waiting in the swap counts as part of the frame and
        // the pacer can tell that vsync held it. The result is the next step of a paced headless
        // run: a stall of 2 s advances it by only 0.25 s.
        if (paced) realStep = std::min(float(pacer.EndFrame(Application::Get().targetFrameRate())), kMaxRealStep);
        ++frames;
        // Sums the steps handed to the runtime, so --seconds does not follow the wall clock when
        // the step is fixed.
        elapsed += dt;
    }
    // Reached from every way out of the loop, before the exit code is chosen.
    runtime_->SendApplicationQuit();
    // A failed script decides the exit code first, and no screenshot is written then.
    if (scriptFailed()) return kScriptStepFailed;
    if (backend && !options_.screenshot.empty() && !backend->WriteScreenshot(options_.screenshot)) {
        std::fprintf(stderr, "overlane: could not write the screenshot %s\n", options_.screenshot.c_str());
        return 1;
    }
    return 0;
}

}  // namespace engine

/*
 * Starts the game headless for a test and drives it frame by frame. MakeHost injects the clock,
 * store, device and ids that the test controls, Boot registers the game before loading its first
 * scene, and Tap turns a name into pointer events. Each harness has its own temporary data
 * directory, which it deletes at the end.
 */
#include "game/support/game_harness.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/host/script_runner.h"
#include "engine/input/input.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "game/scenes/game_scenes.h"

// The header declares clock and dataDir before host, and they must stay so: MakeHost uses both
// while host is being initialised.
GameHarness::GameHarness(Options options)
    : clock(options.utcNow),
      dataDir(MakeDataDir()),
      host(MakeHost(options)),
      runtime(&host->runtime()),
      store(host->prefs()) {}

std::filesystem::path GameHarness::MakeDataDir() {
    static int counter = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("overlane-game-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    return dir;
}

std::unique_ptr<engine::Host> GameHarness::MakeHost(const Options& options) {
    engine::HostOptions hostOptions;
    hostOptions.headless = true;
    hostOptions.seed = options.seed;
    hostOptions.dataDir = dataDir.string();
    engine::HostInjection injection;
    injection.clock = &clock;
    if (options.storeFile.empty()) injection.store = std::make_unique<engine::MemoryPrefsStore>();
    else injection.store = std::make_unique<engine::SqlitePrefsStore>(options.storeFile);
    engine::DeviceInfo info;
    info.memoryMb = options.memoryMb;
    info.language = options.language;
    injection.device = info;
    injection.idSource = [next = uint32_t(1)]() mutable { return next++; };
    return std::make_unique<engine::Host>(hostOptions, std::move(injection));
}

GameHarness::~GameHarness() {
    // The host goes first, so it is no longer using the directory when that is deleted; the
    // error_code overload reports a failed delete without throwing from the destructor.
    host.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void GameHarness::Boot() {
    game::RegisterGame(*runtime);
    runtime->LoadSceneImmediate(game::kFirstScene);
}

void GameHarness::PauseMilliseconds(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool GameHarness::Tap(std::string_view nameOrPath) {
    engine::Vector2 at;
    tapRefusal.clear();
    if (!engine::TapPoint(nameOrPath, at, tapRefusal)) return false;
    engine::Input::Get().InjectPointer(0, engine::PointerAction::Down, at);
    // The press gets a frame of its own, so Down and Up reach the game in separate frames.
    Frames(1);
    engine::Input::Get().InjectPointer(0, engine::PointerAction::Up, at);
    Frames(1);
    return true;
}

bool GameHarness::Shown(std::string_view nameOrPath) { return engine::FindShown(nameOrPath) != nullptr; }

#include "game/support/game_harness.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/host/services.h"
#include "engine/prefs/prefs.h"
#include "game/core/game_manager.h"
#include "game/scenes/game_scenes.h"

GameHarness::GameHarness(Options options) : clock(options.utcNow) {
    static int counter = 0;
    dataDir = std::filesystem::temp_directory_path() /
              ("overlane-game-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dataDir);
    engine::Prefs::Use(&store);
    engine::Localization::Use(&localization);
    engine::RuntimeConfig config;
    config.seed = options.seed;
    config.clock = &clock;
    runtime = std::make_unique<engine::Runtime>(config);
    engine::InputService();
    engine::DeviceInfo info;
    info.memoryMb = options.memoryMb;
    uint32_t next = 1;
    engine::DeviceService().Init(dataDir.string(), [&next] { return next++; }, info, engine::Device::Mode::Headless);
}

GameHarness::~GameHarness() {
    runtime.reset();
    engine::Localization::Use(nullptr);
    engine::Prefs::Use(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void GameHarness::Boot() {
    game::RegisterGame(*runtime);
    runtime->LoadSceneImmediate(game::kFirstScene);
}

void GameHarness::PauseMilliseconds(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

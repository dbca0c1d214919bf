// overlane: starts the game on its first scene and runs the frame loop, in a window when a
// display is available, headless otherwise.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/host/host.h"
#include "engine/host/prefs_store_opening.h"
#include "engine/prefs/data_dir.h"
#include "engine/prefs/data_dir_lock.h"
#include "game/scenes/game_scenes.h"

#if OVERLANE_HAS_SDL
#include "engine/backends/sdl/sdl_backend.h"
#endif
#if OVERLANE_COMMIT_KILL_SEAM
#include "app/commit_kill_store.h"
#include "engine/prefs/sqlite_prefs_store.h"
#endif

namespace {

// Exit code of a bad command line.
constexpr int kUsageError = 2;
// Exit code of a second game on a data folder that a running one holds.
constexpr int kAlreadyRunning = 1;

}  // namespace

int main(int argc, char** argv) {
    engine::HostOptions options;
    std::string error;
    if (!engine::ParseHostOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "overlane: %s (overlane --help lists the options)\n", error.c_str());
        return kUsageError;
    }
    if (options.help) {
        std::fputs(engine::kHostUsage, stdout);
        return 0;
    }
    // Two games on one store would each overwrite the other's credits.
    engine::DataDirLock lock;
    const std::filesystem::path dir = engine::ResolveDataDir(options.dataDir, engine::ProcessEnvironment());
    if (!options.memoryStore && lock.Take(dir) == engine::DataDirLock::Result::Busy) {
        std::fprintf(stderr, "overlane: the game is already running with this data folder (%s)\n", dir.c_str());
        return kAlreadyRunning;
    }
    std::unique_ptr<engine::Backend> backend;
    std::optional<engine::PrefsStoreOpening> opening;
#if OVERLANE_HAS_SDL
    // The store opens while the window does. A run that stops at once without a window (one
    // asked for a screenshot) opens it only after, so that it leaves no store behind.
    if (!options.headless && !options.memoryStore && options.screenshot.empty())
        opening.emplace(dir / engine::kPrefsFileName);
    if (!options.headless) backend = engine::SdlBackend::Open(options);
#endif
    if (!backend) {
        if (!options.screenshot.empty()) {
            std::fprintf(stderr, "overlane: --screenshot needs a window, and none could be opened\n");
            return kUsageError;
        }
        options.headless = true;
        std::fprintf(stderr, "overlane: running headless (no window, no sound)\n");
    }
    options.loadingScreen = game::kLoadingScreenPath;
    engine::HostInjection injection;
    if (opening) injection.store = opening->Take();
#if OVERLANE_COMMIT_KILL_SEAM
    if (!injection.store && !options.memoryStore)
        injection.store = std::make_unique<engine::SqlitePrefsStore>(dir / engine::kPrefsFileName);
    if (injection.store) injection.store = WithCommitKillSeam(std::move(injection.store));
#endif
    engine::Host host(options, std::move(injection));
    game::RegisterGame(host.runtime());
    host.runtime().LoadSceneImmediate(game::kFirstScene);
    return host.Run(backend.get());
}

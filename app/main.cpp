// overlane: starts the game on its first scene and runs the frame loop, in a window when a
// display is available, headless otherwise.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/host/host.h"
#include "game/scenes/game_scenes.h"

#if OVERLANE_HAS_SDL
#include "engine/backends/sdl/sdl_backend.h"
#endif

int main(int argc, char** argv) {
    engine::HostOptions options;
    std::string error;
    if (!engine::ParseHostOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "overlane: %s\n", error.c_str());
        std::fprintf(stderr,
                     "usage: overlane [--headless] [--frames N | --seconds S] [--fixed-dt SECONDS] [--seed N]\n"
                     "                [--data-dir DIR] [--screenshot FILE.png]\n");
        return 2;
    }
    std::unique_ptr<engine::Backend> backend;
#if OVERLANE_HAS_SDL
    if (!options.headless) backend = engine::SdlBackend::Open(options);
#endif
    if (!backend) {
        options.headless = true;
        std::fprintf(stderr, "overlane: running headless (no window, no sound)\n");
    }
    engine::Host host(options);
    game::RegisterGame(host.runtime());
    host.runtime().LoadSceneImmediate(game::kFirstScene);
    const int code = host.Run(backend.get());
    // The window and sound device go before the runtime they draw and play.
    backend.reset();
    return code;
}

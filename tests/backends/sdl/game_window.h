#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include <SDL2/SDL.h>

#include "engine/backends/sdl/sdl_backend.h"
#include "game/support/game_harness.h"

// The real game through GameHarness, each frame also drawn in a real window at the harness's step.
class GameWindow : public ::testing::Test {
protected:
    // Skips the test without a display; the caller returns when IsSkipped() or a fatal failure.
    void OpenWindow() {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
        // Held for the whole run, so the display and its driver stay loaded between tests.
        static const bool videoHeld = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        ASSERT_TRUE(videoHeld);
        engine::HostOptions options;
        options.fixedDt = h.dt;
        owned = engine::SdlBackend::Open(options);
        ASSERT_TRUE(owned);
        backend = static_cast<engine::SdlBackend*>(owned.get());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            backend->PumpEvents();
            h.runtime->Step(h.dt);
            backend->Present();
        }
    }

    GameHarness h;
    std::unique_ptr<engine::Backend> owned;
    engine::SdlBackend* backend = nullptr;
};

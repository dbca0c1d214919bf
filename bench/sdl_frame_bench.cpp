// Cost of a whole desktop frame (events, the engine's frame, drawing and presenting) on this
// machine's OpenGL, at full and reduced render scale: the real race scene, and a synthetic
// scene of race size. Run under xvfb-run without a display; one iteration is one frame.
#if OVERLANE_HAS_SDL
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "backends/sdl/drawn_race_scene.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "engine/core/runtime.h"
#include "engine/host/engine_runtime.h"
#include "engine/render/quality_settings.h"
#include "game/support/steady_race.h"
#include "support/race_sized_scene.h"

namespace {

void BM_DesktopRaceFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    SteadyRace race;
    engine::HostOptions options;
    options.fixedDt = race.h.dt;  // no waiting for the display
    auto backend = engine::SdlBackend::Open(options);
    if (!backend) {
        state.SkipWithError("no OpenGL 3.3 window");
        return;
    }
    engine::QualitySettings::Get().renderScale = float(state.range(0)) / 100;
    auto frame = [&] {
        backend->PumpEvents();
        race.Frames(1);
        backend->Present();
    };
    for (int i = 0; i < 30; ++i) frame();
    for (auto _ : state) frame();
    backend.reset();
}
BENCHMARK(BM_DesktopRaceFrame)->Arg(100)->Arg(75)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DesktopRaceSizedFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    engine::EngineRuntime rt;
    engine::HostOptions options;
    options.fixedDt = 1.0f / 60;  // no waiting for the display
    auto backend = engine::SdlBackend::Open(options);
    if (!backend) {
        state.SkipWithError("no OpenGL 3.3 window");
        return;
    }
    BuildRaceSizedScene();
    BuildDrawnRaceScene();
    engine::QualitySettings::Get().renderScale = float(state.range(0)) / 100;
    auto frame = [&] {
        backend->PumpEvents();
        rt.Step(1.0f / 60);
        backend->Present();
    };
    for (int i = 0; i < 30; ++i) frame();
    for (auto _ : state) frame();
    backend.reset();
}
BENCHMARK(BM_DesktopRaceSizedFrame)->Arg(100)->Arg(75)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
#endif

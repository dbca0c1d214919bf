// Cost of a whole desktop frame (events, the engine's frame, drawing and presenting) on this
// machine's OpenGL, at full and reduced render scale: the real race scene, and a synthetic
// scene of race size. Run under xvfb-run without a display; one iteration is one frame. The
// CPU column is the main thread's, allThreadsCpuMs the whole process's (the software
// rasteriser's threads too); the other counters are OpenGL calls per frame.
#if OVERLANE_HAS_SDL
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

#include "backends/sdl/drawn_race_scene.h"
#include "gl_call_count.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "engine/core/runtime.h"
#include "engine/host/engine_runtime.h"
#include "engine/render/quality_settings.h"
#include "game/support/steady_race.h"
#include "support/race_sized_scene.h"

namespace {

double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
double ThreadCpuSeconds() { return CpuSeconds(CLOCK_THREAD_CPUTIME_ID); }

// Runs the timed frames, each the engine's `step` then the backend's `draw`, and reports the
// main thread's CPU time of each and the OpenGL calls made, per frame.
template <class Step, class Draw>
void DrawFrames(benchmark::State& state, Step step, Draw draw) {
    for (int i = 0; i < 30; ++i) {
        step();
        draw();
    }
    const GlCallCount before = GlCalls();
    const double processStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    double stepCpu = 0, drawCpu = 0;
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        step();
        const double drawStart = ThreadCpuSeconds();
        draw();
        stepCpu += drawStart - start;
        drawCpu += ThreadCpuSeconds() - drawStart;
    }
    const double processCpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
    const GlCallCount& after = GlCalls();
    const double frames = double(state.iterations());
    state.counters["allThreadsCpuMs"] = benchmark::Counter(processCpu * 1e3 / frames);
    state.counters["stepCpuMs"] = benchmark::Counter(stepCpu * 1e3 / frames);
    state.counters["drawCpuMs"] = benchmark::Counter(drawCpu * 1e3 / frames);
    const auto perFrame = [&](uint64_t a, uint64_t b) { return benchmark::Counter(double(a - b) / double(state.iterations())); };
    state.counters["draws"] = perFrame(after.draws, before.draws);
    state.counters["triangles"] = perFrame(after.triangles, before.triangles);
    state.counters["vaoBinds"] = perFrame(after.vertexArrayBinds, before.vertexArrayBinds);
    state.counters["programBinds"] = perFrame(after.programBinds, before.programBinds);
    state.counters["textureBinds"] = perFrame(after.textureBinds, before.textureBinds);
    state.counters["uniforms"] = perFrame(after.uniformCalls, before.uniformCalls);
    state.counters["uploads"] = perFrame(after.uploads, before.uploads);
}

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
    const auto step = [&] {
        backend->PumpEvents();
        race.Frames(1);
    };
    DrawFrames(state, step, [&] { backend->Present(); });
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
    const auto step = [&] {
        backend->PumpEvents();
        rt.Step(1.0f / 60);
    };
    DrawFrames(state, step, [&] { backend->Present(); });
    backend.reset();
}
BENCHMARK(BM_DesktopRaceSizedFrame)->Arg(100)->Arg(75)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
#endif

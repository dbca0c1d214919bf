// The desktop backend keeps nothing of the runtime it drew: the runtime may end first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include <SDL2/SDL.h>

#include "engine/audio/audio_world.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace {

using namespace engine;

TEST(BackendLifetime, TheRuntimeMayEndBeforeTheBackend) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
    // Held for the run, as the other window tests do, so the GL driver stays loaded.
    static const bool videoHeld = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    ASSERT_TRUE(videoHeld);
    HostOptions options;
    options.fixedDt = 1.0f / 60;
    std::unique_ptr<Backend> backend = SdlBackend::Open(options);
    ASSERT_TRUE(backend);
    std::weak_ptr<AudioMixerRenderer> mixer;
    {
        EngineRuntime rt;
        SceneObject::Create("Camera").AddComponent<Camera>();
        auto& box = SceneObject::Create("Box");
        box.transform().SetPosition({0, 0, 5});
        box.AddComponent<MeshFilter>().mesh = Mesh::Box({1, 1, 1});
        box.AddComponent<MeshRenderer>();
        mixer = AudioWorld::Get().sharedRenderer();
        for (int i = 0; i < 3; ++i) {
            backend->PumpEvents();
            rt.Step(1.0f / 60);
            backend->Present();
        }
    }
    backend->Present();  // nothing left to draw
    backend.reset();
    EXPECT_TRUE(mixer.expired()) << "the sound device let the mixer go when it closed";
}

}  // namespace

/*
 * Tests the lists of rendering components that RenderWorld keeps, and that a busy scene runs
 * without heap allocations. Components enter their lists when they wake and leave once destroyed,
 * with no call from the test to register them. The second test walks one of these lists every
 * frame to change materials, much as game code would, while particles and trails keep running.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "engine/render/camera.h"
#include "engine/render/lens_flare.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/post_process_volume.h"
#include "engine/render/render_world.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "support/alloc_counter.h"

using namespace engine;

TEST(RenderWorldLists, HoldAwakeComponentsUntilTheyAreDestroyed) {
    EngineRuntime rt;
    auto& o = SceneObject::Create("All");
    o.AddComponent<Camera>();
    o.AddComponent<Light>();
    o.AddComponent<MeshRenderer>();
    o.AddComponent<ParticleSystem>();
    o.AddComponent<TrailRenderer>();
    o.AddComponent<LensFlare>();
    o.AddComponent<TextMesh>();
    o.AddComponent<PostProcessVolume>();
    auto& hidden = SceneObject::Create("Hidden");
    // Must come before AddComponent: on an object that is already inactive the light does not
    // wake, so the list of lights holds one entry, not two.
    hidden.SetActive(false);
    hidden.AddComponent<Light>();  // never woke, so not listed

    RenderWorld& world = RenderWorld::Get();
    EXPECT_EQ(world.cameras.size(), 1u);
    EXPECT_EQ(world.lights.size(), 1u);
    // A trail is a renderer too, so it appears both here and in trails.
    EXPECT_EQ(world.renderers.size(), 2u);  // the mesh renderer and the trail
    EXPECT_EQ(world.particleSystems.size(), 1u);
    EXPECT_EQ(world.trails.size(), 1u);
    EXPECT_EQ(world.lensFlares.size(), 1u);
    EXPECT_EQ(world.textMeshes.size(), 1u);
    EXPECT_EQ(world.postProcessVolumes.size(), 1u);

    SceneObject::Destroy(&o);
    // The lists are checked after a step, once the destruction has been carried out.
    rt.Step(0.016f);
    EXPECT_TRUE(world.cameras.empty());
    EXPECT_TRUE(world.lights.empty());
    EXPECT_TRUE(world.renderers.empty());
    EXPECT_TRUE(world.particleSystems.empty());
    EXPECT_TRUE(world.trails.empty());
    EXPECT_TRUE(world.lensFlares.empty());
    EXPECT_TRUE(world.textMeshes.empty());
    EXPECT_TRUE(world.postProcessVolumes.empty());
}

namespace {
struct Mover : Component {
    // At 60 frames a second this is half a unit a frame, so the trails keep gaining new points
    // while old ones expire.
    void Update() override { transform().Translate({0, 0, 30 * Time::deltaTime()}); }
};
}  // namespace

TEST(RenderFrameAllocations, SteadyEffectsAndTrailsAllocateNothing) {
    EngineRuntime rt;
    auto shared = std::make_shared<Material>();
    for (int i = 0; i < 20; ++i) {
        auto& o = SceneObject::Create("Car" + std::to_string(i));
        o.AddComponent<Mover>();
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.emission.rateOverTime = 200;
        // The longest life is 0.5 seconds, as is the trail time, so one second of warm-up reaches
        // a steady state.
        ps.startLifetime = MinMax(0.2f, 0.5f);
        ps.startSize = MinMax(0.5f, 1);
        o.AddComponent<TrailRenderer>().time = 0.5f;
        o.AddComponent<MeshRenderer>().SetSharedMaterial(shared);
    }
    // Looked up once, outside the frame loop, so that the loop works with the number and not the
    // name.
    const int tint = Material::PropertyToID("_Tint");
    auto frame = [&] {
        for (Renderer* r : RenderWorld::Get().renderers)
            if (const auto& m = r->material()) m->SetColor(tint, Color::Red());
        rt.Step(1.0f / 60);
    };
    for (int i = 0; i < 60; ++i) frame();  // warm-up: own materials, particle pools, full trails
    const size_t before = test_support::AllocationCount();
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_EQ(test_support::AllocationCount() - before, 0u);
    // Guards against an empty success: no allocations would prove little if nothing were emitted
    // or trailed.
    EXPECT_GT(RenderWorld::Get().particleSystems.front()->particleCount(), 0);
    EXPECT_GT(RenderWorld::Get().trails.front()->positionCount(), 10);
}

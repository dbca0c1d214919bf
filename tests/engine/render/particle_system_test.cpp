/*
 * Steps particle systems through an EngineRuntime in quarter-second frames and checks how many
 * particles exist, where they are and what the play state says. MakeSystem needs a running runtime
 * and gives each test a system with a long lifetime and a single spawn point, so counts and
 * positions can be worked out by hand. Where a test sets no rate or speed, the expected values
 * rest on the defaults of 10 particles per second and speed 5.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "engine/render/particle_system.h"

using namespace engine;

namespace {

// At 10 per second a frame earns 2.5 particles, so counts from the rate are checked after whole
// seconds, where they come out even.
constexpr float kFrame = 0.25f;  // exact in binary, so emission counts are exact too

// A system that shoots every particle straight along +Z from its origin and keeps them.
ParticleSystem& MakeSystem(const char* name = "Fx", bool playOnAwake = true, Transform* parent = nullptr) {
    Runtime::Current().BeginBuild();  // set the fields before it wakes
    auto& ps = SceneObject::Create(name, parent).AddComponent<ParticleSystem>();
    ps.playOnAwake = playOnAwake;
    // Longer than any test here runs, so particles expire only where a test shortens it.
    ps.startLifetime = 100;
    ps.shape.type = ParticleSystem::ShapeType::Box;
    ps.shape.scale = Vector3::Zero();
    Runtime::Current().EndBuild();
    return ps;
}

}  // namespace

// The expected count is rate x time scale x simulation speed x 2 s, as in 4 x 0.5 x 3 x 2 = 12. At
// rate 1.5 a frame earns 0.375, so reaching 3 requires the fraction to be carried over; dropping
// it each frame would give 0.
TEST(ParticleEmission, RateOverTimeFollowsScaledTimeAndSimulationSpeed) {
    struct Case {
        const char* what;
        float timeScale;
        float simulationSpeed;
        float rate;
        bool emissionOn;
        int expected;  // after 2 s of frames
    } cases[] = {
        {"normal time", 1, 1, 10, true, 20},
        {"paused time", 0, 1, 10, true, 0},
        {"half time", 0.5f, 1, 10, true, 10},
        {"double speed", 1, 2, 10, true, 40},
        {"speed and scale together", 0.5f, 3, 4, true, 12},
        {"stopped simulation", 1, 0, 10, true, 0},
        {"fractional rate accumulates", 1, 1, 1.5f, true, 3},
        {"emission off", 1, 1, 10, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh runtime for each case keeps the time scale and the systems of one case out of
        // the next.
        EngineRuntime rt;
        rt.SetTimeScale(c.timeScale);
        ParticleSystem& ps = MakeSystem();
        ps.simulationSpeed = c.simulationSpeed;
        ps.emission.rateOverTime = c.rate;
        ps.emission.enabled = c.emissionOn;
        rt.StepFrames(8, kFrame);
        EXPECT_EQ(ps.particleCount(), c.expected);
    }
}

TEST(ParticleEmission, EmitAddsAtOnceEvenWhenNotPlayingAndRespectsTheCap) {
    EngineRuntime rt;
    ParticleSystem& ps = MakeSystem("Fx", false);
    EXPECT_FALSE(ps.isPlaying());
    ps.Emit(7);
    EXPECT_EQ(ps.particleCount(), 7);
    // Particles already emitted keep moving while the system is not playing; only the emission by
    // rate is off.
    rt.StepFrames(4, kFrame);
    EXPECT_EQ(ps.particleCount(), 7);  // no rate emission while stopped
    EXPECT_NEAR(ps.particles().front().position.z, 5, 1e-4f);  // default speed 5 for 1 s

    ps.maxParticles = 10;
    // Seven exist and the cap is 10, so only three of these ten are added.
    ps.Emit(10);
    EXPECT_EQ(ps.particleCount(), 10);
    ps.Emit(0);
    // A negative count must not take particles away.
    ps.Emit(-3);
    EXPECT_EQ(ps.particleCount(), 10);
}

TEST(ParticleEmission, NotPlayingOnAwakeEmitsNothingUntilPlayed) {
    EngineRuntime rt;
    ParticleSystem& ps = MakeSystem("Fx", false);
    rt.StepFrames(4, kFrame);
    EXPECT_EQ(ps.particleCount(), 0);
    // The second spent waiting is not made up for: one second of playing gives 10, not 20.
    ps.Play();
    rt.StepFrames(4, kFrame);
    EXPECT_EQ(ps.particleCount(), 10);
}

TEST(ParticleLifetime, ParticlesDieAtTheEndOfTheirLifetime) {
    EngineRuntime rt;
    ParticleSystem& ps = MakeSystem("Fx", false);
    ps.startLifetime = 1;
    ps.Emit(5);
    // After three frames the age is 0.75. The fourth brings it to exactly 1, and a particle is
    // gone on reaching its lifetime, not one frame later.
    rt.StepFrames(3, kFrame);
    EXPECT_EQ(ps.particleCount(), 5);
    rt.Step(kFrame);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

TEST(ParticlePlayback, OneShotSystemStopsEmittingAfterItsDurationThenEnds) {
    EngineRuntime rt;
    ParticleSystem& ps = MakeSystem("Fx", false);
    ps.loop = false;
    ps.duration = 1;
    ps.Play();
    rt.StepFrames(3, kFrame);
    EXPECT_TRUE(ps.isEmitting());
    // Two seconds have now passed, but only the first falls within the duration, so the count is
    // 10 and not 20.
    rt.StepFrames(5, kFrame);
    EXPECT_EQ(ps.particleCount(), 10);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());  // its particles still live
    // With emission over, the particles are all that keeps the system playing. The step after
    // Clear is where it finds none left and ends.
    ps.Clear();
    rt.Step(kFrame);
    EXPECT_FALSE(ps.isPlaying());
}

TEST(ParticlePlayback, LoopingSystemKeepsEmittingAcrossCycles) {
    EngineRuntime rt;
    ParticleSystem& ps = MakeSystem();
    ps.duration = 1;
    // Twelve frames make three cycles of 10 particles, with none lost where one cycle meets the
    // next. The time wraps to 0 at the end of a cycle instead of staying at 1.
    rt.StepFrames(12, kFrame);
    EXPECT_EQ(ps.particleCount(), 30);
    EXPECT_TRUE(ps.isEmitting());
    EXPECT_FLOAT_EQ(ps.time(), 0);
    rt.Step(kFrame);
    EXPECT_FLOAT_EQ(ps.time(), 0.25f);
}

TEST(ParticlePlayback, StopKeepsParticlesPauseFreezesThemClearRemovesThem) {
    EngineRuntime rt;
    ParticleSystem& ps = MakeSystem();
    rt.StepFrames(4, kFrame);
    ASSERT_EQ(ps.particleCount(), 10);

    ps.Pause();
    EXPECT_TRUE(ps.isPaused());
    const Vector3 before = ps.particles().front().position;
    rt.StepFrames(4, kFrame);
    EXPECT_EQ(ps.particleCount(), 10);
    EXPECT_EQ(ps.particles().front().position, before);

    // Play resumes from the pause: the first 10 particles stay, and the paused second adds
    // nothing, so one more second makes 20.
    ps.Play();
    rt.StepFrames(4, kFrame);
    EXPECT_EQ(ps.particleCount(), 20);

    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    // After Stop no more are emitted, yet the existing particles still make the system count as
    // alive.
    rt.StepFrames(4, kFrame);
    EXPECT_EQ(ps.particleCount(), 20);
    EXPECT_TRUE(ps.IsAlive());

    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(ParticlePlayback, ControlsReachChildSystemsUnlessToldOtherwise) {
    EngineRuntime rt;
    ParticleSystem& parent = MakeSystem("Parent", false);
    ParticleSystem& child = MakeSystem("Child", false, &parent.transform());
    ParticleSystem& grandchild = MakeSystem("Grandchild", false, &child.transform());

    // Passing false limits the call to this one system. The plain call below must go down the
    // whole hierarchy, not just to direct children.
    parent.Play(false);
    EXPECT_TRUE(parent.isPlaying());
    EXPECT_FALSE(child.isPlaying());

    parent.Play();
    EXPECT_TRUE(child.isPlaying());
    EXPECT_TRUE(grandchild.isPlaying());

    parent.Stop();
    EXPECT_FALSE(grandchild.isPlaying());
}

TEST(ParticlePlayback, HidingTheObjectEndsTheEffectAndShowingItRestartsIt) {
    EngineRuntime rt;
    ParticleSystem& ps = MakeSystem();
    rt.StepFrames(4, kFrame);
    // The particles go at once, without a step in between.
    ps.gameObject().SetActive(false);
    EXPECT_EQ(ps.particleCount(), 0);
    rt.StepFrames(4, kFrame);
    EXPECT_EQ(ps.particleCount(), 0);
    // This system was made with playOnAwake on, and it starts from nothing: one second later it
    // holds 10 particles.
    ps.gameObject().SetActive(true);
    EXPECT_TRUE(ps.isPlaying());
    rt.StepFrames(4, kFrame);
    EXPECT_EQ(ps.particleCount(), 10);
}

TEST(ParticleSpawn, WorldSpaceParticlesStayBehindAMovingEmitter) {
    EngineRuntime rt;
    ParticleSystem& local = MakeSystem("Local", false);
    ParticleSystem& world = MakeSystem("World", false);
    world.simulationSpace = ParticleSystem::Space::World;
    // With speed 0 and no step, a position is just the spawn point. The local system stores it
    // relative to its emitter, so it reads zero wherever that moves; the world one keeps the (10,
    // 0, 0) where it was emitted.
    for (ParticleSystem* ps : {&local, &world}) {
        ps->transform().SetPosition({10, 0, 0});
        ps->startSpeed = 0;
        ps->Emit(1);
        ps->transform().SetPosition({20, 0, 0});
    }
    EXPECT_EQ(local.particles().front().position, Vector3::Zero());
    EXPECT_EQ(world.particles().front().position, (Vector3{10, 0, 0}));
}

TEST(ParticleSpawn, RandomStartValuesAreDeterministicPerSeedAndWithinRange) {
    // Each run has its own runtime, seeded before the system exists. The lambda returns the
    // particles by value, so they outlive that runtime.
    auto run = [](uint64_t seed) {
        EngineRuntime rt(RuntimeConfig{.seed = seed});
        ParticleSystem& ps = MakeSystem("Fx", false);
        ps.shape.type = ParticleSystem::ShapeType::Cone;
        ps.shape.radius = 2;
        ps.shape.angle = 30;
        // MakeSystem leaves the scale at zero, so it is set to 1 here for the cone.
        ps.shape.scale = {1, 1, 1};
        ps.startSize = MinMax(1, 3);
        ps.startSpeed = MinMax(4, 6);
        ps.Emit(50);
        return ps.particles();
    };
    const auto a = run(7), b = run(7), c = run(8);
    ASSERT_EQ(a.size(), 50u);
    // A different seed has to change only some position, not each one, and sizes must differ among
    // themselves, since a constant 2 would also pass the range checks.
    bool anyDifferent = false, sizesVary = false;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].size, b[i].size);
        anyDifferent |= !(a[i].position == c[i].position);
        sizesVary |= a[i].size != a[0].size;
        EXPECT_GE(a[i].size, 1);
        EXPECT_LE(a[i].size, 3);
        // No step has run, so the particles still lie on the cone's base, a disc of radius 2 at z
        // 0.
        EXPECT_LE(Vector2(a[i].position.x, a[i].position.y).Magnitude(), 2 + 1e-4f);
        EXPECT_EQ(a[i].position.z, 0);
        // Dividing z by the speed gives the cosine of the angle to +Z, which may not fall below
        // cos 30 = 0.866.
        const float speed = a[i].velocity.Magnitude();
        EXPECT_GE(speed, 4 - 1e-4f);
        EXPECT_LE(speed, 6 + 1e-4f);
        // Within the cone's 30 degrees of +Z.
        EXPECT_GE(a[i].velocity.z / speed, std::cos(30 * 3.14159265f / 180) - 1e-4f);
    }
    EXPECT_TRUE(anyDifferent);
    EXPECT_TRUE(sizesVary);
}

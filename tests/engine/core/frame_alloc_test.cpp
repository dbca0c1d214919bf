/*
 * Checks that running frames, and switching objects on and off, makes no heap allocations once a
 * scene has warmed up. Each test builds its scene, runs it a little so that starts and buffer
 * growth are over, reads the allocation counter, repeats the work and expects the counter
 * unchanged. Anything that allocates, such as building a name, has to happen before the first
 * reading.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "support/alloc_counter.h"
#include "support/race_sized_scene.h"

using namespace engine;

namespace {

// Moves its transform in both Update and LateUpdate, so both phases have work to do on every
// frame.
struct Spinner : Component {
    float angle = 0;
    void Update() override {
        angle += 90 * Time::deltaTime();
        transform().SetLocalEulerAngles({0, angle, 0});
    }
    void LateUpdate() override { transform().Translate({0, 0, Time::deltaTime()}); }
};

struct Waiter : Component {
    int ticks = 0;
    void Start() override { StartRoutine(Loop()); }
    // Never finishes: each frame resumes the same suspended routine, so what starting it costs is
    // paid once, during warm-up.
    Routine Loop() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
};

}  // namespace

TEST(FrameAllocations, SteadyStateFramesAllocateNothing) {
    EngineRuntime rt;
    for (int i = 0; i < 500; ++i) {
        auto& o = SceneObject::Create("O" + std::to_string(i));
        o.AddComponent<Spinner>();
        // Every tenth object also runs a routine, which makes 50 among the 500.
        if (i % 10 == 0) o.AddComponent<Waiter>();
    }
    rt.StepFrames(5, 1.0f / 60);  // warm-up: starts, first routine steps
    const size_t before = test_support::AllocationCount();
    rt.StepFrames(100, 1.0f / 60);
    EXPECT_EQ(test_support::AllocationCount() - before, 0u);
}

TEST(FrameAllocations, RaceSizedSceneWithTweensContactsAndUIAllocatesNothing) {
    EngineRuntime rt;
    BuildRaceSizedScene();
    rt.StepFrames(30, 1.0f / 60);  // warm-up: starts, first contacts, draw-list growth
    const size_t before = test_support::AllocationCount();
    rt.StepFrames(120, 1.0f / 60);
    EXPECT_EQ(test_support::AllocationCount() - before, 0u);
}

TEST(FrameAllocations, SwitchingAWokenTreeOffAndOnAllocatesNothing) {
    EngineRuntime rt;
    auto& root = SceneObject::Create("Set");
    for (int i = 0; i < 20; ++i) {
        auto& child = SceneObject::Create("Part" + std::to_string(i), &root.transform());
        child.AddComponent<Spinner>();
        SceneObject::Create("Detail", &child.transform()).AddComponent<Waiter>();
    }
    rt.StepFrames(2, 1.0f / 60);
    root.SetActive(false);
    root.SetActive(true);  // the first switch may size what the walks keep
    const size_t before = test_support::AllocationCount();
    // No frame is stepped in here, so only the switching itself is counted: 50 rounds over the
    // root, 20 parts and 20 details. The Waiters have already started, so no new routine begins.
    for (int i = 0; i < 50; ++i) {
        root.SetActive(false);
        root.SetActive(true);
    }
    EXPECT_EQ(test_support::AllocationCount() - before, 0u);
}

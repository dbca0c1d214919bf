/*
 * Steps a real runtime frame by frame and checks what a TrailRenderer stores: when a point is
 * added, when it expires, what happens at capacity and how wide the ribbon is. Each case builds
 * its EngineRuntime first, makes a trail through the helper, then moves the transform and steps,
 * because points change during a step and not when the position is set. The point cases read
 * results back oldest first through positionCount and GetPosition; the width case needs no frames
 * at all.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "engine/render/trail_renderer.h"

using namespace engine;

namespace {

// Sets the fields between BeginBuild and EndBuild, so the trail is configured before any step
// runs. It reaches the runtime through Runtime::Current(), so callers construct an EngineRuntime
// beforehand.
TrailRenderer& MakeTrail(float minVertexDistance, float time = 5) {
    Runtime::Current().BeginBuild();
    auto& trail = SceneObject::Create("Trail").AddComponent<TrailRenderer>();
    trail.minVertexDistance = minVertexDistance;
    trail.time = time;
    Runtime::Current().EndBuild();
    return trail;
}

}  // namespace

TEST(TrailPoints, NewPointOnlyOnceTheObjectMovedTheMinimumDistance) {
    EngineRuntime rt;
    TrailRenderer& trail = MakeTrail(1.0f);
    rt.Step(0.1f);
    ASSERT_EQ(trail.positionCount(), 1);
    // 0.4 per frame: points at 0, then 1.2, 2.4 (0.4 and 0.8 are too close).
    for (int i = 1; i <= 6; ++i) {
        // Distance counts from the last stored point, not from the last frame; otherwise steps of
        // 0.4 would never reach the minimum of 1.
        trail.transform().SetPosition({0, 0, 0.4f * float(i)});
        rt.Step(0.1f);
    }
    ASSERT_EQ(trail.positionCount(), 3);
    EXPECT_EQ(trail.GetPosition(0), Vector3::Zero());
    EXPECT_NEAR(trail.GetPosition(1).z, 1.2f, 1e-5f);
    EXPECT_NEAR(trail.GetPosition(2).z, 2.4f, 1e-5f);

    trail.transform().SetPosition({0, 0, 2.4f});
    rt.Step(0.1f);
    EXPECT_EQ(trail.positionCount(), 3);  // standing still adds nothing
}

TEST(TrailPoints, ExpireAfterTheirTimeOnScaledTime) {
    EngineRuntime rt;
    TrailRenderer& trail = MakeTrail(0.5f, 1.0f);
    for (int i = 0; i < 4; ++i) {
        trail.transform().SetPosition({float(i), 0, 0});
        rt.Step(0.25f);
    }
    ASSERT_EQ(trail.positionCount(), 4);
    rt.SetTimeScale(0);
    rt.StepFrames(20, 0.25f);
    EXPECT_EQ(trail.positionCount(), 4);  // frozen time keeps the trail
    rt.SetTimeScale(1);
    rt.StepFrames(2, 0.25f);
    // The points were added one frame apart. Two more frames make the first 1.25 s old, which
    // drops it, and the second exactly 1 s old, which stays.
    EXPECT_EQ(trail.positionCount(), 3);  // exactly 1 s old still shows
    rt.Step(0.25f);
    EXPECT_EQ(trail.positionCount(), 2);
    EXPECT_EQ(trail.GetPosition(0).x, 2);
}

TEST(TrailPoints, NotEmittingAddsNoPointsButOldOnesStillExpire) {
    EngineRuntime rt;
    TrailRenderer& trail = MakeTrail(0.1f, 0.5f);
    rt.Step(0.25f);
    trail.emitting = false;
    trail.transform().SetPosition({5, 0, 0});
    rt.Step(0.25f);
    EXPECT_EQ(trail.positionCount(), 1);
    rt.StepFrames(2, 0.25f);
    EXPECT_EQ(trail.positionCount(), 0);
    trail.emitting = true;
    rt.Step(0.25f);
    // The single new point sits where the object is now; the move made while not emitting left no
    // trace.
    ASSERT_EQ(trail.positionCount(), 1);
    EXPECT_EQ(trail.GetPosition(0).x, 5);
}

TEST(TrailPoints, FullRingDropsTheOldestAndClearEmptiesIt) {
    EngineRuntime rt;
    TrailRenderer& trail = MakeTrail(0.5f, 1000);
    const int moves = TrailRenderer::MaxPoints + 10;
    for (int i = 0; i < moves; ++i) {
        trail.transform().SetPosition({float(i), 0, 0});
        rt.Step(0.01f);
    }
    ASSERT_EQ(trail.positionCount(), TrailRenderer::MaxPoints);
    // Points lie 1 apart, so the 10 surplus moves push out x = 0 to 9 and the ring holds 10 to
    // moves - 1, a span of MaxPoints - 1.
    EXPECT_EQ(trail.GetPosition(0).x, 10);
    EXPECT_EQ(trail.GetPosition(TrailRenderer::MaxPoints - 1).x, float(moves - 1));
    const Bounds b = trail.bounds();
    EXPECT_NEAR(b.size.x, float(TrailRenderer::MaxPoints - 1), 1e-3f);

    trail.Clear();
    EXPECT_EQ(trail.positionCount(), 0);
    rt.Step(0.01f);
    // An empty trail takes a point at once, although the object has not moved since the last one.
    EXPECT_EQ(trail.positionCount(), 1);
}

TEST(TrailWidth, CurveReplacesStartAndEndWidthsAndMultiplierScalesBoth) {
    EngineRuntime rt;
    TrailRenderer& trail = MakeTrail(0.1f);
    trail.startWidth = 2;
    trail.endWidth = 0;
    trail.widthMultiplier = 0.5f;
    EXPECT_FLOAT_EQ(trail.WidthAt(0), 1);
    EXPECT_FLOAT_EQ(trail.WidthAt(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(trail.WidthAt(1), 0);
    // Once set, the curve wins over startWidth and endWidth: 4 * 0.5 = 2 at the start and 2 * 0.5
    // = 1 at the end.
    trail.widthCurve = AnimationCurve::Linear(0, 4, 1, 2);
    EXPECT_FLOAT_EQ(trail.WidthAt(0), 2);
    EXPECT_FLOAT_EQ(trail.WidthAt(1), 1);
}

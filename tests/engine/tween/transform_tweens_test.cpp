/*
 * Runs the transform shortcuts on a child whose parent is moved or turned, so that mixing up world
 * and local values shows in the numbers. A table covers the position and scale shortcuts, and
 * separate cases cover rotation. The remaining cases deal with several tweens on one transform: a
 * starting tween ends those that write the same value, while tweens on other values or axes carry
 * on. Killing by transform and destroying the object are the two other ways a tween ends here.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "engine/tween/transform_tweens.h"

using namespace engine;

namespace {

constexpr float kDt = 0.25f;

// Compares each component with a tolerance, for values that went through the parent's transform or
// an interpolation.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A child at local (1, 2, 3) under a parent at (10, 0, 0), so world and local differ.
struct Rig {
    // Declared first because members are built in order: the objects need a running runtime. It is
    // also destroyed last, after the references to its objects.
    EngineRuntime rt;
    SceneObject& parent = SceneObject::Create("Parent");
    SceneObject& child = SceneObject::Create("Child", &parent.transform());
    Transform& t = child.transform();
    Rig() {
        parent.transform().SetPosition({10, 0, 0});
        t.SetLocalPosition({1, 2, 3});
    }
};

// `half` is the value after 0.5 s of a 1 s linear tween. Both expectations are whole vectors, so
// an axis that should have stayed still is checked as well.
struct ShortcutCase {
    const char* name;
    std::function<Tween(Transform&)> start;
    std::function<Vector3(const Transform&)> read;
    Vector3 half, end;
};

Vector3 World(const Transform& t) { return t.position(); }
Vector3 Local(const Transform& t) { return t.localPosition(); }
Vector3 LocalScale(const Transform& t) { return t.localScale(); }

// The child starts at world (11, 2, 3) and local (1, 2, 3). Moving to world x 15 therefore passes
// 13, while moving to local x 3 passes 2.
const ShortcutCase kShortcuts[] = {
    {"move", [](Transform& t) { return Tweens::Move(t, {15, 4, 5}, 1); }, World, {13, 3, 4}, {15, 4, 5}},
    {"move x", [](Transform& t) { return Tweens::MoveX(t, 15, 1); }, World, {13, 2, 3}, {15, 2, 3}},
    {"move y", [](Transform& t) { return Tweens::MoveY(t, 4, 1); }, World, {11, 3, 3}, {11, 4, 3}},
    {"move z", [](Transform& t) { return Tweens::MoveZ(t, 5, 1); }, World, {11, 2, 4}, {11, 2, 5}},
    {"move local", [](Transform& t) { return Tweens::MoveLocal(t, {3, 4, 5}, 1); }, Local, {2, 3, 4}, {3, 4, 5}},
    {"move local x", [](Transform& t) { return Tweens::MoveLocalX(t, 3, 1); }, Local, {2, 2, 3}, {3, 2, 3}},
    {"move local y", [](Transform& t) { return Tweens::MoveLocalY(t, 4, 1); }, Local, {1, 3, 3}, {1, 4, 3}},
    {"move local z", [](Transform& t) { return Tweens::MoveLocalZ(t, 5, 1); }, Local, {1, 2, 4}, {1, 2, 5}},
    {"scale", [](Transform& t) { return Tweens::Scale(t, {3, 1, 2}, 1); }, LocalScale, {2, 1, 1.5f}, {3, 1, 2}},
    {"scale uniform", [](Transform& t) { return Tweens::Scale(t, 2, 1); }, LocalScale, {1.5f, 1.5f, 1.5f}, {2, 2, 2}},
};

}  // namespace

TEST(TransformTweens, ShortcutsMoveTheirValueAndOnlyIt) {
    for (const ShortcutCase& c : kShortcuts) {
        SCOPED_TRACE(c.name);
        // A new rig per case keeps one shortcut's result from becoming the next one's start.
        Rig rig;
        c.start(rig.t).SetEase(Ease::Linear);
        rig.rt.StepFrames(2, kDt);
        ExpectNear(c.read(rig.t), c.half);
        rig.rt.StepFrames(2, kDt);
        ExpectNear(c.read(rig.t), c.end);
        EXPECT_FALSE(Tweens::IsTweening(&rig.t));
    }
}

TEST(TransformTweens, RotateTakesTheShortWayToAbsoluteAngles) {
    Rig rig;
    Tweens::Rotate(rig.t, {0, 0, 350}, 1).SetEase(Ease::Linear);
    rig.rt.StepFrames(2, kDt);
    // From 0 to 350 the short way is 10 degrees backwards; half of it is -5, read back as 355. The
    // long way would show 175.
    EXPECT_NEAR(rig.t.eulerAngles().z, 355, 1e-3f);
    rig.rt.StepFrames(2, kDt);
    EXPECT_NEAR(Quaternion::Angle(rig.t.rotation(), Quaternion::Euler({0, 0, 350})), 0, 1e-2f);
}

TEST(TransformTweens, RotateLocalUnderATurnedParent) {
    Rig rig;
    rig.parent.transform().SetRotation(Quaternion::Euler({0, 90, 0}));
    Tweens::RotateLocal(rig.t, {0, 180, 0}, 1).SetEase(Ease::Linear);
    rig.rt.StepFrames(2, kDt);
    EXPECT_NEAR(rig.t.localEulerAngles().y, 90, 1e-3f);
    rig.rt.StepFrames(2, kDt);
    EXPECT_NEAR(Quaternion::Angle(rig.t.localRotation(), Quaternion::Euler({0, 180, 0})), 0, 1e-2f);
    // The parent's 90 degrees and the local 180 share the y axis, so the world turn is simply
    // their sum, 270.
    EXPECT_NEAR(Quaternion::Angle(rig.t.rotation(), Quaternion::Euler({0, 270, 0})), 0, 1e-2f);
}

TEST(TransformTweens, RelativeIncrementalRotationSpinsOn) {
    Rig rig;
    int turns = 0;
    Tweens::RotateLocal(rig.t, {0, 0, 90}, 1)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental)
        .OnStepComplete([&] { ++turns; });
    rig.rt.StepFrames(10, kDt);
    // 2.5 loops of 90 degrees each make 225, as every loop continues from the end of the last.
    // After 5 loops the total is 450, which reads as 90.
    EXPECT_NEAR(rig.t.localEulerAngles().z, 225, 1e-2f);
    rig.rt.StepFrames(10, kDt);
    EXPECT_NEAR(rig.t.localEulerAngles().z, 90, 1e-2f);
    EXPECT_EQ(turns, 5);
}

TEST(TransformTweens, ALaterTweenOnTheSameValueReplacesTheRunningOne) {
    Rig rig;
    int firstCompletes = 0;
    Tween first = Tweens::Move(rig.t, {20, 0, 0}, 1).OnComplete([&] { ++firstCompletes; });
    // MoveLocalX and Move name different spaces but write the same position, so the later one
    // wins.
    Tween x = Tweens::MoveLocalX(rig.t, 0, 1);
    rig.rt.Step(kDt);
    EXPECT_FALSE(first.IsActive());  // the x tween writes part of the position
    EXPECT_TRUE(x.IsActive());
    Tween y = Tweens::MoveLocalY(rig.t, 0, 1);
    Tween scale = Tweens::Scale(rig.t, 3, 1);
    rig.rt.Step(kDt);
    EXPECT_TRUE(x.IsActive());  // other axes, other values: no fight
    EXPECT_TRUE(y.IsActive());
    // The shake writes the whole local position and so displaces both axis tweens. Scale is a
    // separate value and survives.
    Tween shake = Tweens::ShakeLocalPosition(rig.t, 0.5f, 1);
    rig.rt.Step(kDt);
    EXPECT_FALSE(x.IsActive());
    EXPECT_FALSE(y.IsActive());
    EXPECT_TRUE(scale.IsActive());
    EXPECT_TRUE(shake.IsActive());
    // Being replaced is not a completion, so the callback of the first tween stays silent.
    EXPECT_EQ(firstCompletes, 0);
}

TEST(TransformTweens, ADelayedTweenReplacesOnlyOnceItStarts) {
    Rig rig;
    int growCompletes = 0;
    Tweens::Scale(rig.t, 2, 0.5f).OnComplete([&] { ++growCompletes; });
    // Shares its value with the tween above but waits 0.5 s, exactly as long as that one needs.
    // Replacing at creation would cut the growth short and leave growCompletes at 0.
    Tweens::Scale(rig.t, 1, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    rig.rt.StepFrames(2, kDt);
    EXPECT_EQ(growCompletes, 1);
    EXPECT_EQ(rig.t.localScale(), Vector3(2, 2, 2));
    rig.rt.Step(kDt);
    // The start is read after the delay, at scale 2, so half way to 1 is 1.5.
    ExpectNear(rig.t.localScale(), {1.5f, 1.5f, 1.5f});
    rig.rt.Step(kDt);
    EXPECT_EQ(rig.t.localScale(), Vector3(1, 1, 1));
}

TEST(TransformTweens, KillByTransformStopsItsTweens) {
    Rig rig;
    Tweens::MoveX(rig.t, 0, 1);
    Tweens::Scale(rig.t, 2, 1);
    EXPECT_TRUE(Tweens::IsTweening(&rig.t));
    // Passing true jumps to the end values, even though no frame has run and neither tween has
    // started.
    Tweens::Kill(&rig.t, true);
    EXPECT_FALSE(Tweens::IsTweening(&rig.t));
    EXPECT_EQ(rig.t.position().x, 0);
    EXPECT_EQ(rig.t.localScale(), Vector3(2, 2, 2));
}

TEST(TransformTweens, ADestroyedTargetStopsSilently) {
    Rig rig;
    int calls = 0;
    // Endless loops, so the tween cannot end by itself and only the lost target explains why it
    // becomes inactive.
    Tween t = Tweens::Move(rig.t, {0, 0, 0}, 1).SetLoops(-1).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    // Destroying the parent takes the child and its transform along.
    SceneObject::Destroy(&rig.parent);
    rig.rt.Step(kDt);  // the object goes at the end of this frame
    // Taken after the step, since the tween may still update in the frame in which the object
    // goes.
    const int before = calls;
    rig.rt.StepFrames(8, kDt);
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(t.IsActive());
    // Asking a dead tween to complete must not run its callbacks or write to the destroyed
    // transform.
    t.Kill(true);
    EXPECT_EQ(calls, before);
}

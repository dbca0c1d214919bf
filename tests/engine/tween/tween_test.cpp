/*
 * Drives the core tween behaviour on plain local variables, without transforms: easing, loops,
 * delays, time scale, manual control, relative and reversed tweens, and handles that outlive their
 * tween. Tweens read and write through a getter and a setter, and nothing moves until the runtime
 * steps, except where a call such as Complete or From acts at once. Most cases use one helper that
 * makes a linear tween and counts its callbacks, so the value and the notifications can be checked
 * side by side.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "engine/tween/tweens.h"

using namespace engine;

namespace {

// Exact in binary, so four frames make precisely one second and tweens end on the expected frame.
constexpr float kDt = 0.25f;

// Separates the three callbacks: per update, per finished loop, and once at the very end.
struct Counts {
    int updates = 0, steps = 0, completes = 0;
};

// A float from 0 to `end` over `duration`, linear, counting its callbacks.
Tween Track(float& value, float end, float duration, Counts& counts) {
    // The captured references mean that `value` and `counts` must stay alive for as long as the
    // tween can run.
    return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear)
        .OnUpdate([&counts] { ++counts.updates; })
        .OnStepComplete([&counts] { ++counts.steps; })
        .OnComplete([&counts] { ++counts.completes; });
}

}  // namespace

TEST(Tween, EachValueKindReachesItsEnd) {
    EngineRuntime rt;
    float f = 1;
    Vector2 v2{1, 2};
    Vector3 v3{1, 2, 3};
    Color c = Color::Black();
    Tweens::To([&] { return f; }, [&](float v) { f = v; }, 3.0f, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{5, -2}, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{-1, 0, 7}, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return c; }, [&](Color v) { c = v; }, Color(1, 0.5f, 0, 0), 1).SetEase(Ease::Linear);
    rt.StepFrames(2, kDt);
    EXPECT_FLOAT_EQ(f, 2);
    EXPECT_EQ(v2, Vector2(3, 0));
    EXPECT_EQ(v3, Vector3(0, 1, 5));
    // Alpha is interpolated like the other channels: black starts at 1 and the end is 0, so it
    // passes 0.5.
    EXPECT_EQ(c, Color(0.5f, 0.25f, 0, 0.5f));
    rt.StepFrames(2, kDt);
    EXPECT_EQ(f, 3.0f);
    EXPECT_EQ(v2, Vector2(5, -2));
    EXPECT_EQ(v3, Vector3(-1, 0, 7));
    EXPECT_EQ(c, Color(1, 0.5f, 0, 0));
}

TEST(Tween, DefaultEaseIsOutQuadAndEndValueIsExact) {
    EngineRuntime rt;
    float x = 0.1f;
    Tweens::To([&] { return x; }, [&](float v) { x = v; }, 0.7f, 1);
    rt.StepFrames(2, kDt);
    // Out-quad has covered 0.75 of the way at half time, so x is 0.1 + 0.6 * 0.75 = 0.55.
    EXPECT_FLOAT_EQ(x, 0.1f + 0.6f * 0.75f);
    rt.StepFrames(2, kDt);
    // Compared exactly, because start plus difference could miss 0.7 by a rounding error.
    EXPECT_EQ(x, 0.7f);
}

namespace {
// Frame 5 is 1.25 s, a quarter into the second loop: restart gives 2.5, yoyo runs back to 7.5,
// incremental adds to 12.5. Frame 10 is the middle of the third loop. An even number of yoyo loops
// ends at the start value.
struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    float atFrame5, atFrame10, atEnd;  // 1 s loops of 0 to 10, frames of 0.25 s
};
const LoopCase kLoopCases[] = {
    {"restart", LoopType::Restart, 3, 2.5f, 5, 10},
    {"yoyo odd", LoopType::Yoyo, 3, 7.5f, 5, 10},
    {"yoyo even", LoopType::Yoyo, 4, 7.5f, 5, 0},
    {"incremental", LoopType::Incremental, 3, 12.5f, 25, 30},
};
}  // namespace

TEST(Tween, LoopsGiveTheirValuesAndReportEachStep) {
    for (const LoopCase& c : kLoopCases) {
        SCOPED_TRACE(c.name);
        EngineRuntime rt;
        float x = 0;
        Counts counts;
        Tween t = Track(x, 10, 1, counts).SetLoops(c.loops, c.type);
        rt.StepFrames(5, kDt);
        EXPECT_FLOAT_EQ(x, c.atFrame5);
        EXPECT_EQ(counts.steps, 1);
        rt.StepFrames(5, kDt);
        EXPECT_FLOAT_EQ(x, c.atFrame10);
        EXPECT_EQ(counts.steps, 2);
        // The frames still needed after the 10 already run: 2 for three loops, 6 for four.
        rt.StepFrames(4 * c.loops - 10, kDt);
        EXPECT_FLOAT_EQ(x, c.atEnd);
        EXPECT_EQ(counts.steps, c.loops);
        EXPECT_EQ(counts.completes, 1);
        EXPECT_FALSE(t.IsActive());
        // Runs on past the end, to show that completion is reported once and the value stays.
        rt.StepFrames(8, kDt);
        EXPECT_EQ(counts.completes, 1);
        EXPECT_FLOAT_EQ(x, c.atEnd);
    }
}

TEST(Tween, EndlessLoopsNeverComplete) {
    EngineRuntime rt;
    float x = 0;
    Counts counts;
    Tween t = Track(x, 10, 0.5f, counts).SetLoops(-1, LoopType::Yoyo);
    // 41 frames are 10.25 s, or 20.5 loops. Loop 21 runs forwards again, so x is half way up at 5.
    rt.StepFrames(41, kDt);
    EXPECT_EQ(counts.steps, 20);
    EXPECT_EQ(counts.completes, 0);
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_TRUE(t.IsActive());
}

TEST(Tween, ZeroDurationLandsAtTheNextUpdateEvenAtTimeScaleZero) {
    EngineRuntime rt;
    rt.SetTimeScale(0);
    float x = 0;
    Counts counts;
    Tween t = Track(x, 4, 0, counts);
    // Creating the tween writes nothing, even with no duration; the value lands in the next step,
    // which needs no time to pass.
    EXPECT_EQ(x, 0);
    rt.Step(kDt);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(counts.updates, 1);
    EXPECT_EQ(counts.steps, 1);
    EXPECT_EQ(counts.completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST(Tween, ZeroLengthEndlessLoopEndsOneLoopPerUpdate) {
    EngineRuntime rt;
    float x = 0;
    Counts counts;
    Tween t = Track(x, 4, 0, counts).SetLoops(-1, LoopType::Incremental);
    rt.StepFrames(5, kDt);
    // A loop without length never uses up the frame's time, so one loop per update keeps the
    // update from running forever.
    EXPECT_EQ(counts.steps, 5);
    EXPECT_EQ(counts.completes, 0);
    EXPECT_TRUE(t.IsActive());
}

TEST(Tween, ManyShortLoopsInOneFrameAreCapped) {
    EngineRuntime rt;
    float x = 0;
    Counts counts;
    Track(x, 1, 0.0001f, counts).SetLoops(-1);
    rt.Step(kDt);
    EXPECT_GT(counts.steps, 0);
    // 0.25 s would hold 2500 loops of 0.0001 s. Fewer are run, which bounds the work a single
    // frame can cause.
    EXPECT_LT(counts.steps, 2500);
}

TEST(Tween, DelayWaitsAndTheStartIsReadWhenItEnds) {
    EngineRuntime rt;
    float x = 0;
    Counts counts;
    Track(x, 10, 1, counts).SetDelay(0.5f);
    rt.Step(kDt);
    x = 2;  // moved during the delay: the tween starts from here
    rt.Step(kDt);
    EXPECT_EQ(x, 2);
    // The second frame uses up the delay exactly: the tween starts with no time left and makes its
    // first update at 2. Frames spent waiting do not count as updates.
    EXPECT_EQ(counts.updates, 1);
    rt.StepFrames(2, kDt);
    // Half way from the 2 read at the start to 10; a start read at creation would give 5.
    EXPECT_FLOAT_EQ(x, 6);
    rt.StepFrames(2, kDt);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(counts.completes, 1);
}

TEST(Tween, UnscaledRunsThroughTimeScaleZeroAndScaledWaits) {
    EngineRuntime rt;
    rt.SetTimeScale(0);
    float scaled = 0, unscaled = 0;
    Counts a, b;
    Track(scaled, 10, 1, a).SetDelay(0.25f);
    Track(unscaled, 10, 1, b).SetDelay(0.25f).SetUpdate(true);
    rt.StepFrames(3, kDt);
    EXPECT_EQ(scaled, 0);
    // Three frames are 0.75 s, of which the delay takes 0.25, leaving half the tween.
    EXPECT_FLOAT_EQ(unscaled, 5);
    rt.SetTimeScale(2);
    rt.Step(kDt);  // scaled: a 0.5 s step, of which the delay takes half
    // The time left over after the delay is not lost: 0.25 s of the step still moves the value, to
    // 2.5. The unscaled tween sees the plain 0.25 s frame whatever the scale.
    EXPECT_FLOAT_EQ(scaled, 2.5f);
    EXPECT_FLOAT_EQ(unscaled, 7.5f);
}

TEST(Tween, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
    EngineRuntime rt;
    float killed = 0, finished = 0, completed = 0;
    Counts a, b, c;
    Tween t1 = Track(killed, 10, 1, a);
    Tween t2 = Track(finished, 10, 1, b).SetLoops(3, LoopType::Incremental);
    Tween t3 = Track(completed, 10, 1, c).SetLoops(2, LoopType::Yoyo);
    rt.StepFrames(2, kDt);
    t1.Kill();
    t2.Kill(true);
    t3.Complete();
    rt.StepFrames(4, kDt);
    EXPECT_FLOAT_EQ(killed, 5);
    EXPECT_EQ(a.completes, 0);
    // Completing covers the loops still to come: three incremental loops end at 30, and two yoyo
    // loops end back at 0.
    EXPECT_FLOAT_EQ(finished, 30);
    EXPECT_EQ(b.completes, 1);
    EXPECT_FLOAT_EQ(completed, 0);
    EXPECT_EQ(c.completes, 1);
    EXPECT_FALSE(t1.IsActive() || t2.IsActive() || t3.IsActive());
}

TEST(Tween, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    EngineRuntime rt;
    float x = 0;
    Counts counts;
    Tween t = Track(x, 10, 1, counts).SetLoops(-1, LoopType::Incremental);
    rt.StepFrames(6, kDt);
    t.Complete();
    // There is no last loop to jump to. 1.5 s lies in the second loop, which ends at 20.
    EXPECT_FLOAT_EQ(x, 20);
    EXPECT_EQ(counts.completes, 1);
}

TEST(Tween, CompletingBeforeItStartedStillReadsTheStart) {
    EngineRuntime rt;
    float x = 3;
    Counts counts;
    Tween t = Track(x, 4, 1, counts).SetDelay(5).SetRelative();
    t.Complete();
    // The start is read on demand although the 5 s delay has not passed, so the relative end is 3
    // + 4 = 7.
    EXPECT_EQ(x, 7);
    EXPECT_EQ(counts.completes, 1);
}

TEST(Tween, PauseHoldsAndPlayGoesOn) {
    EngineRuntime rt;
    float x = 0;
    Counts counts;
    Tween t = Track(x, 10, 1, counts);
    rt.Step(kDt);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    rt.StepFrames(4, kDt);
    EXPECT_FLOAT_EQ(x, 2.5f);
    t.Play();
    EXPECT_TRUE(t.IsPlaying());
    // One frame before the pause and three after it make up the full second; the four paused
    // frames do not count.
    rt.StepFrames(3, kDt);
    EXPECT_EQ(x, 10);
}

TEST(Tween, RelativeAndFrom) {
    EngineRuntime rt;
    float rel = 2, from = 2, relFrom = 2;
    Counts counts;
    // With start value 2, relative runs 2 to 5, from runs 10 to 2, and both together run 5 to 2.
    Track(rel, 3, 1, counts).SetRelative();
    Track(from, 10, 1, counts).From();
    Track(relFrom, 3, 1, counts).SetRelative().From();
    EXPECT_EQ(from, 10);  // shown at once
    EXPECT_EQ(relFrom, 5);
    rt.StepFrames(2, kDt);
    EXPECT_FLOAT_EQ(rel, 3.5f);
    EXPECT_FLOAT_EQ(from, 6);
    EXPECT_FLOAT_EQ(relFrom, 3.5f);
    rt.StepFrames(2, kDt);
    EXPECT_EQ(rel, 5);
    EXPECT_EQ(from, 2);
    EXPECT_EQ(relFrom, 2);
}

TEST(Tween, DeadHandlesAreHarmless) {
    // Declared outside the block so that this handle survives the runtime that owns its tween.
    Tween outlived;
    {
        EngineRuntime rt;
        Tween empty;
        // A handle that was never given a tween accepts the whole chain of calls and does nothing.
        empty.SetLoops(3).OnComplete([] {}).Kill();
        EXPECT_FALSE(empty.IsActive());

        float x = 0;
        Counts counts;
        Tween t = Track(x, 1, 0, counts);
        rt.StepFrames(2, kDt);
        EXPECT_FALSE(t.IsActive());
        // The tween has finished, so neither more loops nor another completion can bring it back;
        // the count stays at 1.
        t.SetLoops(5).Complete();
        t.Play();
        EXPECT_EQ(counts.completes, 1);
        outlived = Track(x, 1, 10, counts);
    }
    EXPECT_FALSE(outlived.IsActive());
    // x and counts are gone too, so completing here must not reach the tween's setter or
    // callbacks.
    outlived.Kill(true);
}

TEST(Tween, KillByTargetIdOrAll) {
    EngineRuntime rt;
    int a = 0, b = 0;
    float x = 0, y = 0, z = 0;
    Counts cx, cy, cz;
    Track(x, 1, 1, cx).SetTarget(&a);
    Track(y, 1, 1, cy).SetTarget(&b).SetId(7);
    Track(z, 1, 1, cz).SetTarget(&b);
    EXPECT_TRUE(Tweens::IsTweening(&a));
    // Only x has this target, and it finishes with its end value and callback.
    Tweens::Kill(&a, true);
    EXPECT_FALSE(Tweens::IsTweening(&a));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(cx.completes, 1);
    Tweens::KillById(7);
    // The id matched y alone; z shares the target and is still running.
    EXPECT_TRUE(Tweens::IsTweening(&b));
    Tweens::KillAll();
    EXPECT_FALSE(Tweens::IsTweening(&b));
    rt.StepFrames(5, kDt);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(z, 0);
    // Killing without completing leaves values and callbacks untouched.
    EXPECT_EQ(cy.completes + cz.completes, 0);
}

TEST(Tween, CallbacksMayKillAndStartTweens) {
    EngineRuntime rt;
    float x = 0, y = 0;
    Counts counts, next;
    // Declared ahead of the assignment because the callback captures it by reference and kills the
    // tween through it.
    Tween self;
    self = Track(x, 10, 1, counts).OnUpdate([&] {
        if (x >= 5) self.Kill();
    });
    // Starts a tween from inside the update. It has no duration, so its landing shows exactly
    // which update first handled it.
    Track(y, 1, 0.25f, counts).OnComplete([&] { Track(y, 3, 0, next); });
    rt.Step(kDt);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(next.completes, 0);  // a tween made during the update waits for the next one
    rt.Step(kDt);
    EXPECT_EQ(y, 3);
    EXPECT_EQ(next.completes, 1);
    rt.StepFrames(4, kDt);
    // x reaches 5 in the second frame, where its own callback kills it, so the four later frames
    // change nothing.
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_FALSE(self.IsActive());
}

TEST(Tween, ALinkedTweenStopsWithItsOwner) {
    EngineRuntime rt;
    auto& o = SceneObject::Create("Owner");
    float x = 0;
    Counts counts;
    // The value tweened is a plain float, so without the link the tween would have no tie to the
    // object.
    Tween t = Track(x, 10, 1, counts).SetLink(o.transform());
    rt.Step(kDt);
    SceneObject::Destroy(&o);
    rt.Step(kDt);  // the object goes at the end of this frame
    EXPECT_FALSE(t.IsActive());
    rt.StepFrames(4, kDt);
    // The frame of the destruction still moves x from 2.5 to 5. After that the tween has ended,
    // without counting as complete.
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_EQ(counts.completes, 0);
}

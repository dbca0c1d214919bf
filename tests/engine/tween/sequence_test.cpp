/*
 * Builds sequences out of linear float tweens, gaps and callbacks, then steps in quarter seconds
 * and compares the values with their place on the timeline. Appending puts an item at the current
 * end, joining starts it with the previous item, and inserting uses an absolute time. A sequence
 * owns the tweens it takes, so the later cases look at how looping, killing and destroyed targets
 * act on the whole group.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

using namespace engine;

namespace {

constexpr float kDt = 0.25f;

// Captures `value` by reference, so the float has to outlive the tween. Linear easing lets the
// expected values be worked out as plain fractions.
Tween Linear(float& value, float end, float duration) {
    return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
}

}  // namespace

TEST(Sequence, AppendsPlayOneAfterAnotherAcrossGaps) {
    EngineRuntime rt;
    float x = 0, y = 0;
    int completes = 0;
    Sequence s = Tweens::NewSequence();
    // The timeline is x from 0 to 1 s, a gap until 1.5 s, then y until 2.5 s. At 2 s y is
    // therefore half way, at 2.
    s.Append(Linear(x, 10, 1)).AppendInterval(0.5f).Append(Linear(y, 4, 1));
    s.OnComplete([&] { ++completes; });
    rt.StepFrames(2, kDt);
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_EQ(y, 0);
    rt.StepFrames(3, kDt);  // 1.25 s: in the gap
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 0);
    rt.StepFrames(3, kDt);
    EXPECT_FLOAT_EQ(y, 2);
    EXPECT_TRUE(s.IsActive());
    rt.StepFrames(2, kDt);
    EXPECT_EQ(y, 4);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST(Sequence, JoinAndInsertPlaceTweensOnTheTimeline) {
    EngineRuntime rt;
    float a = 0, b = 0, c = 0;
    Sequence s = Tweens::NewSequence();
    // a and b both start at 0, b ending at 0.5 s. c is placed at 2 s, so nothing plays between 1
    // and 2 s.
    s.Append(Linear(a, 4, 1)).Join(Linear(b, 4, 0.5f)).Insert(2, Linear(c, 4, 1));
    rt.StepFrames(2, kDt);
    EXPECT_FLOAT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(c, 0);
    rt.StepFrames(4, kDt);  // 1.5 s
    EXPECT_EQ(a, 4);
    EXPECT_EQ(c, 0);
    rt.StepFrames(4, kDt);  // 2.5 s
    EXPECT_FLOAT_EQ(c, 2);
    rt.StepFrames(2, kDt);
    EXPECT_EQ(c, 4);
    EXPECT_FALSE(s.IsActive());
}

TEST(Sequence, CallbacksAndChildCompletionsFireInTimelineOrder) {
    EngineRuntime rt;
    std::vector<std::string> log;
    float x = 0;
    Sequence s = Tweens::NewSequence();
    s.AppendCallback([&] { log.push_back("begin"); })
        .Append(Linear(x, 1, 0.5f).OnComplete([&] { log.push_back("child"); }))
        .AppendCallback([&] { log.push_back("after child"); })
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("after gap"); });
    s.OnComplete([&] { log.push_back("done"); });
    rt.Step(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    // Six frames reach 1.5 s, past the whole 1 s sequence. The child's own completion comes before
    // the callback placed at the same moment.
    rt.StepFrames(5, kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "child", "after child", "after gap", "done"}));
}

TEST(Sequence, OnlyCallbacksCompleteAtTheNextUpdate) {
    EngineRuntime rt;
    int calls = 0, completes = 0;
    Sequence s = Tweens::NewSequence();
    // The sequence has no length, so a single update both fires the callback and completes it.
    s.AppendCallback([&] { ++calls; }).OnComplete([&] { ++completes; });
    rt.Step(kDt);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completes, 1);
}

TEST(Sequence, RestartLoopsReplayChildrenFromTheirStarts) {
    EngineRuntime rt;
    float x = 0;
    int childCompletes = 0, steps = 0, completes = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Linear(x, 10, 1).OnComplete([&] { ++childCompletes; })).Append(Linear(x, 20, 1));
    s.SetLoops(2).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    rt.StepFrames(6, kDt);
    // 1.5 s is the middle of the second tween, which starts from the 10 the first one left: 10 to
    // 20 gives 15.
    EXPECT_FLOAT_EQ(x, 15);
    rt.StepFrames(4, kDt);  // 2.5 s: half way through the first tween again
    // The first tween replays from its recorded start of 0. Had it read x again it would have
    // started from 20.
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_EQ(steps, 1);
    rt.StepFrames(6, kDt);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(childCompletes, 2);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);
}

TEST(Sequence, YoyoLoopsPlayBackwards) {
    EngineRuntime rt;
    float x = 0;
    int callbacks = 0;
    Sequence s = Tweens::NewSequence();
    // The callback sits at 2 s, the turning point of each forward pass. Three passes of 2 s last
    // 24 frames and end forwards, so x finishes at 20.
    s.Append(Linear(x, 10, 1)).Append(Linear(x, 20, 1)).AppendCallback([&] { ++callbacks; });
    s.SetLoops(3, LoopType::Yoyo);
    rt.StepFrames(10, kDt);  // 2.5 s: back in the second tween
    EXPECT_FLOAT_EQ(x, 15);
    rt.StepFrames(4, kDt);  // 3.5 s: back in the first
    EXPECT_FLOAT_EQ(x, 5);
    rt.StepFrames(2, kDt);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(callbacks, 1);  // not going backwards
    rt.StepFrames(8, kDt);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(callbacks, 2);
    EXPECT_FALSE(s.IsActive());
}

TEST(Sequence, KillingAChildsTargetKillsTheSequence) {
    EngineRuntime rt;
    int target = 0;
    float x = 0, y = 0;
    Sequence s = Tweens::NewSequence();
    // Only the second child carries the target, and it has not started yet, but the search by
    // target still finds it inside the sequence.
    s.Append(Linear(x, 10, 1)).Append(Linear(y, 10, 1).SetTarget(&target));
    EXPECT_TRUE(Tweens::IsTweening(&target));
    rt.Step(kDt);
    Tweens::Kill(&target);
    EXPECT_FALSE(s.IsActive());
    rt.StepFrames(8, kDt);
    // x keeps the value of its single frame; killing does not complete it.
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_EQ(y, 0);
}

TEST(Sequence, ChildrenLeaveTheTopLevelAndStartedTweensStayOut) {
    EngineRuntime rt;
    float x = 0, y = 0;
    Tween running = Linear(y, 10, 1);
    rt.Step(kDt);  // `running` has started: a sequence may not take it
    Tween child = Linear(x, 10, 1);
    Sequence s = Tweens::NewSequence();
    s.AppendInterval(1).Append(child).Append(running);
    // The handle no longer controls a tween that a sequence owns, so this call has no effect and
    // the child plays from 1 to 2 s.
    child.Kill();  // belongs to the sequence now
    rt.StepFrames(3, kDt);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 10);
    EXPECT_TRUE(child.IsActive());
    rt.StepFrames(6, kDt);
    EXPECT_EQ(x, 10);
    // Nine frames make 2.25 s. With `running` appended the sequence would last 3 s and still be
    // active.
    EXPECT_FALSE(s.IsActive());
}

TEST(Sequence, ADestroyedChildTargetIsSkippedAndTheRestPlays) {
    EngineRuntime rt;
    auto& o = SceneObject::Create("Box");
    float x = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::MoveX(o.transform(), 5, 1)).Join(Linear(x, 10, 2));
    rt.StepFrames(2, kDt);
    SceneObject::Destroy(&o);
    rt.StepFrames(6, kDt);
    // The joined tween runs its full 2 s although its neighbour lost its target after 0.5 s.
    EXPECT_EQ(x, 10);
    EXPECT_FALSE(s.IsActive());
}

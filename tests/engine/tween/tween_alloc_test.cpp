/*
 * Proves that running tweens do not allocate. It starts endless tweens of several kinds for 50
 * objects plus one looping sequence, lets them settle, and compares the allocation count before
 * and after 200 frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "support/alloc_counter.h"

using namespace engine;

TEST(TweenAllocations, SteadyStateFramesAllocateNothing) {
    EngineRuntime rt;
    float values[50] = {};
    int steps = 0;
    for (int i = 0; i < 50; ++i) {
        auto& o = SceneObject::Create("O" + std::to_string(i));
        Tweens::Move(o.transform(), {1, 2, 3}, 0.5f).SetLoops(-1, LoopType::Yoyo);
        Tweens::RotateLocal(o.transform(), {0, 90, 0}, 0.3f).SetRelative().SetLoops(-1, LoopType::Incremental);
        Tweens::ShakeScale(o.transform(), 0.4f, 0.2f).SetLoops(-1);
        // Refers to an array element, so the captures below stay valid after this pass of the loop
        // ends.
        float& v = values[i];
        Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.2f)
            .SetLoops(-1)
            .OnStepComplete([&steps] { ++steps; });
    }
    float a = 0, b = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::To([&a] { return a; }, [&a](float x) { a = x; }, 1.0f, 0.2f))
        .AppendInterval(0.1f)
        .Append(Tweens::To([&b] { return b; }, [&b](float x) { b = x; }, 1.0f, 0.2f))
        .AppendCallback([&steps] { ++steps; })
        .SetLoops(-1, LoopType::Yoyo);
    // Warm-up: work done once when tweens start may allocate, and must happen before the count is
    // taken.
    rt.StepFrames(5, 1.0f / 60);
    const size_t before = test_support::AllocationCount();
    rt.StepFrames(200, 1.0f / 60);
    EXPECT_EQ(test_support::AllocationCount() - before, 0u);
    // Guards against an idle run. In over 3.3 s each 0.2 s float tween loops about 16 times, well
    // above the 10 asked for.
    EXPECT_GT(steps, 50 * 10);
}

/*
 * Checks when routines resume, what ends them, and how an Event calls its handlers. Small
 * coroutines write to counters, flags or logs owned by the test, which starts them on a component
 * and steps the Runtime by fixed frame times to compare the result. A Runtime is set up before any
 * object is created, and starting a routine already runs it up to its first wait, so counts begin
 * at 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/scene_object.h"

using namespace engine;

namespace {

struct Owner : Component {};

// Awaitable through a shared pointer: the waiting routine goes on once IsDone() turns true, with
// no call needed to wake it.
struct Flag {
    bool done = false;
    bool IsDone() const { return done; }
};

// A reference parameter is not copied into the coroutine, so the int must outlive every resume.
Routine CountFrames(int& counter) {
    for (;;) {
        ++counter;
        co_await NextFrame{};
    }
}

Routine AfterScaled(float s, bool& fired) {
    co_await WaitForSeconds{s};
    fired = true;
}

Routine AfterReal(float s, bool& fired) {
    co_await WaitForRealSeconds{s};
    fired = true;
}

Routine Child(std::vector<int>& log) {
    log.push_back(2);
    co_await NextFrame{};
    log.push_back(3);
}

Routine Parent(std::vector<int>& log) {
    log.push_back(1);
    co_await Child(log);
    log.push_back(4);
}

// Takes the pointer by value, so the suspended coroutine holds its own share of the Flag.
Routine WaitOp(std::shared_ptr<Flag> f, bool& fired) {
    co_await f;
    fired = true;
}

}  // namespace

TEST(Routines, FirstStepRunsAtStartThenOncePerFrame) {
    Runtime rt;
    auto& o = SceneObject::Create("O").AddComponent<Owner>();
    int counter = 0;
    o.StartRoutine(CountFrames(counter));
    EXPECT_EQ(counter, 1);
    rt.StepFrames(3, 0.016f);
    // One run at the start plus three frames.
    EXPECT_EQ(counter, 4);
}

TEST(Routines, TimeScaleZeroHoldsScaledWaitsButNotRealOnes) {
    Runtime rt;
    auto& o = SceneObject::Create("O").AddComponent<Owner>();
    bool scaled = false, real = false;
    o.StartRoutine(AfterScaled(1.0f, scaled));
    o.StartRoutine(AfterReal(1.0f, real));
    rt.SetTimeScale(0);
    // 100 frames of 0.02 pass 2 real seconds but no scaled time.
    rt.StepFrames(100, 0.02f);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    rt.SetTimeScale(1);
    // 49 frames give 0.98 scaled seconds, just short of the wait; the two after them reach 1.02,
    // so rounding near 1.0 can't decide the result.
    rt.StepFrames(49, 0.02f);
    EXPECT_FALSE(scaled);
    rt.StepFrames(2, 0.02f);
    EXPECT_TRUE(scaled);
}

TEST(Routines, EndWhenOwnerIsDestroyedOrDeactivatedOrStopped) {
    Runtime rt;
    auto& a = SceneObject::Create("A");
    auto& ca = a.AddComponent<Owner>();
    auto& b = SceneObject::Create("B");
    auto& cb = b.AddComponent<Owner>();
    auto& c = SceneObject::Create("C");
    auto& cc = c.AddComponent<Owner>();
    int na = 0, nb = 0, nc = 0;
    ca.StartRoutine(CountFrames(na));
    cb.StartRoutine(CountFrames(nb));
    RoutineHandle h = cc.StartRoutine(CountFrames(nc));
    rt.Step(0.016f);
    SceneObject::Destroy(&a);
    // Deactivating and stopping end a routine before its next resume: nb and nc stay at 2, one
    // from the start and one from the first step.
    b.SetActive(false);
    cc.StopRoutine(h);
    rt.StepFrames(5, 0.016f);
    EXPECT_EQ(na, 3);  // the frame of the Destroy call still resumes it
    EXPECT_EQ(nb, 2);
    EXPECT_EQ(nc, 2);
    EXPECT_EQ(rt.routineCount(), 0u);
}

TEST(Routines, AwaitingAChildRoutineAndACompletableOperation) {
    Runtime rt;
    auto& o = SceneObject::Create("O").AddComponent<Owner>();
    std::vector<int> log;
    o.StartRoutine(Parent(log));
    // The child runs up to its first wait inside the parent's start, without costing a frame.
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    rt.Step(0.016f);
    // The child's end resumes the parent in the same frame, so 3 and 4 arrive together.
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4}));

    auto flag = std::make_shared<Flag>();
    bool fired = false;
    o.StartRoutine(WaitOp(flag, fired));
    rt.StepFrames(3, 0.016f);
    EXPECT_FALSE(fired);
    flag->done = true;
    rt.Step(0.016f);
    EXPECT_TRUE(fired);
}

TEST(Routines, SurviveSceneLoadsOnPersistentObjects) {
    Runtime rt;
    rt.RegisterScene("A", [] {});
    auto& keep = SceneObject::Create("Keep");
    SceneObject::DontDestroyOnLoad(&keep);
    auto& lost = SceneObject::Create("Lost");
    int nk = 0, nl = 0;
    keep.AddComponent<Owner>().StartRoutine(CountFrames(nk));
    lost.AddComponent<Owner>().StartRoutine(CountFrames(nl));
    // The load ends Lost's routine before any frame, leaving its count at 1, while Keep gets three
    // more resumes.
    rt.LoadSceneImmediate("A");
    rt.StepFrames(3, 0.016f);
    EXPECT_EQ(nk, 4);
    EXPECT_EQ(nl, 1);
}

TEST(Events, SubscriptionOrderAndUnsubscribeWhileRaising) {
    Event e;
    std::vector<int> calls;
    Event::Token second = 0;
    // The token is captured by reference because it gets its value only after this handler is
    // subscribed. Dropping the second handler during the first raise already keeps it from that
    // raise, and dropping it again in the next one changes nothing.
    e.Subscribe([&] { calls.push_back(1); e.Unsubscribe(second); });
    second = e.Subscribe([&] { calls.push_back(2); });
    e.Subscribe([&] { calls.push_back(3); });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 1, 3}));
    EXPECT_EQ(e.Count(), 2u);
}

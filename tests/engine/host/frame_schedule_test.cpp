/*
 * Pins down the order of work inside one frame. Two tests compare the names in the runtime's
 * schedule with a fixed list, for the full engine and for the bare core. Another runs a single
 * frame with a key, a contact and a tween pending, and reads from a component's log which of them
 * each hook could already see. The last checks that a new runtime starts with logging on, whatever
 * an earlier one set.
 */
#include "engine/host/frame_schedule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/transform_tweens.h"

using namespace engine;

namespace {

constexpr float kDt = 0.25f;

std::vector<std::string> StepNames(const Runtime& rt) {
    std::vector<std::string> names;
    for (const FrameStep& step : rt.schedule()) names.push_back(step.name);
    return names;
}

// Notes what it sees at each hook: the key held, its contacts, its own x.
struct Watcher : Component {
    // Must be set before the first frame, as the hooks write through it unchecked.
    std::vector<std::string>* log = nullptr;
    void Update() override {
        log->push_back("update x=" + std::to_string(int(transform().localPosition().x)));
        if (Input::Get().GetKey(KeyCode::Space)) log->push_back("update sees space");
    }
    void LateUpdate() override { log->push_back("late x=" + std::to_string(int(transform().localPosition().x))); }
    void OnTriggerEnter(Collider&) override { log->push_back("trigger"); }
};

}  // namespace

TEST(FrameSchedule, RunsTheEngineStepsInTheirOrder) {
    EngineRuntime rt;
    EXPECT_EQ(StepNames(rt), (std::vector<std::string>{
                                 "input", "http", "ui pointers", "physics", "start", "update", "routines", "tweens",
                                 "late update", "ui layout", "particles and trails", "audio", "destroys",
                                 "scene loads", "render frame"}));
}

TEST(FrameSchedule, ABareRuntimeRunsOnlyItsOwnSteps) {
    Runtime rt;
    EXPECT_EQ(StepNames(rt), (std::vector<std::string>{"start", "update", "routines", "late update", "destroys",
                                                       "scene loads"}));
}

// Input and contacts reach the frame's Update; a tween moves between Update and LateUpdate.
TEST(FrameSchedule, UpdateSeesTheFramesInputAndContactsAndLateUpdateSeesItsTweens) {
    EngineRuntime rt;
    std::vector<std::string> log;
    auto& a = SceneObject::Create("A");
    // One trigger collider is enough for the callback; B's collider is a plain one at the same
    // place.
    a.AddComponent<BoxCollider>().isTrigger = true;
    a.AddComponent<Rigidbody>();
    a.AddComponent<Watcher>().log = &log;
    auto& b = SceneObject::Create("B");
    b.AddComponent<BoxCollider>();
    // Four units in 4 * 0.25 = 1 s, linear: a single step of 0.25 s moves A by exactly 1, so
    // Update still reads 0 and LateUpdate reads 1.
    Tweens::MoveLocalX(a.transform(), 4, 4 * kDt).SetEase(Ease::Linear);
    Input::Get().InjectKey(KeyCode::Space, true);
    rt.Step(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"trigger", "update x=0", "update sees space", "late x=1"}));
}

TEST(FrameSchedule, TheLogSwitchBelongsToTheRuntime) {
    {
        // The inner scope ends the first runtime before the second is made, so the two never
        // overlap.
        EngineRuntime first;
        Debug::SetLogEnabled(false);
        EXPECT_FALSE(Debug::logEnabled());
    }
    EngineRuntime second;
    EXPECT_TRUE(Debug::logEnabled());
}

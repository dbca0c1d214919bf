/*
 * Checks the order in which components get Update and LateUpdate within a frame. The test
 * components append to the shared g_log or count their calls, and the UpdateOrder fixture steps
 * one frame at a time and hands back what was logged. Lower keys run first and equal keys keep
 * creation order; the later tests change keys, add components and switch them on or off, some of
 * it in the middle of an update, to see in which frame each change counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

using namespace engine;

namespace {

// Shared by all logging components, so it must be emptied before each frame that is compared.
std::vector<std::string> g_log;

struct Car : Component {
    void Update() override {
        transform().Translate({0, 0, 1});
        g_log.push_back("car.Update");
    }
    void LateUpdate() override { g_log.push_back("car.LateUpdate"); }
};

// Films the car: takes its distance in its own late update.
struct FollowCamera : Component {
    // Must be set before the first frame, since LateUpdate follows it without a null check.
    Transform* target = nullptr;
    // Starts at a value the car doesn't reach here, so a late update that never ran can't pass for
    // a distance of 0 or 1.
    float seenZ = -1;
    void Update() override { g_log.push_back("camera.Update"); }
    void LateUpdate() override {
        seenZ = target->position().z;
        g_log.push_back("camera.LateUpdate");
    }
};

struct Named : Component {
    std::string id;
    explicit Named(std::string i) : id(std::move(i)) {}
    void Update() override { g_log.push_back(id); }
};

// Adds a component with a lower key from inside its update.
struct Spawner : Component {
    bool spawned = false;
    void Update() override {
        g_log.push_back("spawner");
        // Spawns only once; otherwise every frame would add another component and the second
        // frame's log would not settle.
        if (spawned) return;
        spawned = true;
        SceneObject::Create("Late").AddComponent<Named>("spawned").SetUpdateOrder(-5);
    }
};

class UpdateOrder : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    // Clears first and returns a copy, so the result holds exactly one frame and stays intact when
    // the next call empties the log.
    std::vector<std::string> UpdatesOfOneFrame() {
        g_log.clear();
        rt.Step(0.016f);
        return g_log;
    }
    Runtime rt;
};

}  // namespace

TEST_F(UpdateOrder, TheCameraCreatedFirstStillFollowsTheCarItFilms) {
    auto& camera = SceneObject::Create("Camera").AddComponent<FollowCamera>();
    auto& car = SceneObject::Create("Car").AddComponent<Car>();
    camera.target = &car.transform();
    // The camera was created first and would otherwise run first; key 100 puts it behind the car,
    // which keeps the default key.
    camera.SetUpdateOrder(100);
    // The key orders components within each phase: both updates finish before the first late
    // update, so camera.Update precedes car.LateUpdate.
    EXPECT_EQ(UpdatesOfOneFrame(),
              (std::vector<std::string>{"car.Update", "camera.Update", "car.LateUpdate", "camera.LateUpdate"}));
    EXPECT_FLOAT_EQ(camera.seenZ, 1);  // this frame's distance, not last frame's
}

TEST_F(UpdateOrder, EqualKeysKeepCreationOrderAndLowerKeysGoFirst) {
    struct Case {
        std::vector<int> keys;  // one component per key, created in this order
        std::vector<std::string> expected;
    };
    // In the last row c1 and c3 share -1 and go first in creation order, then c2 with 0, then c0
    // and c4 with 5.
    const std::vector<Case> cases = {
        {{0, 0, 0, 0}, {"c0", "c1", "c2", "c3"}},
        {{1, 0, 1, 0}, {"c1", "c3", "c0", "c2"}},
        {{5, -1, 0, -1, 5}, {"c1", "c3", "c2", "c0", "c4"}},
    };
    for (const Case& c : cases) {
        // A runtime per case keeps the components of the previous case out of this log.
        Runtime fresh;
        for (size_t i = 0; i < c.keys.size(); ++i)
            SceneObject::Create("O").AddComponent<Named>("c" + std::to_string(i)).SetUpdateOrder(c.keys[i]);
        g_log.clear();
        fresh.Step(0.016f);
        EXPECT_EQ(g_log, c.expected) << "case with " << c.keys.size() << " keys, first " << c.keys[0];
    }
}

TEST_F(UpdateOrder, AChangedKeyTakesEffectFromTheNextFrame) {
    auto& a = SceneObject::Create("A").AddComponent<Named>("a");
    SceneObject::Create("B").AddComponent<Named>("b");
    EXPECT_EQ(UpdatesOfOneFrame(), (std::vector<std::string>{"a", "b"}));
    a.SetUpdateOrder(1);
    EXPECT_EQ(UpdatesOfOneFrame(), (std::vector<std::string>{"b", "a"}));
    a.SetUpdateOrder(0);  // back among equals: its creation place again
    EXPECT_EQ(UpdatesOfOneFrame(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(UpdateOrder, AComponentAddedDuringUpdateWaitsWithoutShiftingTheOthers) {
    SceneObject::Create("First").AddComponent<Named>("first");
    SceneObject::Create("Spawner").AddComponent<Spawner>();
    SceneObject::Create("Last").AddComponent<Named>("last");
    // The new component has key -5 but is left out of the frame that creates it, and last still
    // runs exactly once. From the next frame it leads.
    EXPECT_EQ(UpdatesOfOneFrame(), (std::vector<std::string>{"first", "spawner", "last"}));
    EXPECT_EQ(UpdatesOfOneFrame(), (std::vector<std::string>{"spawned", "first", "spawner", "last"}));
}

namespace {
struct OnlyLate : Component {
    int late = 0;
    void LateUpdate() override { ++late; }
};
struct OnlyUpdate : Component {
    int updates = 0;
    void Update() override { ++updates; }
};
// Declares no hook itself, so it is updated only if an inherited override counts as having one.
struct InheritsUpdate : OnlyUpdate {};
struct NoHooks : Component {};
}  // namespace

TEST_F(UpdateOrder, EachHookRunsEveryFrameForTheComponentsThatHaveIt) {
    SceneObject::Create("Idle").AddComponent<NoHooks>();
    auto& late = SceneObject::Create("Late").AddComponent<OnlyLate>();
    auto& update = SceneObject::Create("Update").AddComponent<OnlyUpdate>();
    auto& inherited = SceneObject::Create("Inherited").AddComponent<InheritsUpdate>();
    rt.StepFrames(3, 0.016f);
    // Adding a component between frames must neither drop the others from the hook lists nor enter
    // them twice: 3 frames before plus 2 after give 5 calls each.
    SceneObject::Create("Latecomer").AddComponent<NoHooks>();  // the lists are rebuilt
    rt.StepFrames(2, 0.016f);
    EXPECT_EQ(late.late, 5);
    EXPECT_EQ(update.updates, 5);
    EXPECT_EQ(inherited.updates, 5);
}

namespace {
// In its update switches the others: what is switched on runs this frame only where its place
// in the order is still ahead, and what is switched off stops at once.
struct Switcher : Component {
    std::vector<Component*> on, off;
    std::vector<SceneObject*> show;
    void Update() override {
        g_log.push_back("switcher");
        for (Component* c : off) c->SetEnabled(false);
        for (Component* c : on) c->SetEnabled(true);
        for (SceneObject* o : show) o->SetActive(true);
        // Emptied so that the switch happens in a single frame; the frames after it then show the
        // settled order.
        on.clear();
        off.clear();
        show.clear();
    }
};
}  // namespace

TEST_F(UpdateOrder, SwitchingDuringTheUpdateKeepsTheOrderAndTheFrameItTakesEffect) {
    auto& before = SceneObject::Create("Before").AddComponent<Named>("before");
    before.SetUpdateOrder(-5);
    // Keeps the default key, which puts it between before at -5 and ahead at 5, so one component
    // it switches on lies behind it and the others in front.
    auto& switcher = SceneObject::Create("Switcher").AddComponent<Switcher>();
    auto& ahead = SceneObject::Create("Ahead").AddComponent<Named>("ahead");
    ahead.SetUpdateOrder(5);
    auto& stopped = SceneObject::Create("Stopped").AddComponent<Named>("stopped");
    stopped.SetUpdateOrder(10);
    SceneObject& shown = SceneObject::Create("Shown");
    shown.AddComponent<Named>("shown").SetUpdateOrder(7);
    EXPECT_EQ(UpdatesOfOneFrame(), (std::vector<std::string>{"before", "switcher", "ahead", "shown", "stopped"}));

    // Two ways of going silent are covered: disabling a component and deactivating the object that
    // holds it.
    before.SetEnabled(false);
    ahead.SetEnabled(false);
    shown.SetActive(false);
    EXPECT_EQ(UpdatesOfOneFrame(), (std::vector<std::string>{"switcher", "stopped"}));

    switcher.on = {&before, &ahead};
    switcher.off = {&stopped};
    switcher.show = {&shown};
    // The switcher's turn comes after the place of before, which therefore waits a frame, while
    // ahead at 5 and shown at 7 are still to come and run now. The disabled stopped at 10 no
    // longer gets its turn.
    EXPECT_EQ(UpdatesOfOneFrame(), (std::vector<std::string>{"switcher", "ahead", "shown"}));
    EXPECT_EQ(UpdatesOfOneFrame(), (std::vector<std::string>{"before", "switcher", "ahead", "shown"}));

    // Switched on between frames, it takes its place by key at once, last with 10.
    stopped.SetEnabled(true);
    EXPECT_EQ(UpdatesOfOneFrame(), (std::vector<std::string>{"before", "switcher", "ahead", "shown", "stopped"}));
}

/*
 * Pins down the order in which the engine calls components and when objects come and go: waking,
 * starting, destroying, singletons, scene loads, lookups, templates and transforms. Most tests
 * attach Probe components that write each call to one shared log, step the runtime, and compare
 * the log with the exact sequence expected. Tests clear the log just before the part they care
 * about, so where a clear stands decides what is being checked. Ref handles show whether an object
 * is still alive, since they turn empty when it goes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/singleton.h"
#include "engine/host/engine_runtime.h"

using namespace engine;

namespace {

// Shared by all probes and longer-lived than a single test, so the fixture empties it in SetUp.
std::vector<std::string> g_log;

// Logs each call as its id, a dot and the call's name, so one list shows the order both across
// objects and across phases.
struct Probe : Component {
    std::string id;
    explicit Probe(std::string i = "p") : id(std::move(i)) {}
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void Update() override { g_log.push_back(id + ".Update"); }
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

// The first copy to wake holds the static handle and is made to outlive scene loads; a later copy
// loses the claim and its object is destroyed.
struct Single : Component {
    static inline Ref<Single> instance;
    void Awake() override {
        if (!ClaimSingleton(instance, this)) return;
    }
};

// One per scene: claimed the same way, but goes with its scene.
struct ScenePiece : Component {
    static inline Ref<ScenePiece> instance;
    // The false is the difference from Single: the winner is not made persistent.
    void Awake() override { ClaimSingleton(instance, this, false); }
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    EngineRuntime rt;
};

}  // namespace

TEST_F(Lifecycle, SceneObjectsAllWakeBeforeAnyStartAndStartPrecedesFirstUpdate) {
    rt.RegisterScene("S", [] {
        auto& a = SceneObject::Create("A");
        a.AddComponent<Probe>("a");
        auto& b = SceneObject::Create("B", &a.transform());
        b.AddComponent<Probe>("b");
    });
    rt.LoadSceneImmediate("S");
    // Awake and OnEnable come as a pair for each object, parent before child, and loading alone
    // starts nothing.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    g_log.clear();
    rt.Step(0.016f);
    // Each phase runs over all objects before the next begins, so no Update sees an object that
    // has not started.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                               "b.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivationOnly) {
    auto& o = SceneObject::Create("O");
    o.SetActive(false);
    // Adding a component to an inactive object calls nothing, not even Awake.
    o.AddComponent<Probe>("o");
    EXPECT_TRUE(g_log.empty());
    o.SetActive(true);
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"o.Awake", "o.OnEnable", "o.OnDisable", "o.OnEnable"}));
    g_log.clear();
    rt.Step(0.016f);
    // Start was still owed after the switching off and on, and is paid on the first frame.
    EXPECT_EQ(g_log.front(), "o.Start");
}

TEST_F(Lifecycle, ObjectDeactivatedBeforeItsFirstFrameStartsOnlyOnceActiveAgain) {
    auto& o = SceneObject::Create("O");
    o.AddComponent<Probe>("p");
    o.SetActive(false);
    // Drops the Awake, OnEnable and OnDisable calls already made, so the next check covers only
    // the three frames.
    g_log.clear();
    rt.StepFrames(3, 0.016f);
    EXPECT_EQ(g_log, (std::vector<std::string>{}));
    o.SetActive(true);
    // Drops the OnEnable from reactivation; Start comes from the frame, not from SetActive.
    g_log.clear();
    rt.Step(0.016f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyDisablesFirstAndAnInactiveObjectIsNotDisabledTwice) {
    auto& active = SceneObject::Create("Active");
    active.AddComponent<Probe>("a");
    auto& inactive = SceneObject::Create("Inactive");
    inactive.AddComponent<Probe>("i");
    rt.Step(0.016f);
    inactive.SetActive(false);
    g_log.clear();
    SceneObject::Destroy(&active);
    SceneObject::Destroy(&inactive);
    rt.Step(0.016f);
    // A destroyed object still gets its Update and LateUpdate in that frame and is torn down after
    // them. The inactive one had its OnDisable earlier, so only OnDestroy is left.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy",
                                               "i.OnDestroy"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToEndOfFrameAndEmptiesHandles) {
    auto& o = SceneObject::Create("O");
    auto& child = SceneObject::Create("C", &o.transform());
    Ref<Probe> p = &o.AddComponent<Probe>("o");
    // A handle to the child as well, to show that destroying the parent takes its children along.
    Ref<SceneObject> c = &child;
    rt.Step(0.016f);
    SceneObject::Destroy(&o);
    EXPECT_TRUE(p);  // still there until the frame ends
    EXPECT_TRUE(c);
    g_log.clear();
    rt.Step(0.016f);
    EXPECT_FALSE(p);
    EXPECT_FALSE(c);
    EXPECT_EQ(SceneObject::Find("O"), nullptr);
    EXPECT_EQ(g_log.back(), "o.OnDestroy");
}

// A component that removes itself, or its object, as it wakes must not go on to start.
struct LeavesOnWake : Probe {
    // Chooses what Awake destroys: the whole object, or just this component.
    bool wholeObject;
    explicit LeavesOnWake(bool whole) : Probe(whole ? "object" : "component"), wholeObject(whole) {}
    void Awake() override {
        Probe::Awake();
        if (wholeObject) SceneObject::Destroy(&gameObject());
        else SceneObject::Destroy(this);
    }
};

TEST_F(Lifecycle, AComponentDestroyedAsItWakesNeverStarts) {
    for (bool whole : {false, true}) {
        g_log.clear();
        SceneObject::Create("O").AddComponent<LeavesOnWake>(whole);
        rt.Step(0.016f);
        rt.Step(0.016f);
        const std::string id = whole ? "object" : "component";
        // Destroying is deferred even from inside Awake, so OnEnable still follows and is paired
        // with OnDisable at the end of the frame. Start and Update never appear, also not in the
        // second frame.
        EXPECT_EQ(g_log, (std::vector<std::string>{id + ".Awake", id + ".OnEnable", id + ".OnDisable", id + ".OnDestroy"}));
    }
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesTheObject) {
    auto& o = SceneObject::Create("O");
    Ref<Probe> a = &o.AddComponent<Probe>("a");
    o.AddComponent<Probe>("b");
    rt.Step(0.016f);
    SceneObject::Destroy(a.get());
    rt.Step(0.016f);
    EXPECT_FALSE(a);
    // With the first probe gone the lookup has to find the second, on an object that is still
    // there.
    ASSERT_NE(o.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(o.GetComponent<Probe>()->id, "b");
}

TEST_F(Lifecycle, DelayedDestroyUsesScaledTime) {
    Ref<SceneObject> o = &SceneObject::Create("O");
    SceneObject::Destroy(o.get(), 0.5f);
    rt.SetTimeScale(0);
    // Six seconds of frames at time scale 0 use up none of the half-second delay.
    rt.StepFrames(60, 0.1f);
    EXPECT_TRUE(o);
    rt.SetTimeScale(1);
    // Six frames of 0.1 make 0.6 scaled seconds, clear of the 0.5 limit, so float rounding cannot
    // decide the result.
    rt.StepFrames(6, 0.1f);
    EXPECT_FALSE(o);
}

TEST_F(Lifecycle, SingletonKeepsFirstCopyAndLaterCopyDestroysItsObject) {
    Ref<SceneObject> first = &SceneObject::Create("First");
    first->AddComponent<Single>();
    Ref<SceneObject> second = &SceneObject::Create("Second");
    second->AddComponent<Single>();
    // The losing object is destroyed at the end of a frame, so a step is needed before the handles
    // are checked.
    rt.Step(0.016f);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(Single::instance.get(), first->GetComponent<Single>());
    EXPECT_TRUE(first->IsPersistent());
}

TEST_F(Lifecycle, SceneSingletonGoesWithItsSceneAndTheNextSceneClaimsAgain) {
    rt.RegisterScene("S", [] {
        SceneObject::Create("Piece").AddComponent<ScenePiece>();
        SceneObject::Create("Copy").AddComponent<ScenePiece>();
    });
    rt.LoadSceneImmediate("S");
    Ref<ScenePiece> first = ScenePiece::instance;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "Piece");
    EXPECT_FALSE(first->gameObject().IsPersistent());
    // Lets the queued destroy of the second piece run; only the first one stays in the scene.
    rt.Step(0.016f);
    EXPECT_EQ(SceneObject::Find("Copy"), nullptr);
    rt.LoadSceneImmediate("S");
    // No step since the load: an immediate load removes the old scene's objects at once, which
    // empties the handle and lets the new Piece claim it.
    EXPECT_FALSE(first);
    ASSERT_TRUE(ScenePiece::instance);
    EXPECT_EQ(ScenePiece::instance->name(), "Piece");
}

TEST_F(Lifecycle, DestroysQueuedBeforeAnImmediateSceneLoadGoWithTheScene) {
    rt.RegisterScene("S", [] {
        auto& a = SceneObject::Create("A");
        a.AddComponent<Probe>("a");
        SceneObject::Create("B").AddComponent<Probe>("b");
    });
    rt.LoadSceneImmediate("S");
    rt.Step(0.016f);
    // One whole object and one single component are queued, and no frame runs before the reload.
    // The new scene has objects of the same names, so a leftover request that reached them would
    // show as missing calls below.
    SceneObject::Destroy(SceneObject::Find("A"));
    SceneObject::Destroy(SceneObject::Find("B")->GetComponent<Probe>());
    rt.LoadSceneImmediate("S");
    // Removes the old scene's teardown and the new scene's waking from the log.
    g_log.clear();
    rt.Step(0.016f);
    // The new scene's objects are untouched by the old scene's queued destroys.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                               "b.LateUpdate"}));
}

TEST_F(Lifecycle, SceneLoadProgressesThenReplacesSceneButKeepsPersistentObjects) {
    rt.RegisterScene("One", [] { SceneObject::Create("InOne"); });
    rt.RegisterScene("Two", [] { SceneObject::Create("InTwo"); });
    rt.LoadSceneImmediate("One");
    auto& keep = SceneObject::Create("Keep");
    // Keep was made while One was active; without this call it would go with that scene.
    SceneObject::DontDestroyOnLoad(&keep);
    auto op = SceneManager::LoadSceneAsync("Two");
    ASSERT_TRUE(op);
    std::vector<float> progress;
    while (!op->isDone) {
        rt.Step(0.016f);
        progress.push_back(op->progress);
        // Keeps a load that never finishes from looping forever: it fails after 20 frames.
        ASSERT_LT(progress.size(), 20u);
    }
    // Progress grows by 0.3 a frame up to 0.9, and the fourth frame switches scenes and jumps to
    // 1.
    const std::vector<float> expected{0.3f, 0.6f, 0.9f, 1.0f};
    ASSERT_EQ(progress.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(progress[i], expected[i], 1e-6f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
    EXPECT_EQ(SceneObject::Find("InOne"), nullptr);
    EXPECT_NE(SceneObject::Find("InTwo"), nullptr);
    EXPECT_NE(SceneObject::Find("Keep"), nullptr);
    // A name that was never registered gives no operation at all, so callers have to check for
    // null.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Missing"), nullptr);
}

TEST_F(Lifecycle, ActivationCanBeHeldBack) {
    rt.RegisterScene("Two", [] { SceneObject::Create("InTwo"); });
    auto op = SceneManager::LoadSceneAsync("Two");
    op->allowSceneActivation = false;
    rt.StepFrames(10, 0.016f);
    // Ten frames are far more than loading needs, so 0.9 is where progress waits for permission.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    op->allowSceneActivation = true;
    // One frame is enough once activation is allowed, because the loading is already done.
    rt.Step(0.016f);
    EXPECT_TRUE(op->isDone);
}

TEST_F(Lifecycle, PathLookup) {
    auto& canvas = SceneObject::Create("Canvas");
    auto& ui = SceneObject::Create("GamePlay_UI", &canvas.transform());
    auto& deep = SceneObject::Create("Speed", &ui.transform());
    auto& other = SceneObject::Create("Other");
    // The same name under another parent, so the lookups below succeed only if the whole path is
    // matched.
    SceneObject::Create("GamePlay_UI", &other.transform());
    EXPECT_EQ(SceneObject::Find("/Canvas/GamePlay_UI"), &ui);
    EXPECT_EQ(SceneObject::Find("Canvas/GamePlay_UI"), &ui);
    EXPECT_EQ(SceneObject::Find("Canvas/GamePlay_UI/Speed"), &deep);
    EXPECT_EQ(SceneObject::Find("/GamePlay_UI"), nullptr);  // anchored path needs a root
    EXPECT_EQ(SceneObject::Find("Speed"), &deep);
    EXPECT_EQ(canvas.transform().Find("GamePlay_UI/Speed"), &deep.transform());
    EXPECT_EQ(canvas.transform().Find("Nope"), nullptr);
    ui.SetActive(false);
    EXPECT_EQ(SceneObject::Find("Speed"), nullptr);  // inactive objects are not found globally
    EXPECT_EQ(canvas.transform().Find("GamePlay_UI/Speed"), &deep.transform());  // but are by child path
}

TEST_F(Lifecycle, GetComponentsInChildrenIsDepthFirstSelfFirst) {
    auto& root = SceneObject::Create("R");
    root.AddComponent<Probe>("r");
    auto& a = SceneObject::Create("A", &root.transform());
    a.AddComponent<Probe>("a");
    auto& a1 = SceneObject::Create("A1", &a.transform());
    a1.AddComponent<Probe>("a1");
    auto& b = SceneObject::Create("B", &root.transform());
    b.AddComponent<Probe>("b");
    // Switched off after its probe was added, so the component exists but the default search skips
    // it.
    b.SetActive(false);
    std::vector<std::string> ids;
    for (auto* p : root.GetComponentsInChildren<Probe>()) ids.push_back(p->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"r", "a", "a1"}));
    // Passing true includes inactive objects, which adds b to the three above.
    EXPECT_EQ(root.GetComponentsInChildren<Probe>(true).size(), 4u);
    // Moving b to the front shifts A from index 0 to 1.
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(root.transform().GetChild(0), &b.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
}

TEST_F(Lifecycle, TemplatesBuildFreshCopiesAndMissingPathIsNull) {
    // The template holds a name and a function that fills in a new root object, so each copy is
    // built from scratch and not cloned from a live one.
    Resources::Get().RegisterTemplate("Cars/Car3", Template{"Car3", [](SceneObject& root) {
        root.AddComponent<Probe>("car");
        SceneObject::Create("Body", &root.transform());
    }});
    const Template* t = Resources::LoadTemplate("Cars/Car3");
    ASSERT_NE(t, nullptr);
    SceneObject* car = Instantiate(*t, {1, 2, 3}, Quaternion::Identity());
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->name(), "Car3(Clone)");
    EXPECT_EQ(car->transform().position(), (Vector3{1, 2, 3}));
    EXPECT_NE(car->transform().Find("Body"), nullptr);
    // The copy is awake as soon as Instantiate returns, with no frame stepped.
    EXPECT_EQ(g_log, (std::vector<std::string>{"car.Awake", "car.OnEnable"}));
    EXPECT_EQ(Resources::LoadTemplate("Cars/Car99"), nullptr);
}

TEST_F(Lifecycle, WorldTransformFollowsParent) {
    auto& parent = SceneObject::Create("P");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    auto& child = SceneObject::Create("C", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    // The parent's scale applies to the child's offset: 10 + 2 * 1 = 12.
    EXPECT_EQ(child.transform().position(), (Vector3{12, 0, 0}));
    // The true keeps the world placement, so with no parent the local values have to take over:
    // position 12 and scale 2, where they were 1 and 1.
    child.transform().SetParent(nullptr, true);
    EXPECT_EQ(child.transform().position(), (Vector3{12, 0, 0}));
    EXPECT_EQ(child.transform().localScale(), (Vector3{2, 2, 2}));
}

namespace {

// Activates another object from inside its own OnEnable.
struct Activator : Probe {
    using Probe::Probe;
    // Null means nothing is activated. The test sets it only after both trees are built.
    SceneObject* other = nullptr;
    void OnEnable() override {
        // Logged first, so the nested activation's entries come after this object's own OnEnable.
        Probe::OnEnable();
        if (other) other->SetActive(true);
    }
};

}  // namespace

TEST_F(Lifecycle, ActivatingATreeWakesDepthFirstAndANestedActivationFinishesInside) {
    auto& root = SceneObject::Create("Root");
    // Switched off before anything is attached, so the whole tree waits and wakes in a single
    // activation.
    root.SetActive(false);
    root.AddComponent<Probe>("r");
    auto& a = SceneObject::Create("A", &root.transform());
    auto& activator = a.AddComponent<Activator>("a");
    auto& a1 = SceneObject::Create("A1", &a.transform());
    a1.AddComponent<Probe>("a1");
    auto& b = SceneObject::Create("B", &root.transform());
    b.AddComponent<Probe>("b");
    auto& other = SceneObject::Create("Other");
    other.SetActive(false);
    other.AddComponent<Probe>("o");
    auto& o1 = SceneObject::Create("O1", &other.transform());
    o1.AddComponent<Probe>("o1");
    activator.other = &other;
    g_log.clear();

    root.SetActive(true);
    // Other wakes completely, its child included, inside a's OnEnable; only then does the outer
    // walk go on to a1 and b.
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.Awake", "r.OnEnable", "a.Awake", "a.OnEnable", "o.Awake",
                                               "o.OnEnable", "o1.Awake", "o1.OnEnable", "a1.Awake", "a1.OnEnable",
                                               "b.Awake", "b.OnEnable"}));
    g_log.clear();
    root.SetActive(false);
    // The order of disabling is left open on purpose. Other is not below Root, so it stays on and
    // logs nothing.
    EXPECT_THAT(g_log, ::testing::UnorderedElementsAre("r.OnDisable", "a.OnDisable", "a1.OnDisable", "b.OnDisable"));
}

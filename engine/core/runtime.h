#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"

namespace engine {

class SceneObject;
class Component;
class Transform;

// One named step of the frame; the runtime runs its schedule's steps in order.
struct FrameStep {
    const char* name;
    std::function<void()> run;
};

struct RuntimeConfig {
    uint64_t seed = 1;
    Clock* clock = nullptr;        // null: the machine's clock
    int sceneLoadFrames = 3;       // frames a background scene load takes before activation
    float maximumDeltaTime = 1.0f / 3.0f;
};

class AsyncOperation;

// The world: every scene object, the frame loop, time, routines and the engine's services.
// One runtime is current at a time; tests make a fresh one per case.
class Runtime {
public:
    explicit Runtime(RuntimeConfig config = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    // One frame of `unscaledDelta` seconds.
    void Step(float unscaledDelta);
    void StepFrames(int frames, float dt);
    void StepSeconds(float seconds, float dt);

    // The frame's steps. A bare runtime runs only its own (CoreSchedule); the host installs
    // the engine's full list.
    void SetSchedule(std::vector<FrameStep> steps) { schedule_ = std::move(steps); }
    const std::vector<FrameStep>& schedule() const { return schedule_; }
    // The runtime's own steps, in their order, for a schedule to place among the modules'.
    std::vector<FrameStep> CoreSchedule();
    void StartStep();
    void UpdateStep();
    void RoutinesStep();
    void LateUpdateStep();
    void DestroysStep();
    void SceneLoadsStep();

    // An engine service, created by whoever assembles the runtime and destroyed with it,
    // after the scene objects and in reverse order of creation.
    template <class T, class... Args>
    T& Install(Args&&... args) {
        auto owned = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        services_[typeid(T)] = owned;
        serviceOrder_.push_back(owned);
        return ref;
    }
    // The installed service; a missing one is a wiring fault and ends the program.
    template <class T>
    T& Get() {
        if (T* found = FindService<T>()) return *found;
        MissingService(typeid(T).name());
    }
    template <class T>
    T* FindService() {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // Game-side state kept per runtime (so each test and restart begins from defaults),
    // made on first use. Engine services use Install/Get instead.
    template <class T>
    T& PerRuntime() {
        if (T* found = FindService<T>()) return *found;
        return Install<T>();
    }

    // The engine's log switch; on in a new runtime.
    bool logEnabled() const { return logEnabled_; }
    void SetLogEnabled(bool enabled) { logEnabled_ = enabled; }

    // Time.
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    long frameCount() const { return frameCount_; }
    float maximumDeltaTime() const { return config_.maximumDeltaTime; }

    RandomSource& random() { return random_; }
    const Clock& clock() const { return *clock_; }

    // Application events, delivered to every active component.
    void SendApplicationFocus(bool focused);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Scenes.
    void RegisterScene(const std::string& name, std::function<void()> builder);
    bool HasScene(const std::string& name) const;
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Builds the scene now, replacing the current one (start-up and tests).
    void LoadSceneImmediate(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }
    int sceneLoadCount() const { return sceneLoadCount_; }

    // Object creation batches: objects made inside wake (Awake, OnEnable) only when the
    // outermost batch ends, so builders can wire fields first.
    void BeginBuild();
    void EndBuild();

    const std::vector<std::shared_ptr<SceneObject>>& objects() const { return objects_; }

    // Routines.
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(unsigned id);
    void StopRoutinesOf(const Component* owner);
    bool IsRoutineRunning(unsigned id) const;
    // A routine started from inside a running routine, owned by the same component.
    RoutineHandle StartChildRoutine(Routine routine);
    size_t routineCount() const;

    // Internal: used by SceneObject and Component.
    void RegisterObject(std::shared_ptr<SceneObject> object);
    void OnComponentAttached(Component* c);
    void OnActiveChanged(SceneObject& root);
    void OnComponentEnabledChanged(Component* c);
    void OnUpdateOrderChanged() { behavioursUnsorted_ = true; }
    void OnBaseHookRan() { baseHookRan_ = true; }
    void OnParentChanged() { ++parentChanges_; }
    // Counts re-parentings, so a walk that looks for moved objects can be left out when none moved.
    uint64_t parentChanges() const { return parentChanges_; }
    void QueueDestroy(SceneObject* object, float delaySeconds);
    void QueueDestroy(Component* component);
    void MarkPersistent(SceneObject* object);

private:
    struct RoutineEntry {
        unsigned id = 0;
        Routine::Handle handle;
        std::weak_ptr<Component> owner;
        const Component* ownerKey = nullptr;
        bool running = false;
        bool cancelled = false;
    };
    struct PendingLoad {
        std::string scene;
        std::shared_ptr<AsyncOperation> op;
        int framesLeft = 0;
    };
    struct DelayedDestroy {
        std::weak_ptr<SceneObject> object;
        double at = 0;
    };

    [[noreturn]] static void MissingService(const char* typeName);
    void UpdatePass(bool late);
    void MergeBehaviours();
    void ResumeRoutines();
    bool Resume(RoutineEntry& entry);
    void ResumeWaitersOf(unsigned id);
    bool WaitFinished(const Routine::promise_type& p) const;
    void ProcessDestroys();
    void ProcessSceneLoads();
    void ActivateScene(const std::string& name);
    void Wake(SceneObject& object);
    void WakeComponent(Component* c);
    void DisableComponent(Component* c);
    void ListRunning(Component* c);
    void InsertRunning(std::vector<Component*>& list, Component* c);
    void DropStopped();
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component* c);
    void CompactLists();
    void ForEachActiveComponent(const std::function<void(Component&)>& fn);

    RuntimeConfig config_;
    std::unique_ptr<Clock> ownedClock_;
    const Clock* clock_ = nullptr;
    RandomSource random_;
    Runtime* previous_ = nullptr;

    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    double time_ = 0, unscaledTime_ = 0;
    long frameCount_ = 0;
    bool quitRequested_ = false;
    bool logEnabled_ = true;

    std::vector<std::shared_ptr<SceneObject>> objects_;
    // Sorted by (update order, creation); components attached since the last pass wait in
    // pendingBehaviours_ so a pass never shifts the list it walks.
    std::vector<Component*> behaviours_, pendingBehaviours_;
    std::vector<Component*> mergedBehaviours_;  // the buffer newcomers are merged into
    // The enabled behaviours whose Update / LateUpdate is their own, in the same order: one that
    // is enabled joins at its place, one disabled leaves after the pass.
    std::vector<Component*> updaters_, lateUpdaters_;
    const std::vector<Component*>* walking_ = nullptr;  // the list the running pass walks
    size_t walkIndex_ = 0, walkEnd_ = 0;
    bool stoppedListed_ = false;
    uint64_t nextBehaviourSeq_ = 0;
    bool behavioursUnsorted_ = false;
    bool baseHookRan_ = false;
    uint64_t parentChanges_ = 0;
    std::vector<Component*> startQueue_, startBuffer_;
    std::vector<SceneObject*> destroyQueue_, destroyBuffer_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<SceneObject*> buildBatch_;
    std::vector<SceneObject*> walk_;  // the objects still to visit by Wake and OnActiveChanged
    int buildDepth_ = 0;
    bool listsDirty_ = false;

    std::vector<RoutineEntry> routines_;
    std::vector<RoutineEntry> routineBuffer_;
    Component* runningOwner_ = nullptr;
    unsigned nextRoutineId_ = 1;

    std::unordered_map<std::string, std::function<void()>> scenes_;
    std::vector<PendingLoad> pendingLoads_;
    std::string activeScene_;
    int sceneLoadCount_ = 0;

    std::vector<FrameStep> schedule_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::shared_ptr<void>> serviceOrder_;
};

// A background operation that routines can wait on.
class AsyncOperation {
public:
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    bool IsDone() const { return isDone; }
};

// Time and scene loading are the runtime's own state rather than a module's service, so they
// stay plain façades over the current runtime instead of an X::Get() object.
namespace Time {
inline float deltaTime() { return Runtime::Current().deltaTime(); }
inline float unscaledDeltaTime() { return Runtime::Current().unscaledDeltaTime(); }
inline float time() { return float(Runtime::Current().time()); }
inline float unscaledTime() { return float(Runtime::Current().unscaledTime()); }
inline float realtimeSinceStartup() { return float(Runtime::Current().unscaledTime()); }
inline float timeScale() { return Runtime::Current().timeScale(); }
inline void SetTimeScale(float s) { Runtime::Current().SetTimeScale(s); }
inline long frameCount() { return Runtime::Current().frameCount(); }
}  // namespace Time

namespace SceneManager {
inline std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) {
    return Runtime::Current().LoadSceneAsync(name);
}
inline const std::string& ActiveSceneName() { return Runtime::Current().activeSceneName(); }
}  // namespace SceneManager

}  // namespace engine

/*
 * Drives the world one frame at a time: Step advances the clocks, then runs the schedule's steps
 * over shared lists of components, routines, queued destroys and pending scene loads. Starts and
 * destroys asked for in a callback go on queues that a step empties. Destruction has two stages,
 * marking with destroyed_ once the callbacks have run and freeing later in CompactLists, because
 * the lists hold raw pointers to what objects_ keeps alive. Objects made inside a build batch wake
 * when the outermost batch ends, and scene activation relies on that.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "engine/core/scene_object.h"

namespace engine {

namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime(RuntimeConfig config) : config_(config), random_(config.seed) {
    if (config_.clock) {
        clock_ = config_.clock;
    } else {
        ownedClock_ = std::make_unique<SystemClock>();
        clock_ = ownedClock_.get();
    }
    // With at least one frame, a background load always reports 0.9 in one frame and activates in
    // a later one.
    if (config_.sceneLoadFrames < 1) config_.sceneLoadFrames = 1;
    // Runtimes nest like a stack: the destructor makes the previous one current again, so they
    // must be destroyed in reverse order of creation.
    previous_ = g_current;
    g_current = this;
    behaviours_.reserve(4096);
    mergedBehaviours_.reserve(4096);
    updaters_.reserve(4096);
    lateUpdaters_.reserve(1024);
    startQueue_.reserve(1024);
    startBuffer_.reserve(1024);
    routines_.reserve(256);
    schedule_ = CoreSchedule();
}

Runtime::~Runtime() {
    for (auto& r : routines_) r.cancelled = true;
    // Objects go first: their OnDestroy may still use the services.
    std::vector<SceneObject*> roots;
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->transform().parent()) roots.push_back(o.get());
    for (SceneObject* r : roots) DestroyNow(*r);
    CompactLists();
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    objects_.clear();
    // Each service is also held by serviceOrder_, so clearing the map destroys none of them;
    // popping that list then destroys them newest first. This runtime stays current until they are
    // gone.
    services_.clear();
    while (!serviceOrder_.empty()) serviceOrder_.pop_back();
    g_current = previous_;
}

Runtime& Runtime::Current() {
    assert(g_current && "no engine runtime exists");
    return *g_current;
}

bool Runtime::HasCurrent() { return g_current != nullptr; }

void Runtime::MissingService(const char* typeName) {
    std::fprintf(stderr, "engine service %s is not installed in this runtime\n", typeName);
    std::abort();
}

// The steps capture this runtime, so a schedule that contains them must not outlive it. Start
// comes before update so that a component's Start has run before its first Update.
std::vector<FrameStep> Runtime::CoreSchedule() {
    return {
        {"start", [this] { StartStep(); }},
        {"update", [this] { UpdateStep(); }},
        {"routines", [this] { RoutinesStep(); }},
        {"late update", [this] { LateUpdateStep(); }},
        {"destroys", [this] { DestroysStep(); }},
        {"scene loads", [this] { SceneLoadsStep(); }},
    };
}

void Runtime::Step(float unscaledDelta) {
    if (unscaledDelta < 0) unscaledDelta = 0;
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDelta;
    unscaledTime_ += unscaledDelta;
    // The cap applies before the scale. With a maximum of 1/3 s and a scale of 0.5, a 2 s hitch
    // moves game time by about 0.167 s, while unscaled time moves by the full 2 s.
    deltaTime_ = std::min(unscaledDelta, config_.maximumDeltaTime) * timeScale_;
    time_ += deltaTime_;

    for (size_t i = 0; i < schedule_.size(); ++i) schedule_[i].run();
}

void Runtime::UpdateStep() { UpdatePass(false); }
void Runtime::RoutinesStep() { ResumeRoutines(); }
void Runtime::LateUpdateStep() { UpdatePass(true); }
void Runtime::DestroysStep() { ProcessDestroys(); }
void Runtime::SceneLoadsStep() { ProcessSceneLoads(); }

void Runtime::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void Runtime::StepSeconds(float seconds, float dt) {
    // Rounds to the nearest whole frame: 1 s at a dt of 0.3 gives 3.33 + 0.5, cut to 3 frames. dt
    // must be above zero, as it is the divisor.
    int frames = int(seconds / dt + 0.5f);
    StepFrames(frames, dt);
}

// ---- lifecycle -------------------------------------------------------------------------

void Runtime::RegisterObject(std::shared_ptr<SceneObject> object) {
    if (buildDepth_ > 0) {
        object->pendingWake_ = true;
        buildBatch_.push_back(object.get());
    }
    objects_.push_back(std::move(object));
}

// Gives the component a creation number, the tie-break between equal update orders, and leaves it
// for the next merge. On an active object outside a batch, Awake and OnEnable run before the
// attach call returns.
void Runtime::OnComponentAttached(Component* c) {
    if (c->Is(ComponentKind::Transform)) return;
    c->updateSeq_ = nextBehaviourSeq_++;
    pendingBehaviours_.push_back(c);
    SceneObject& o = *c->object_;
    if (!o.pendingWake_ && o.activeInHierarchy()) WakeComponent(c);
}

// Awake runs once, OnEnable each time the component becomes enabled and active. Both flags are set
// ahead of their callbacks, so a callback that leads back here does not run the same hook again.
void Runtime::WakeComponent(Component* c) {
    if (c->destroyed_ || c->object_->destroyed_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    // Tested after Awake, which may itself have disabled or destroyed the component or switched
    // its object off.
    if (c->enabled_ && !c->onEnableCalled_ && !c->destroyed_ && c->object_->activeInHierarchy()) {
        c->onEnableCalled_ = true;
        ListRunning(c);
        c->OnEnable();
        // A component switched off and on before its Start is queued twice; StartStep skips the
        // second entry through started_.
        if (!c->started_) startQueue_.push_back(c);
    }
}

// Leaves the component in the update lists, where a running pass skips it by the cleared flag.
// stoppedListed_ asks DropStopped to take it out after the pass.
void Runtime::DisableComponent(Component* c) {
    if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        stoppedListed_ = stoppedListed_ || c->listed_;
        c->OnDisable();
    }
}

// One not yet sorted in joins when the behaviours are next merged, as before.
void Runtime::ListRunning(Component* c) {
    // One that was disabled and enabled again before DropStopped ran is still listed, and must not
    // be inserted twice.
    if (!c->merged_ || c->listed_) return;
    c->listed_ = true;
    if (!c->keepsBaseUpdate_) InsertRunning(updaters_, c);
    if (!c->keepsBaseLateUpdate_) InsertRunning(lateUpdaters_, c);
}

// At its place in the sorted order; the pass walking the list still reaches it when that place
// is ahead, as it would have in the whole list.
void Runtime::InsertRunning(std::vector<Component*>& list, Component* c) {
    const auto at = std::lower_bound(list.begin(), list.end(), c, [](const Component* a, const Component* b) {
        return a->behaviourIndex_ < b->behaviourIndex_;
    });
    const size_t index = size_t(at - list.begin());
    list.insert(at, c);
    if (walking_ != &list) return;
    ++walkEnd_;
    // Keeps the walk on the component it is running. With walkIndex_ at 5, an insert at 3 or 5
    // moves that component to 6, so the index follows and the newcomer waits for the next pass. An
    // insert at 8 is still ahead and is reached in this one.
    if (index <= walkIndex_) ++walkIndex_;
}

void Runtime::DropStopped() {
    if (!stoppedListed_) return;
    stoppedListed_ = false;
    const auto stopped = [](Component* c) { return !c->onEnableCalled_ || c->destroyed_; };
    // The mark must go before the entry does, or ListRunning would take the component for listed
    // and never put it back when it is enabled again.
    for (Component* c : updaters_)
        if (stopped(c)) c->listed_ = false;
    for (Component* c : lateUpdaters_)
        if (stopped(c)) c->listed_ = false;
    std::erase_if(updaters_, stopped);
    std::erase_if(lateUpdaters_, stopped);
}

// Both walks share one stack instead of copying child lists, since the road switches its sets
// on and off during a race. A walk started from a callback works above its caller's entries.
void Runtime::Wake(SceneObject& root) {
    const size_t base = walk_.size();
    walk_.push_back(&root);
    while (walk_.size() > base) {
        SceneObject& o = *walk_.back();
        walk_.pop_back();
        // Ends the whole branch: the children of such an object are not pushed.
        if (o.destroyed_ || o.pendingWake_ || !o.activeInHierarchy()) continue;
        for (size_t i = 0; i < o.components_.size(); ++i) WakeComponent(o.components_[i].get());
        // Children after their parent's components, first child first.
        const std::vector<Transform*>& children = o.transform().children();
        // The stack pops its last entry first, so children A, B, C go on as C, B, A, and A's whole
        // subtree wakes before B.
        for (size_t i = children.size(); i-- > 0;) walk_.push_back(&children[i]->gameObject());
    }
}

void Runtime::BeginBuild() { ++buildDepth_; }

void Runtime::EndBuild() {
    // Inner batches only lower the depth, and a call with no batch open does nothing.
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    std::vector<SceneObject*> batch;
    batch.swap(buildBatch_);
    // All marks are cleared before the first callback, so an Awake that activates another object
    // of the batch can wake it at once. The loop below then finds it awake and does not repeat its
    // hooks.
    for (SceneObject* o : batch) o->pendingWake_ = false;
    for (SceneObject* o : batch) {
        if (o->destroyed_ || !o->activeInHierarchy()) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) WakeComponent(o->components_[i].get());
    }
}

void Runtime::OnActiveChanged(SceneObject& root) {
    // A batch's object wakes when the batch ends; going inactive still disables what is awake
    // under it.
    if (root.pendingWake_ && root.activeInHierarchy()) return;
    if (root.activeInHierarchy()) {
        Wake(root);
        return;
    }
    const size_t base = walk_.size();
    walk_.push_back(&root);
    while (walk_.size() > base) {
        SceneObject* o = walk_.back();
        walk_.pop_back();
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->onEnableCalled_) {
                DisableComponent(c);
                // Deactivating an object stops the routines of the components it disables, whereas
                // switching off a single component through OnComponentEnabledChanged leaves its
                // routines running.
                StopRoutinesOf(c);
            }
        }
        for (Transform* child : o->transform().children()) walk_.push_back(&child->gameObject());
    }
}

void Runtime::OnComponentEnabledChanged(Component* c) {
    if (c->object_->pendingWake_) return;
    if (c->enabled_) WakeComponent(c);
    else DisableComponent(c);
}

void Runtime::MergeBehaviours() {
    if (pendingBehaviours_.empty() && !behavioursUnsorted_) return;
    // Creation numbers are unique, so the order is total and an unstable sort keeps it.
    const auto before = [](const Component* a, const Component* b) {
        // Lower update orders run first and equal ones in order of attachment: components attached
        // with orders 0, 10, 0 run as first, third, second.
        return a->updateOrder_ != b->updateOrder_ ? a->updateOrder_ < b->updateOrder_ : a->updateSeq_ < b->updateSeq_;
    };
    std::erase_if(pendingBehaviours_, [](const Component* c) { return c->destroyed_; });
    if (behavioursUnsorted_) {
        behaviours_.insert(behaviours_.end(), pendingBehaviours_.begin(), pendingBehaviours_.end());
        std::sort(behaviours_.begin(), behaviours_.end(), before);
    } else {
        // Newcomers (a road set made during the race) are merged into the sorted list, which
        // stays as it was, instead of sorting the whole list again.
        std::sort(pendingBehaviours_.begin(), pendingBehaviours_.end(), before);
        mergedBehaviours_.clear();
        std::merge(behaviours_.begin(), behaviours_.end(), pendingBehaviours_.begin(), pendingBehaviours_.end(),
                   std::back_inserter(mergedBehaviours_), before);
        // The old list becomes the buffer for the next merge, so its capacity is reused.
        behaviours_.swap(mergedBehaviours_);
    }
    pendingBehaviours_.clear();
    behavioursUnsorted_ = false;
    // Positions may have shifted, so both update lists are rebuilt and behaviourIndex_ is
    // renumbered; InsertRunning searches by that number. Disabled components stay in behaviours_
    // alone, with merged_ telling ListRunning that their place is known.
    updaters_.clear();
    lateUpdaters_.clear();
    stoppedListed_ = false;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Component* c = behaviours_[i];
        c->merged_ = true;
        c->behaviourIndex_ = i;
        c->listed_ = c->onEnableCalled_ && !c->destroyed_;
        if (!c->listed_) continue;
        if (!c->keepsBaseUpdate_) updaters_.push_back(c);
        if (!c->keepsBaseLateUpdate_) lateUpdaters_.push_back(c);
    }
}

void Runtime::StartStep() {
    MergeBehaviours();
    startBuffer_.clear();
    // Swapping first means that a component enabled during some other Start goes on the emptied
    // queue and starts in the next frame, not in this loop.
    startBuffer_.swap(startQueue_);
    for (Component* c : startBuffer_) {
        // One destroyed in its Awake, or with its object, never starts.
        const bool going = c->destroyed_ || c->destroyQueued_ || c->gameObject().destroyQueued_;
        // One that is inactive now is dropped from the queue with started_ still false, so its
        // next OnEnable queues it again.
        if (c->started_ || going || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
    startBuffer_.clear();
}

void Runtime::UpdatePass(bool late) {
    MergeBehaviours();
    std::vector<Component*>& list = late ? lateUpdaters_ : updaters_;
    baseHookRan_ = false;
    walking_ = &list;
    walkEnd_ = list.size();
    for (walkIndex_ = 0; walkIndex_ < walkEnd_; ++walkIndex_) {
        // Read by index each time, because a hook that enables a component may insert into this
        // list and move its storage.
        Component* c = list[walkIndex_];
        // OnEnable ran and OnDisable has not: enabled and active, without walking the parents.
        if (!c->started_ || !c->onEnableCalled_ || c->destroyed_) continue;
        if (late) c->LateUpdate();
        else c->Update();
    }
    walking_ = nullptr;
    // Components without the hook leave the pass for good; their next frames cost nothing.
    if (baseHookRan_)
        std::erase_if(list, [late](Component* c) { return late ? c->keepsBaseLateUpdate_ : c->keepsBaseUpdate_; });
    // Entries leave only after the walk; erasing during it would shift components under walkIndex_
    // and make the pass skip some.
    DropStopped();
}

// Walks the full sorted list and not the update lists, so components without an Update of their
// own get the event too, in update order.
void Runtime::ForEachActiveComponent(const std::function<void(Component&)>& fn) {
    MergeBehaviours();
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        if (c->awoken_ && !c->destroyed_ && c->isActiveAndEnabled()) fn(*c);
    }
}

void Runtime::SendApplicationFocus(bool focused) {
    ForEachActiveComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Runtime::SendApplicationPause(bool paused) {
    ForEachActiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Runtime::SendApplicationQuit() {
    ForEachActiveComponent([](Component& c) { c.OnApplicationQuit(); });
}

// ---- destruction -----------------------------------------------------------------------

void Runtime::QueueDestroy(SceneObject* object, float delaySeconds) {
    if (object->destroyed_ || object->destroyQueued_) return;
    if (delaySeconds > 0) {
        // The weak reference lets the object go earlier by other means. destroyQueued_ stays unset
        // until the delay is over, so a later immediate destroy still takes effect. The delay
        // counts game time and stands still at time scale 0.
        delayedDestroys_.push_back({object->weak_from_this(), time_ + double(delaySeconds)});
        return;
    }
    object->destroyQueued_ = true;
    destroyQueue_.push_back(object);
}

void Runtime::QueueDestroy(Component* component) {
    // An object cannot lose its transform alone, so this destroys the whole object.
    if (component->Is(ComponentKind::Transform)) {
        QueueDestroy(component->object_, 0);
        return;
    }
    if (component->destroyed_ || component->destroyQueued_) return;
    component->destroyQueued_ = true;
    componentDestroyQueue_.push_back(component);
}

void Runtime::DestroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    DisableComponent(c);
    // A component that never woke gets no OnDestroy. Routines are stopped after the callback,
    // which also catches any that it started.
    if (c->awoken_) c->OnDestroy();
    StopRoutinesOf(c);
    c->destroyed_ = true;
    ++c->object_->componentsVersion_;
    std::erase(startQueue_, c);
    listsDirty_ = true;
}

void Runtime::DestroyNow(SceneObject& object) {
    if (object.destroyed_) return;
    // A copy, because each child removes itself from this object's list as it is destroyed.
    // Children go completely before their parent's own components.
    auto children = object.transform().children();
    for (Transform* child : children) DestroyNow(child->gameObject());
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c->Is(ComponentKind::Transform)) continue;
        DestroyComponentNow(c);
    }
    object.destroyed_ = true;
    object.transform().destroyed_ = true;
    if (Transform* p = object.transform().parent()) std::erase(p->children_, &object.transform());
    object.transform().parent_ = nullptr;
    object.transform().MarkParentChanged();
    OnParentChanged();
    // An object destroyed while its batch is still open must not be woken by EndBuild.
    std::erase(buildBatch_, &object);
    listsDirty_ = true;
}

void Runtime::ProcessDestroys() {
    if (!delayedDestroys_.empty()) {
        for (auto& d : delayedDestroys_) {
            if (d.at > time_) continue;
            if (auto o = d.object.lock()) QueueDestroy(o.get(), 0);
            // Marks the entry as handled for the erase below. Real due times are above zero: a
            // delay of 2 s asked for at time 5 is due at 7.
            d.at = -1;
        }
        std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.at < 0 || d.object.expired(); });
    }
    // An OnDestroy may queue further destroys, so this repeats until both queues are empty and
    // those go in the same frame.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        destroyBuffer_.clear();
        destroyBuffer_.swap(destroyQueue_);
        for (SceneObject* o : destroyBuffer_) DestroyNow(*o);
        std::vector<Component*> comps;
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps) DestroyComponentNow(c);
    }
    destroyBuffer_.clear();
    if (listsDirty_) CompactLists();
}

// The lists of raw pointers are cleaned before components_ and objects_ release their owners,
// since each test reads destroyed_ through the pointer. Freeing first would leave them reading
// dead memory.
void Runtime::CompactLists() {
    listsDirty_ = false;
    std::erase_if(behaviours_, [](Component* c) { return c->destroyed_; });
    std::erase_if(updaters_, [](Component* c) { return c->destroyed_; });
    std::erase_if(lateUpdaters_, [](Component* c) { return c->destroyed_; });
    std::erase_if(pendingBehaviours_, [](Component* c) { return c->destroyed_; });
    std::erase_if(startQueue_, [](Component* c) { return c->destroyed_; });
    // A scene switch can destroy what is still queued; the queues must not outlive it.
    std::erase_if(destroyQueue_, [](SceneObject* o) { return o->destroyed_; });
    std::erase_if(componentDestroyQueue_, [](Component* c) { return c->destroyed_; });
    for (auto& o : objects_)
        std::erase_if(o->components_, [&](const std::shared_ptr<Component>& c) {
            // Components of a destroyed object are left for the last step, which releases the
            // object together with them.
            return c->destroyed_ && !o->destroyed_;
        });
    std::erase_if(objects_, [](const std::shared_ptr<SceneObject>& o) { return o->destroyed_; });
}

void Runtime::MarkPersistent(SceneObject* object) {
    // ActivateScene looks at the flag on roots only, so keeping a child means keeping its whole
    // tree.
    SceneObject* root = &object->transform().root()->gameObject();
    root->persistent_ = true;
}

// ---- scenes ----------------------------------------------------------------------------

void Runtime::RegisterScene(const std::string& name, std::function<void()> builder) {
    scenes_[name] = std::move(builder);
}

bool Runtime::HasScene(const std::string& name) const { return scenes_.count(name) > 0; }

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        std::fprintf(stderr, "scene '%s' is not registered\n", name.c_str());
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    pendingLoads_.push_back({name, op, config_.sceneLoadFrames});
    return op;
}

void Runtime::LoadSceneImmediate(const std::string& name) {
    if (!HasScene(name)) {
        std::fprintf(stderr, "scene '%s' is not registered\n", name.c_str());
        return;
    }
    ActivateScene(name);
}

void Runtime::ProcessSceneLoads() {
    // Only the front load advances; those behind it wait, even while it is held by
    // allowSceneActivation.
    if (pendingLoads_.empty()) return;
    PendingLoad& load = pendingLoads_.front();
    if (load.framesLeft > 0) {
        --load.framesLeft;
        // With three load frames the progress goes 0.3, 0.6, 0.9, and activation can follow in the
        // fourth frame.
        load.op->progress = load.framesLeft == 0
                                ? 0.9f
                                : 0.9f * float(config_.sceneLoadFrames - load.framesLeft) / float(config_.sceneLoadFrames);
        return;
    }
    if (!load.op->allowSceneActivation) return;
    // Taken off the list before activation, because the scene's builder may queue another load and
    // move the vector's contents.
    PendingLoad done = std::move(load);
    pendingLoads_.erase(pendingLoads_.begin());
    ActivateScene(done.scene);
    done.op->progress = 1;
    done.op->isDone = true;
}

void Runtime::ActivateScene(const std::string& name) {
    std::vector<SceneObject*> roots;
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->transform().parent() && !o->persistent_) roots.push_back(o.get());
    for (SceneObject* r : roots) DestroyNow(*r);
    CompactLists();
    activeScene_ = name;
    ++sceneLoadCount_;
    // A copy, so the builder may register a scene under the same name without replacing the
    // function that is running.
    auto builder = scenes_[name];
    BeginBuild();
    builder();
    EndBuild();
}

// ---- routines --------------------------------------------------------------------------

RoutineHandle Runtime::StartRoutine(Component* owner, Routine routine) {
    // From here the handle belongs to this runtime, which must destroy it on every path.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (owner && (owner->destroyed_ || !owner->object_->activeInHierarchy())) {
        h.destroy();  // like the engines we mirror: an inactive object cannot start routines
        return {};
    }
    RoutineEntry e;
    e.id = nextRoutineId_++;
    e.handle = h;
    if (owner) e.owner = owner->weak_from_this();
    e.ownerKey = owner;
    routines_.push_back(std::move(e));
    size_t index = routines_.size() - 1;
    // Read before the resume, which can add entries and move this one. The routine runs to its
    // first wait inside this call and may be finished by the time the caller gets the handle.
    unsigned id = routines_[index].id;
    Resume(routines_[index]);
    return RoutineHandle(id);
}

RoutineHandle Runtime::StartChildRoutine(Routine routine) {
    return StartRoutine(runningOwner_, std::move(routine));
}

bool Runtime::Resume(RoutineEntry& entry) {
    // `entry` may move when the routine starts others; keep only its id across the resume.
    const unsigned id = entry.id;
    Routine::Handle h = entry.handle;
    entry.running = true;
    Component* previousOwner = runningOwner_;
    // Gives child routines started during the resume the same owner. The previous value is put
    // back afterwards because resumes can nest.
    runningOwner_ = const_cast<Component*>(entry.ownerKey);
    h.resume();
    runningOwner_ = previousOwner;
    bool finished = false;
    for (auto& r : routines_) {
        if (r.id != id) continue;
        r.running = false;
        finished = h.done();
        // cancelled also stands for finished: IsRoutineRunning then reports false and
        // ResumeRoutines frees the entry.
        if (finished) r.cancelled = true;
        break;
    }
    if (finished) ResumeWaitersOf(id);
    return finished;
}

void Runtime::ResumeWaitersOf(unsigned id) {
    // A parent waiting on this routine goes on in the same frame, as if the call returned.
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& r = routines_[i];
        if (r.cancelled || r.running || !r.handle) continue;
        auto& p = r.handle.promise();
        if (p.wait != Routine::Wait::Routine || p.waitRoutine != id) continue;
        // Cleared first, so the parent is not matched again for the same child. The loop goes by
        // index because the resume may grow routines_.
        p.wait = Routine::Wait::None;
        Resume(routines_[i]);
    }
}

bool Runtime::WaitFinished(const Routine::promise_type& p) const {
    using W = Routine::Wait;
    // A wait takes at least one frame, so WaitForSeconds of 0 made in frame 7 ends in frame 8 at
    // the earliest.
    if (p.wait != W::Routine && frameCount_ <= p.suspendFrame) return false;
    switch (p.wait) {
        case W::None:
        case W::Frame: return true;
        // The small tolerance absorbs rounding in the summed frame times, so a deadline of 2.5 is
        // not missed for a whole frame at 2.4999999999.
        case W::Scaled: return time_ >= p.deadline - 1e-9;
        case W::Real: return unscaledTime_ >= p.deadline - 1e-9;
        case W::Until: return p.condition && p.condition();
        // Covers a child that was stopped: ResumeWaitersOf runs only when a routine finishes by
        // itself, so here the parent goes on at the next check.
        case W::Routine: return !IsRoutineRunning(p.waitRoutine);
    }
    return true;
}

void Runtime::ResumeRoutines() {
    // Routines started during the loop have already run up to their first wait, so they are first
    // checked in the next frame.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        if (routines_[i].cancelled || routines_[i].running) continue;
        if (!WaitFinished(routines_[i].handle.promise())) continue;
        Resume(routines_[i]);
    }
    bool anyDone = false;
    for (auto& r : routines_) anyDone |= r.cancelled && !r.running;
    if (!anyDone) return;
    // One that is cancelled but still executing is kept for a later sweep, since destroying a
    // coroutine that is not suspended is undefined behaviour.
    for (auto& r : routines_)
        if (r.cancelled && !r.running && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle && !r.running; });
}

// Only marks the entry, so a routine may stop itself: it runs on to its next wait and is freed by
// a later ResumeRoutines.
void Runtime::StopRoutine(unsigned id) {
    for (auto& r : routines_)
        if (r.id == id) r.cancelled = true;
}

void Runtime::StopRoutinesOf(const Component* owner) {
    for (auto& r : routines_)
        if (r.ownerKey == owner) r.cancelled = true;
}

bool Runtime::IsRoutineRunning(unsigned id) const {
    for (auto& r : routines_)
        if (r.id == id) return !r.cancelled;
    // An id no longer in the list belongs to a routine that ended and was swept, so handles kept
    // for long still read as done.
    return false;
}

size_t Runtime::routineCount() const {
    size_t n = 0;
    for (auto& r : routines_) n += !r.cancelled;
    return n;
}

}  // namespace engine

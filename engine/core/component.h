#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/ref.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;
class Routine;
class RoutineHandle;

// A behaviour attached to a scene object. The runtime calls the hooks in a fixed order:
// Awake and OnEnable when the object first becomes active, Start once before its first
// Update, then Update and LateUpdate every frame, and OnDisable / OnDestroy at the end.
class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;

    SceneObject& gameObject() const { return *object_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

    // Runs the routine's first step now; later steps as their waits finish.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    std::shared_ptr<Component> SharedFromThis() { return shared_from_this(); }

    // Lower keys run their Update and LateUpdate first; equal keys keep creation order. A scene sets it, e.g. so the camera follows the car it films.
    int updateOrder() const { return updateOrder_; }
    void SetUpdateOrder(int order);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The base hooks only note that the component has none, so the passes leave it out.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class Runtime;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    bool keepsBaseUpdate_ = false;
    bool keepsBaseLateUpdate_ = false;
    int updateOrder_ = 0;
    uint64_t updateSeq_ = 0;
};

}  // namespace engine

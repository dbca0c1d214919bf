#pragma once
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/ref.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;
class Routine;
class RoutineHandle;

// Kinds that the per-frame walks look for. A kind's constructor sets its bit and its destructor
// clears it, so a test of the bit answers what a cast would, for the kind and everything derived
// from it, also while a derived part is being made or taken down.
enum class ComponentKind : uint32_t {
    Transform = 1u << 0,
    RectTransform = 1u << 1,
    Canvas = 1u << 2,
    CanvasGroup = 1u << 3,
    Graphic = 1u << 4,
    Mask = 1u << 5,
    LayoutGroup = 1u << 6,
    Selectable = 1u << 7,
    MeshFilter = 1u << 8,
    MeshRenderer = 1u << 9,
};

// A class with its own kind declares `kKind` and `KindOwner = itself`; a class that only inherits
// them is not its base's kind, so it falls back to a cast.
template <class T>
concept HasOwnComponentKind = requires {
    { T::kKind } -> std::convertible_to<ComponentKind>;
    typename T::KindOwner;
} && std::is_same_v<typename T::KindOwner, std::remove_const_t<T>>;

// A behaviour attached to a scene object. The runtime calls the hooks in a fixed order:
// Awake and OnEnable when the object first becomes active, Start once before its first
// Update, then Update and LateUpdate every frame, and OnDisable / OnDestroy at the end.
class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    // A component is one thing in one scene object; a copy (of a part of a derived one, too)
    // would hold kinds of a class it is not.
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& gameObject() const { return *object_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    bool Is(ComponentKind kind) const { return (kinds_ & uint32_t(kind)) != 0; }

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

protected:
    void AddKind(ComponentKind kind) { kinds_ |= uint32_t(kind); }
    void DropKind(ComponentKind kind) { kinds_ &= ~uint32_t(kind); }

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
    bool merged_ = false;  // in the runtime's sorted behaviours
    bool listed_ = false;  // in the runtime's lists of running updaters
    uint32_t kinds_ = 0;  // bits of the classes whose parts exist now
    int updateOrder_ = 0;
    uint64_t updateSeq_ = 0;
    size_t behaviourIndex_ = 0;  // place in the sorted behaviours at their last sort
};

// `c` as a T, or null: a bit test for a kind with its own tag, a cast otherwise.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (HasOwnComponentKind<T>) return c && c->Is(T::kKind) ? static_cast<T*>(c) : nullptr;
    else return dynamic_cast<T*>(c);
}
template <class T>
const T* ComponentAs(const Component* c) {
    if constexpr (HasOwnComponentKind<T>) return c && c->Is(T::kKind) ? static_cast<const T*>(c) : nullptr;
    else return dynamic_cast<const T*>(c);
}

}  // namespace engine

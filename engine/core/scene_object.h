#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

// A node of the scene: a name, a tag, an active flag, a transform and its components.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    // Creates an object under `parent` (null = scene root). A custom transform (such as a UI
    // rect transform) replaces the plain one.
    static SceneObject& Create(std::string name, Transform* parent = nullptr,
                               std::shared_ptr<Transform> customTransform = nullptr);
    // Active object by name, or by path "A/B" ("/A/B" anchors at a root), across the loaded
    // scene and the objects kept across scene loads; null when there is none.
    static SceneObject* Find(std::string_view nameOrPath);
    // Every active object that Find could answer, in the same order.
    static std::vector<SceneObject*> FindAll(std::string_view nameOrPath);
    static std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T> static T* FindObjectOfType(bool includeInactive = false);
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    // Destroys at the end of the frame (or after `delaySeconds` of scaled time).
    static void Destroy(SceneObject* object, float delaySeconds = 0);
    static void Destroy(Component* component);
    static void DontDestroyOnLoad(SceneObject* object);

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer = 0;

    bool activeSelf() const { return activeSelf_; }
    // Kept up to date by SetActive and re-parenting, so the per-frame checks walk no parents.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }
    bool IsPersistent() const;

    Transform& transform() const { return *transform_; }

    template <class T, class... Args> T& AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // Depth-first, self first; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    // Changes whenever a component is added or destroyed, so a lookup can be remembered.
    uint32_t componentsVersion() const { return componentsVersion_; }

    std::shared_ptr<SceneObject> SharedFromThis() { return shared_from_this(); }

private:
    friend class Runtime;
    friend class Component;
    friend class Transform;
    void Attach(std::shared_ptr<Component> c);
    void RefreshActiveInHierarchy();
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    bool persistent_ = false;
    bool pendingWake_ = false;
    Transform* transform_ = nullptr;
    uint32_t componentsVersion_ = 1;
    std::vector<std::shared_ptr<Component>> components_;
};

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (auto& c : components_)
        if (!c->IsDestroyed())
            if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->IsDestroyed())
            if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_) {
        if (c->IsDestroyed()) continue;
        if (auto* t = ComponentAs<T>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (Transform* child : transform_->children()) {
        child->gameObject().CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const { return object_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine

#include "engine/core/runtime.h"

namespace engine {

template <class T>
T* SceneObject::FindObjectOfType(bool includeInactive) {
    for (auto& o : Runtime::Current().objects()) {
        if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy())) continue;
        if (auto* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (auto& o : Runtime::Current().objects()) {
        if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy())) continue;
        for (auto* c : o->GetComponents<T>()) out.push_back(c);
    }
    return out;
}

}  // namespace engine

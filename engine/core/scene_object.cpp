/*
 * Builds scene objects, finds them by name, path or tag, and keeps each cached active flag in step
 * with the hierarchy. Create hands a new object to the Runtime, and the lookups scan the Runtime's
 * list in its order, passing over destroyed and inactive objects. Destruction and persistence are
 * passed on to the Runtime too, while an activity change is settled here first and reported
 * afterwards.
 */
#include "engine/core/scene_object.h"

namespace engine {

namespace {
// For an object B whose parent is the root A, "/A/B" matches: B, then A are consumed and no parent
// is left. "B" and "A/B" match at any depth, but "/B" fails because A still remains above. A lone
// "/" matches nothing.
bool NameMatchesPath(const SceneObject& o, std::string_view path) {
    // Walk the path's segments from the end up through the parents.
    const Transform* t = &o.transform();
    bool anchored = !path.empty() && path.front() == '/';
    if (anchored) path.remove_prefix(1);
    while (!path.empty()) {
        size_t slash = path.rfind('/');
        std::string_view seg = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!t || t->gameObject().name() != seg) return false;
        t = t->parent();
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
    }
    return !anchored || t == nullptr;
}
}  // namespace

SceneObject& SceneObject::Create(std::string name, Transform* parent, std::shared_ptr<Transform> customTransform) {
    auto obj = std::make_shared<SceneObject>();
    obj->name_ = std::move(name);
    std::shared_ptr<Transform> tr = customTransform ? std::move(customTransform) : std::make_shared<Transform>();
    obj->transform_ = tr.get();
    // The component list owns the transform, and transform_ is only a raw pointer into it. It
    // bypasses Attach, so its owner and its awoken and started flags are set by hand here.
    obj->components_.push_back(tr);
    tr->object_ = obj.get();
    tr->awoken_ = true;
    tr->started_ = true;
    // Taken before the move below, after which obj can no longer be used to reach the object.
    SceneObject& ref = *obj;
    Runtime::Current().RegisterObject(std::move(obj));
    // Passing false keeps the local values, so the object sits relative to its parent. SetParent
    // also clears the active flag when the parent is inactive.
    if (parent) ref.transform_->SetParent(parent, false);
    return ref;
}

SceneObject* SceneObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    for (auto& o : Runtime::Current().objects()) {
        if (o->destroyed_ || !o->activeInHierarchy()) continue;
        if (NameMatchesPath(*o, nameOrPath)) return o.get();
    }
    return nullptr;
}

std::vector<SceneObject*> SceneObject::FindAll(std::string_view nameOrPath) {
    std::vector<SceneObject*> out;
    if (nameOrPath.empty()) return out;
    for (auto& o : Runtime::Current().objects())
        if (!o->destroyed_ && o->activeInHierarchy() && NameMatchesPath(*o, nameOrPath)) out.push_back(o.get());
    return out;
}

// Unlike the name lookups, an empty tag isn't rejected: it matches objects whose tag is empty.
std::vector<SceneObject*> SceneObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    for (auto& o : Runtime::Current().objects())
        if (!o->destroyed_ && o->activeInHierarchy() && o->tag_ == tag) out.push_back(o.get());
    return out;
}

void SceneObject::Destroy(SceneObject* object, float delaySeconds) {
    if (object) Runtime::Current().QueueDestroy(object, delaySeconds);
}

void SceneObject::Destroy(Component* component) {
    if (component) Runtime::Current().QueueDestroy(component);
}

void SceneObject::DontDestroyOnLoad(SceneObject* object) {
    if (object) Runtime::Current().MarkPersistent(object);
}

void SceneObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_->parent();
    // Reads the parent's cached flag rather than walking up, so a parent must be refreshed before
    // its children; the recursion below keeps that order.
    const bool active = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (active == activeInHierarchy_) return;  // the subtree below already agrees
    activeInHierarchy_ = active;
    for (Transform* child : transform_->children()) child->gameObject().RefreshActiveInHierarchy();
}

// Only the root's flag counts, so marking a child alone doesn't make it persistent.
bool SceneObject::IsPersistent() const {
    const Transform* t = transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().persistent_;
}

// Under an inactive parent only activeSelf_ changes, yet the Runtime is still notified. The
// notification comes after the whole subtree has its new flags.
void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    Runtime::Current().OnActiveChanged(*this);
}

void SceneObject::Attach(std::shared_ptr<Component> c) {
    c->object_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    // Lets callers that remembered a lookup notice that the component list has changed.
    ++componentsVersion_;
    Runtime::Current().OnComponentAttached(raw);
}

}  // namespace engine

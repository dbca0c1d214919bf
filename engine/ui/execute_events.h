#pragma once
#include <memory>

#include "engine/core/scene_object.h"

namespace engine {

// Runs `call` on every active and enabled component of `object` that implements H.
// False when there was none.
template <class H, class F>
bool ExecuteEvent(SceneObject* object, F&& call) {
    if (!object || object->IsDestroyed()) return false;
    // Held for the whole call: a handler may destroy its own object at once (a scene load).
    std::shared_ptr<SceneObject> keepObject = object->SharedFromThis();
    bool handled = false;
    const auto& components = object->components();
    // Index loop: a handler may add components.
    for (size_t i = 0; i < components.size(); ++i) {
        std::shared_ptr<Component> keep = components[i];
        if (keep->IsDestroyed() || !keep->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(keep.get())) {
            call(*h);
            handled = true;
        }
    }
    return handled;
}

// Nearest object from `start` upwards with an active and enabled component implementing H.
template <class H>
SceneObject* FindEventHandler(SceneObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        SceneObject& o = t->gameObject();
        for (const auto& c : o.components())
            if (!c->IsDestroyed() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return &o;
    }
    return nullptr;
}

}  // namespace engine

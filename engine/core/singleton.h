#pragma once
#include "engine/core/scene_object.h"

namespace engine {

// First copy becomes the instance; a later copy destroys its own object. Returns false for
// the later copy, whose Awake should then stop.
template <class T>
bool ClaimSingleton(Ref<T>& instance, T* self, bool persistAcrossScenes = true) {
    if (instance && instance.get() != self) {
        SceneObject::Destroy(&self->gameObject());
        return false;
    }
    instance = Ref<T>(self);
    if (persistAcrossScenes) SceneObject::DontDestroyOnLoad(&self->gameObject());
    return true;
}

}  // namespace engine

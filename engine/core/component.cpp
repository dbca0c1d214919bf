/*
 * Connects a component to its scene object and to the current runtime, which it tells about
 * changes of enabled state and order. The setters do nothing when the value stays the same, and
 * notify the runtime only once the component has an object.
 */
#include "engine/core/component.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::name() const { return object_->name(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (object_) Runtime::Current().OnComponentEnabledChanged(this);
}

// Reached when a class has no override, or when an override calls it; either way the flag is set.
void Component::Update() {
    keepsBaseUpdate_ = true;
    Runtime::Current().OnBaseHookRan();
}

void Component::LateUpdate() {
    keepsBaseLateUpdate_ = true;
    Runtime::Current().OnBaseHookRan();
}

void Component::SetUpdateOrder(int order) {
    if (updateOrder_ == order) return;
    updateOrder_ = order;
    if (object_) Runtime::Current().OnUpdateOrderChanged();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && !destroyed_ && object_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Runtime::Current().StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (handle) Runtime::Current().StopRoutine(handle.id());
}

void Component::StopAllRoutines() { Runtime::Current().StopRoutinesOf(this); }

}  // namespace engine

/*
 * Delivers one contact event to an object by calling the hook for its stage on its active, enabled
 * components. Both senders share one loop and differ only in the hooks and their argument.
 */
#include "engine/physics/contact_messages.h"

#include "engine/core/scene_object.h"

namespace engine {

namespace {

// Hooks may add components; those added during the call wait for the next report.
template <class Call>
void ForEachListener(SceneObject& receiver, Call call) {
    const auto& components = receiver.components();
    const size_t count = components.size();
    // The second bound stops the loop in time if a hook makes the list shorter than the count
    // taken before it.
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        Component* c = components[i].get();
        // Asked right before each call, so a component that an earlier hook has disabled is
        // skipped.
        if (c->isActiveAndEnabled()) call(*c);
    }
}

}  // namespace

void SendCollision(SceneObject& receiver, ContactStage stage, const Collision& collision) {
    ForEachListener(receiver, [&](Component& c) {
        switch (stage) {
            case ContactStage::Enter: c.OnCollisionEnter(collision); break;
            case ContactStage::Stay: c.OnCollisionStay(collision); break;
            case ContactStage::Exit: c.OnCollisionExit(collision); break;
        }
    });
}

void SendTrigger(SceneObject& receiver, ContactStage stage, Collider& other) {
    ForEachListener(receiver, [&](Component& c) {
        switch (stage) {
            case ContactStage::Enter: c.OnTriggerEnter(other); break;
            case ContactStage::Stay: c.OnTriggerStay(other); break;
            case ContactStage::Exit: c.OnTriggerExit(other); break;
        }
    });
}

}  // namespace engine

/*
 * Registers groups while they are enabled, and walks up from a control to decide whether it may
 * react.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_registry.h"

namespace engine {

void CanvasGroup::OnEnable() { CanvasRegistry::Get().AddGroup(*this); }

void CanvasGroup::OnDisable() { CanvasRegistry::Get().RemoveGroup(*this); }

// Any enabled group with interactable off refuses. One that ignores its parents ends the walk, but
// only after its own flag is checked.
bool GroupsAllowInteraction(const Transform& t) {
    for (const Transform* p = &t; p; p = p->parent()) {
        for (const auto& c : p->gameObject().components()) {
            auto* group = ComponentAs<CanvasGroup>(c.get());
            if (!group || !group->enabled() || group->IsDestroyed()) continue;
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) return true;
        }
    }
    return true;
}

}  // namespace engine

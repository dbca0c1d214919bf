#include "engine/ui/canvas_group.h"

#include "engine/core/scene_object.h"

namespace engine {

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

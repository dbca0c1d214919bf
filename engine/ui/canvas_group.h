#pragma once
#include "engine/core/component.h"

namespace engine {

class Transform;

// Fades and locks a whole subtree of UI.
class CanvasGroup : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::CanvasGroup;
    using KindOwner = CanvasGroup;
    CanvasGroup() { AddKind(kKind); }
    ~CanvasGroup() override { DropKind(kKind); }

    // Multiplies the alpha of every graphic below.
    float alpha = 1;
    // When off, no Selectable below reacts.
    bool interactable = true;
    // When off, no graphic below catches pointers.
    bool blocksRaycasts = true;
    // Stops the groups above from applying here and below.
    bool ignoreParentGroups = false;

    // The controls below follow what changes here in the frame's UI pass; the fields are
    // compared there, so writing them directly is enough.
    void OnEnable() override;
    void OnDisable() override;
};

// The groups at and above `t` let its controls react.
bool GroupsAllowInteraction(const Transform& t);

}  // namespace engine

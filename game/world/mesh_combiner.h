#pragma once
#include "engine/core/component.h"

namespace game {

// Merges the meshes of its children into its own mesh at start, so static decoration draws
// as one mesh. The children must share its material.
class MeshCombiner : public engine::Component {
public:
    void Start() override;
};

}  // namespace game

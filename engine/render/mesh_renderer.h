#pragma once
#include "engine/render/renderer.h"

namespace engine {

// Draws its object's MeshFilter mesh with the renderer's materials, one per submesh.
class MeshRenderer final : public Renderer {
public:
    Bounds bounds() const override;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine

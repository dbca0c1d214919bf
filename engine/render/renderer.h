#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/rect.h"
#include "engine/render/material.h"

namespace engine {

// Base of components that draw with materials. The material slots hold shared materials
// until `materials()` or `material()` is first read, which gives this renderer its own
// copies so that changing them leaves the shared ones and other renderers alone.
class Renderer : public Component {
public:
    // What the backend draws: shared materials, or this renderer's copies once made.
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // First slot, or null.
    const std::shared_ptr<Material>& sharedMaterial() const;
    // Replaces the first slot (adds one when there is none).
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // This renderer's own copies of every slot.
    const std::vector<std::shared_ptr<Material>>& materials();
    // Own copy of the first slot, or null without materials.
    const std::shared_ptr<Material>& material();

    // World-space box around what is drawn.
    virtual Bounds bounds() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void MakeOwn(size_t slot);

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;
};

}  // namespace engine

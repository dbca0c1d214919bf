/*
 * Holds a renderer's material slots and copies a shared material the first time its slot is read
 * through `materials()` or `material()`. `materials_` and `owned_` run in parallel, one flag per
 * slot, so code that changes one must keep the other in step. Awake and OnDestroy add the renderer
 * to the RenderWorld's list and take it out.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/render/render_world.h"

namespace engine {

namespace {
// Returned by reference when there is no slot, so it has to outlive the call.
const std::shared_ptr<Material> kNoMaterial;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    // Every flag is cleared, so the next read of own materials copies the new ones.
    owned_.assign(materials_.size(), false);
}

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
    return materials_.empty() ? kNoMaterial : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
        return;
    }
    materials_.front() = std::move(material);
    owned_.front() = false;
}

void Renderer::MakeOwn(size_t slot) {
    // A null slot stays null, and a slot already copied keeps its copy, so later reads return the
    // same object with any changes made to it.
    if (owned_[slot] || !materials_[slot]) return;
    auto copy = std::make_shared<Material>(*materials_[slot]);
    copy->name += " (Instance)";
    materials_[slot] = std::move(copy);
    owned_[slot] = true;
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i) MakeOwn(i);
    return materials_;
}

const std::shared_ptr<Material>& Renderer::material() {
    if (materials_.empty()) return kNoMaterial;
    MakeOwn(0);
    return materials_.front();
}

Bounds Renderer::bounds() const { return {transform().position(), {}}; }

void Renderer::Awake() { RenderWorld::Get().renderers.push_back(this); }
void Renderer::OnDestroy() { std::erase(RenderWorld::Get().renderers, this); }

}  // namespace engine

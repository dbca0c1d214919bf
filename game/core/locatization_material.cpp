/*
 * Subscribes to the localised material while enabled and hands it to the mesh renderer. A null
 * material is ignored, so the mesh keeps the one it has.
 */
#include "game/core/locatization_material.h"

#include "engine/render/mesh_renderer.h"

namespace game {

void LocatizationMaterial::OnEnable() {
    token_ = assetReference.Subscribe([this](const std::shared_ptr<engine::Material>& material) { UpdateAsset(material); });
}

void LocatizationMaterial::OnDisable() { assetReference.Unsubscribe(token_); }

void LocatizationMaterial::UpdateAsset(const std::shared_ptr<engine::Material>& material) {
    if (mesh && material) mesh->SetSharedMaterial(material);
}

}  // namespace game

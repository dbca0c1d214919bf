#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/locale/localized_asset.h"
#include "engine/render/material.h"

namespace engine {
class MeshRenderer;
}

namespace game {

// A localised-asset reference whose asset is a material.
using LocalizedMaterial = engine::LocalizedAsset<engine::Material>;

// Gives its mesh renderer the current language's material, again on every language change.
class LocatizationMaterial : public engine::Component {
public:
    LocalizedMaterial assetReference;
    engine::Ref<engine::MeshRenderer> mesh;

    void OnEnable() override;
    void OnDisable() override;
    // The tables hand over the current language's material.
    virtual void UpdateAsset(const std::shared_ptr<engine::Material>& material);

private:
    LocalizedMaterial::Token token_ = 0;
};

}  // namespace game

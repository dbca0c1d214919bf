#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/locale/localized_asset.h"
#include "engine/render/sprite.h"

namespace engine {
class Image;
}

namespace game {

// A localised-asset reference whose asset is a sprite.
using LocalizedImage = engine::LocalizedAsset<engine::Sprite>;

// Gives its UI image the current language's sprite, again on every language change.
class LocalizationImage : public engine::Component {
public:
    LocalizedImage assetReference;
    engine::Ref<engine::Image> img;

    void OnEnable() override;
    void OnDisable() override;
    // The tables hand over the current language's sprite.
    virtual void UpdateAsset(const std::shared_ptr<engine::Sprite>& sprite);

private:
    LocalizedImage::Token token_ = 0;
};

}  // namespace game

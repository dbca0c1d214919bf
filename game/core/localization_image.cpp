/*
 * Subscribes to the localised sprite while enabled and puts each one received on the image;
 * OnDisable uses the token kept from OnEnable to unsubscribe.
 */
#include "game/core/localization_image.h"

#include "engine/ui/image.h"

namespace game {

void LocalizationImage::OnEnable() {
    token_ = assetReference.Subscribe([this](const std::shared_ptr<engine::Sprite>& sprite) { UpdateAsset(sprite); });
}

void LocalizationImage::OnDisable() { assetReference.Unsubscribe(token_); }

void LocalizationImage::UpdateAsset(const std::shared_ptr<engine::Sprite>& sprite) {
    if (img) img->sprite = sprite;
}

}  // namespace game

#pragma once
#include "engine/math/color.h"

namespace engine {

class SpriteBatch;
class TextureCache;

// The screen fade: one quad of the fade colour over the whole target, blended by its alpha.
class FadeOverlay {
public:
    FadeOverlay(SpriteBatch& batch, TextureCache& textures);

    // Nothing is drawn while the colour is fully transparent.
    void Draw(Color color, int width, int height);

private:
    SpriteBatch& batch_;
    TextureCache& textures_;
};

}  // namespace engine

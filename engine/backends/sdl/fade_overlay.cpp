/*
 * Covers the target with a single quad, after setting the viewport and turning depth testing and
 * culling off so that neither can reject it.
 */
#include "engine/backends/sdl/fade_overlay.h"

#include "engine/backends/sdl/sprite_batch.h"
#include "engine/backends/sdl/texture_cache.h"

namespace engine {

FadeOverlay::FadeOverlay(SpriteBatch& batch, TextureCache& textures) : batch_(batch), textures_(textures) {}

void FadeOverlay::Draw(Color color, int width, int height) {
    // Returns before touching any GL state.
    if (color.a <= 0 || width <= 0 || height <= 0) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // Corners straight in clip space, so no projection is needed.
    batch_.Begin(Matrix4x4::Identity(), {});
    // A plain white texture leaves the colour and alpha to the vertices.
    batch_.SetTexture(textures_.white());
    batch_.AddQuad(SpriteBatch::MakeVertex({-1, -1, 0}, {0, 0}, color), SpriteBatch::MakeVertex({-1, 1, 0}, {0, 1}, color),
                   SpriteBatch::MakeVertex({1, 1, 0}, {1, 1}, color), SpriteBatch::MakeVertex({1, -1, 0}, {1, 0}, color));
    batch_.End();
}

}  // namespace engine

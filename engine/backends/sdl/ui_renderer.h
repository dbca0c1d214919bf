#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/backends/sdl/image_fill.h"
#include "engine/backends/sdl/text_layout.h"
#include "engine/math/matrix.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_draw_item.h"

namespace engine {

class FontAtlas;
class SpriteAtlas;
class SpriteBatch;
class TextureCache;

// Draws UI draw items in screen pixels through a matrix to clip space: images as flat colour
// or sprite, sliced or tiled by the sprite's border, filled images in part, texts glyph by
// glyph, each clipped by its masks' scissor, in the list's order. Sprites and glyphs come
// from one atlas where they fit, so the batch seldom changes texture.
class UIRenderer {
public:
    UIRenderer(SpriteBatch& batch, TextureCache& textures, FontAtlas& font, SpriteAtlas& sprites);

    // `depthTest`: hidden where the scene drawn before is nearer (a canvas in front of a
    // camera). `clipScale`: target pixels per screen pixel, for the scissor.
    // `chars`: the characters the items' texts index.
    void Draw(const UIDrawItem* items, size_t count, std::string_view chars, const Matrix4x4& toClip, bool depthTest,
              float clipScale);

    // Forgets the graphics drawn so far; each frame starts with it.
    void BeginFrame() { drawn_.clear(); }
    // The graphics drawn since BeginFrame, in the order they were drawn.
    const std::vector<const Graphic*>& drawn() const { return drawn_; }

private:
    void DrawImage(const UIDrawItem& item);
    void DrawText(const UIDrawItem& item, std::string_view chars);

    SpriteBatch& batch_;
    TextureCache& textures_;
    FontAtlas& font_;
    SpriteAtlas& sprites_;
    std::vector<ImageVertex> triangles_;
    std::vector<TextRun> runs_;
    TextLayout layout_;
    std::vector<const Graphic*> drawn_;
};

}  // namespace engine

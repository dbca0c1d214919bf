#pragma once
#include <vector>

#include "engine/backends/sdl/text_layout.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_draw_item.h"

namespace engine {

class FontAtlas;
class SpriteBatch;
class TextureCache;

// Draws the UI's draw list over the window: images as flat colour or sprite, filled images in
// part, texts glyph by glyph, each clipped by its masks' scissor, in the list's order.
class UIRenderer {
public:
    UIRenderer(SpriteBatch& batch, TextureCache& textures, FontAtlas& font);

    void Draw(const std::vector<UIDrawItem>& items, int width, int height);

private:
    void DrawImage(const UIDrawItem& item);
    void DrawText(const UIDrawItem& item);

    SpriteBatch& batch_;
    TextureCache& textures_;
    FontAtlas& font_;
    std::vector<Vector2> fill_;
    std::vector<TextRun> runs_;
    TextLayout layout_;
};

}  // namespace engine

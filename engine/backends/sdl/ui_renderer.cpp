/*
 * Turns each draw item into triangles for the sprite batch, in list order. Draw sets the depth and
 * culling state, opens the batch, and for each item sets the scissor and calls DrawImage or
 * DrawText. Both place their geometry through a Frame built from the item's corners, and choose
 * the texture before adding triangles. The triangle, run and layout buffers are members reused
 * from item to item, so their contents last only until the next one.
 */
#include "engine/backends/sdl/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/backends/sdl/font_atlas.h"
#include "engine/backends/sdl/image_fill.h"
#include "engine/backends/sdl/sprite_atlas.h"
#include "engine/backends/sdl/sprite_batch.h"
#include "engine/backends/sdl/texture_cache.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

// The item's quad as an origin and two edges, so rotated and scaled graphics draw as they lie.
struct Frame {
    // At(0, 0) is the bottom-left corner and At(1, 1) the top-right for a parallelogram.
    Vector3 origin, across, up;  // bottom-left corner, to bottom-right, to top-left
    Vector3 At(float s, float t) const { return origin + across * s + up * t; }
};

Frame FrameOf(const UIDrawItem& item) {
    return {item.corners[0], item.corners[3] - item.corners[0], item.corners[1] - item.corners[0]};
}

}  // namespace

UIRenderer::UIRenderer(SpriteBatch& batch, TextureCache& textures, FontAtlas& font, SpriteAtlas& sprites)
    : batch_(batch), textures_(textures), font_(font), sprites_(sprites) {}

void UIRenderer::Draw(const UIDrawItem* items, size_t count, std::string_view chars, const Matrix4x4& toClip,
                      bool depthTest, float clipScale) {
    if (count == 0) return;
    if (depthTest) {
        // Less-or-equal lets the UI show where it lies at the same depth as the scene.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // Mirrored or turned graphics wind the other way and would vanish with culling on. Depth
    // writes are off so that items do not hide each other and list order decides. Both settings
    // remain after the return.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    batch_.Begin(toClip, {});
    for (size_t i = 0; i < count; ++i) {
        const UIDrawItem& item = items[i];
        const Rect& c = item.clipRect;
        // Passed for each item, but the batch draws only when the clip changes, so neighbours
        // under one mask share a draw.
        batch_.SetScissor(item.clipped, {c.x * clipScale, c.y * clipScale, c.width * clipScale, c.height * clipScale});
        if (item.image) DrawImage(item);
        else if (item.text) DrawText(item, chars);
        // Recorded even for an item with neither image nor text.
        drawn_.push_back(item.graphic);
    }
    batch_.End();
    glDisable(GL_DEPTH_TEST);
}

void UIRenderer::DrawImage(const UIDrawItem& item) {
    const ImageLook& image = item.look;
    const Sprite* sprite = image.sprite.get();
    Rect uv{0, 0, 1, 1};
    if (sprite && sprite->texture && sprite->texture->width > 0 && sprite->texture->height > 0) {
        const float w = float(sprite->texture->width), h = float(sprite->texture->height);
        // From texels to fractions of the texture: a rect at x 32, 32 wide, in a texture 64 wide
        // gives 0.5 and 0.5.
        uv = {sprite->rect.x / w, sprite->rect.y / h, sprite->rect.width / w, sprite->rect.height / h};
        GLuint atlas = 0;
        Rect place;
        if (sprites_.Find(sprite->texture, atlas, place)) {
            // Maps the fractions into the texture's place in the atlas: with place.x 0.25 and
            // width 0.0625, 0.5 becomes 0.25 + 0.5 * 0.0625 = 0.28125.
            uv = {place.x + uv.x * place.width, place.y + uv.y * place.height, uv.width * place.width,
                  uv.height * place.height};
            batch_.SetTexture(atlas);
        } else {
            batch_.SetTexture(textures_.Get(sprite->texture));
        }
    } else {
        batch_.SetTexture(textures_.white());
    }
    Frame frame = FrameOf(item);
    const bool grid = image.type == ImageType::Sliced || image.type == ImageType::Tiled;
    if (image.preserveAspect && !grid && sprite && sprite->rect.width > 0 && sprite->rect.height > 0) {
        // Shrink one side so the sprite keeps its proportions, centred in the rectangle.
        const float boxW = frame.across.Magnitude(), boxH = frame.up.Magnitude();
        const float spriteAspect = sprite->rect.width / sprite->rect.height;
        if (boxW > 0 && boxH > 0) {
            // A square sprite in a 200 x 100 box gives s = 0.5 and t = 1, so the origin moves a
            // quarter of the way across and the width halves.
            const float s = std::min(1.0f, boxH * spriteAspect / boxW);
            const float t = std::min(1.0f, boxW / spriteAspect / boxH);
            // The origin must move before the edges shrink, as At measures along the full ones.
            frame.origin = frame.At((1 - s) * 0.5f, (1 - t) * 0.5f);
            frame.across = frame.across * s;
            frame.up = frame.up * t;
        }
    }
    // Borders and tiles are laid out in canvas units: the rectangle's own size.
    ImageTriangles(image, item.size, triangles_);
    // Positions are taken as fractions of the frame's edges and uvs as fractions of the sprite's
    // rect. Writing i + 2 on the left avoids the unsigned wrap that size() - 2 would have on an
    // empty list.
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        SpriteBatch::Vertex v[3];
        for (int k = 0; k < 3; ++k) {
            const ImageVertex& c = triangles_[i + size_t(k)];
            v[k] = SpriteBatch::MakeVertex(frame.At(c.position.x, c.position.y),
                                           {uv.x + c.uv.x * uv.width, uv.y + c.uv.y * uv.height}, item.color);
        }
        batch_.AddTriangle(v[0], v[1], v[2]);
    }
}

void UIRenderer::DrawText(const UIDrawItem& item, std::string_view chars) {
    const TextLook& look = item.textLook;
    // Widened before adding, so that a large start and length cannot wrap round and pass the
    // check.
    if (look.length == 0 || !font_.loaded() || size_t(look.start) + look.length > chars.size()) return;
    const std::string_view text = chars.substr(look.start, look.length);
    const Frame frame = FrameOf(item);
    const float boxW = frame.across.Magnitude(), boxH = frame.up.Magnitude();
    // A collapsed box shows nothing, and its zero sides would be divisors below.
    if (boxW <= 0 || boxH <= 0) return;
    // Canvas units to pixels, including any scaling of the graphic itself.
    const float scale = item.size.y > 0 ? boxH / item.size.y : 1;
    BuildTextRuns(text, look, item.color, runs_);
    // Laid out at the final pixel size: 60 pixels for 30 units give scale 2, so size 14 uses
    // 28-pixel glyphs. boxW is above zero here, so the text wraps to it.
    layout_.Layout(text, runs_, scale, boxW, look.lineSpacing, font_);

    const int row = int(look.alignment) / 3;  // upper, middle, lower
    // Height of the block's top above the box's bottom edge. A block of 40 centred in 100 gets 70,
    // leaving 30 above and below; one taller than the box sticks out.
    float top = boxH;
    if (row == 1) top = std::round((boxH + layout_.height()) * 0.5f);
    else if (row == 2) top = layout_.height();
    // Unit vectors along the box's sides, so the layout's pixel offsets follow a rotated box.
    // Quads have negative y and hang down from origin.
    const Vector3 ex = frame.across / boxW, ey = frame.up / boxH;
    const Vector3 origin = frame.origin + ey * top;
    batch_.SetTexture(font_.texture());
    for (const TextLayout::Quad& q : layout_.quads()) {
        const auto at = [&](float x, float y) { return origin + ex * x + ey * y; };
        batch_.AddQuad(SpriteBatch::MakeVertex(at(q.x0, q.y0), {q.u0, q.v0}, q.color),
                       SpriteBatch::MakeVertex(at(q.x0, q.y1), {q.u0, q.v1}, q.color),
                       SpriteBatch::MakeVertex(at(q.x1, q.y1), {q.u1, q.v1}, q.color),
                       SpriteBatch::MakeVertex(at(q.x1, q.y0), {q.u1, q.v0}, q.color));
    }
}

}  // namespace engine

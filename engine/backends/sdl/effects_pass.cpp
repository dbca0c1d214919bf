/*
 * Turns a frame's trails, particles, 3D texts and flares into coloured quads for a shared sprite
 * batch. Draw sets the depth state once and runs its helpers inside a single Begin and End pair,
 * so they rely on that open batch and only switch texture and blend. Canvas particles and flares
 * are drawn by separate calls, each opening a batch with its own projection. PlaceText stands
 * outside the class and works out where a text's pixels lie in the world.
 */
#include "engine/backends/sdl/effects_pass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/backends/sdl/font_atlas.h"
#include "engine/backends/sdl/scene_view.h"
#include "engine/backends/sdl/sprite_batch.h"
#include "engine/backends/sdl/texture_cache.h"
#include "engine/render/material.h"
#include "engine/render/render_frame.h"

namespace engine {

namespace {

constexpr int kGlowSize = 64;
// World height of one pixel of 3D text at character size 1.
constexpr float kTextPixelWorld = 0.1f;
constexpr int kTextMeshDefaultSize = 13;
constexpr int kTextMeshRasterSize = 64;

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A null material blends by alpha. The match is case-sensitive and may sit anywhere in the shader
// name.
SpriteBatch::Blend BlendOf(const Material* m) {
    return m && m->shader.find("Additive") != std::string::npos ? SpriteBatch::Blend::Additive
                                                                : SpriteBatch::Blend::Alpha;
}

// Masking with 31 keeps the shift within 32 bits: layer 33 tests bit 1.
bool Visible(int layer, const SceneView& view) { return (view.cullingMask & (1 << (layer & 31))) != 0; }

}  // namespace

EffectsPass::EffectsPass(SpriteBatch& batch, TextureCache& textures, FontAtlas& font)
    : batch_(batch), textures_(textures), font_(font) {
    std::vector<uint8_t> pixels(size_t(kGlowSize) * kGlowSize * 4);
    for (int y = 0; y < kGlowSize; ++y) {
        for (int x = 0; x < kGlowSize; ++x) {
            // Distance is measured from pixel centres, with the square spanning -1 to 1. Squaring
            // the fall-off softens the edge: halfway out alpha is about 255 * 0.25 = 64, and
            // outside the inscribed circle it is 0.
            const float dx = (float(x) + 0.5f) / kGlowSize * 2 - 1, dy = (float(y) + 0.5f) / kGlowSize * 2 - 1;
            const float fall = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy));
            uint8_t* p = &pixels[size_t(y * kGlowSize + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::lround(255 * fall * fall));
        }
    }
    glow_ = MakeTexture(kGlowSize, kGlowSize, pixels.data(), GL_CLAMP_TO_EDGE);
}

EffectsPass::~EffectsPass() { glDeleteTextures(1, &glow_); }

void EffectsPass::Draw(const SceneView& view, const RenderFrame& frame) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Depth is tested but not written, so see-through quads don't cut holes in each other;
    // whatever comes later in this order blends over what came before.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    batch_.Begin(view.viewProjection, view.fog);
    DrawTrails(view, frame);
    DrawParticles(view, frame);
    DrawTexts(view, frame);
    batch_.End();
    glDepthMask(GL_TRUE);
}

void EffectsPass::DrawBatch(const RenderFrame& frame, const ParticleBatch& b, Vector3 right, Vector3 up) {
    const Material* m = b.material;
    const Color tint = m ? m->color() : Color::White();
    // An untextured particle gets the round glow, where an untextured trail gets plain white.
    batch_.SetTexture(m && m->mainTexture() ? textures_.Get(m->mainTexture()) : glow_);
    batch_.SetBlend(BlendOf(m));
    for (uint32_t i = b.first; i < b.first + b.count; ++i) {
        const ParticleQuad& p = frame.particleQuads[i];
        const float half = p.size * 0.5f;
        const Vector3 r = right * half, u = up * half;
        const Color c = Multiply(p.color, tint);
        batch_.AddQuad(SpriteBatch::MakeVertex(p.centre - r - u, {0, 0}, c),
                       SpriteBatch::MakeVertex(p.centre - r + u, {0, 1}, c),
                       SpriteBatch::MakeVertex(p.centre + r + u, {1, 1}, c),
                       SpriteBatch::MakeVertex(p.centre + r - u, {1, 0}, c));
    }
}

void EffectsPass::DrawParticles(const SceneView& view, const RenderFrame& frame) {
    for (const ParticleBatch& b : frame.particles)
        if (b.canvas < 0 && Visible(b.layer, view)) DrawBatch(frame, b, view.right, view.up);
}

void EffectsPass::DrawCanvasParticles(const RenderFrame& frame, int canvas, const Matrix4x4& toClip, bool depthTest) {
    bool begun = false;
    for (const ParticleBatch& b : frame.particles) {
        if (b.canvas != canvas) continue;
        // GL state and the batch are set up at the first match, so a canvas without particles
        // changes nothing.
        if (!begun) {
            if (depthTest) glEnable(GL_DEPTH_TEST);
            else glDisable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            batch_.Begin(toClip, {});
            begun = true;
        }
        DrawBatch(frame, b, {1, 0, 0}, {0, 1, 0});
    }
    if (!begun) return;
    batch_.End();
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

void EffectsPass::DrawTrails(const SceneView& view, const RenderFrame& frame) {
    for (const TrailItem& trail : frame.trails) {
        if (!Visible(trail.layer, view)) continue;
        const TrailPoint* points = frame.trailPoints.data() + trail.first;
        const int count = int(trail.count);
        const Material* m = trail.material;
        const Color c = m ? m->color() : Color::White();
        batch_.SetTexture(m && m->mainTexture() ? textures_.Get(m->mainTexture()) : textures_.white());
        batch_.SetBlend(BlendOf(m));
        // Each point gets a cross-piece perpendicular to the ribbon and to the view.
        Vector3 prevLeft, prevRight;
        for (int i = 0; i < count; ++i) {
            const Vector3 p = points[i].position;
            // The direction spans both neighbours; the clamps make it one-sided at the ends and
            // zero for a lone point.
            const Vector3 along = points[std::min(i + 1, count - 1)].position - points[std::max(i - 1, 0)].position;
            Vector3 side = Vector3::Cross(along, view.eye - p);
            const float length = side.Magnitude();
            // Repeated points, or a ribbon running straight at the eye, leave no cross product to
            // normalise, so the view's right axis steps in.
            if (length < 1e-6f) side = view.right;
            else side = side / length;
            const Vector3 half = side * (points[i].width * 0.5f);
            const Vector3 left = p - half, right = p + half;
            // The first point only sets the starting edge. Past it count is at least 2, so the
            // divisor below can't be zero. v follows the index, not the distance: five points give
            // 0, 0.25, 0.5, 0.75 and 1.
            if (i > 0) {
                const float v0 = float(i - 1) / float(count - 1), v1 = float(i) / float(count - 1);
                batch_.AddQuad(SpriteBatch::MakeVertex(prevLeft, {0, v0}, c), SpriteBatch::MakeVertex(left, {0, v1}, c),
                               SpriteBatch::MakeVertex(right, {1, v1}, c), SpriteBatch::MakeVertex(prevRight, {1, v0}, c));
            }
            prevLeft = left;
            prevRight = right;
        }
    }
}

TextPlacement PlaceText(const TextItem& tm, std::string_view text, Vector3 right, Vector3 up, FontAtlas& font,
                        TextLayout& layout, std::vector<TextRun>& runs) {
    // Glyphs rasterised at a fixed size, scaled into the world.
    const int size = tm.fontSize > 0 ? tm.fontSize : kTextMeshDefaultSize;
    // Font size 32 gives a raster scale of 2. At character size and scale 1 a pixel is then 0.1 /
    // 2 = 0.05 units, so 64 raster pixels span 3.2 units, the same as 32 pixels at 0.1.
    const float rasterScale = float(kTextMeshRasterSize) / float(size);
    TextStyle style;
    style.color = tm.color;
    style.size = size;
    // The anchor counts row by row in threes: 4 is column 1, row 1, which moves the origin left by
    // half the width and up by half the height.
    const int column = int(tm.anchor) % 3, row = int(tm.anchor) / 3;
    style.align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
    ParseRichText(text, style, runs);
    layout.Layout(text, runs, rasterScale, 0, 1, font);
    const float worldPerPixel = tm.characterSize * kTextPixelWorld / rasterScale * tm.scale;
    const float left = -layout.width() * (float(column) * 0.5f);
    const float top = layout.height() * (float(row) * 0.5f);
    const Vector3 ex = right * worldPerPixel, ey = up * worldPerPixel;
    return {tm.position + ex * left + ey * top, ex, ey};
}

void EffectsPass::DrawTexts(const SceneView& view, const RenderFrame& frame) {
    if (!font_.loaded()) return;
    for (const TextItem& tm : frame.texts) {
        if (!Visible(tm.layer, view)) continue;
        const TextPlacement at = PlaceText(tm, frame.TextOf(tm), view.right, view.up, font_, layout_, runs_);
        // Asked for after PlaceText has laid the text out, since texture() uploads whatever glyphs
        // have been packed up to then.
        batch_.SetTexture(font_.texture());
        batch_.SetBlend(BlendOf(tm.material));
        for (const TextLayout::Quad& q : layout_.quads()) {
            batch_.AddQuad(SpriteBatch::MakeVertex(at.At(q.x0, q.y0), {q.u0, q.v0}, q.color),
                           SpriteBatch::MakeVertex(at.At(q.x0, q.y1), {q.u0, q.v1}, q.color),
                           SpriteBatch::MakeVertex(at.At(q.x1, q.y1), {q.u1, q.v1}, q.color),
                           SpriteBatch::MakeVertex(at.At(q.x1, q.y0), {q.u1, q.v0}, q.color));
        }
    }
}

void EffectsPass::DrawFlares(const SceneView& view, const std::vector<FlareItem>& flares) {
    if (flares.empty()) return;
    const float w = float(view.pixelWidth), h = float(view.pixelHeight);
    Matrix4x4 pixels;
    // Maps pixels to clip space: on a view 800 wide, x = 400 becomes 400 * 2 / 800 - 1 = 0.
    pixels(0, 0) = 2 / w;
    pixels(1, 1) = 2 / h;
    pixels(0, 3) = -1;
    pixels(1, 3) = -1;
    glDisable(GL_DEPTH_TEST);
    batch_.Begin(pixels, {});
    batch_.SetTexture(glow_);
    batch_.SetBlend(SpriteBatch::Blend::Additive);
    for (const FlareItem& flare : flares) {
        if (!Visible(flare.layer, view)) continue;
        const Vector3 s = WorldToScreenPoint(view.viewProjection, flare.position, w, h);
        // The centre alone decides: once it leaves the view or has no positive depth, the whole
        // glow goes, even if part would still reach in.
        if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > w || s.y > h) continue;
        // At brightness 1 the quad is half the view's height: 360 pixels on a view of 720.
        const float half = 0.25f * h * flare.brightness;
        const Color c = flare.color;
        batch_.AddQuad(SpriteBatch::MakeVertex({s.x - half, s.y - half, 0}, {0, 0}, c),
                       SpriteBatch::MakeVertex({s.x - half, s.y + half, 0}, {0, 1}, c),
                       SpriteBatch::MakeVertex({s.x + half, s.y + half, 0}, {1, 1}, c),
                       SpriteBatch::MakeVertex({s.x + half, s.y - half, 0}, {1, 0}, c));
    }
    batch_.End();
}

}  // namespace engine

#pragma once
#include <string_view>
#include <vector>

#include "engine/backends/sdl/gl.h"
#include "engine/math/matrix.h"
#include "engine/backends/sdl/text_layout.h"
#include "engine/ui/rich_text.h"

namespace engine {

class FontAtlas;
class Material;
class RenderFrame;
class SpriteBatch;
class TextureCache;
struct FlareItem;
struct ParticleBatch;
struct SceneView;
struct TextItem;

// A 3D text laid out as the pass draws it, facing a viewer whose axes are `right` and `up`: a
// laid-out pixel (x, y) of `layout` lies at origin + ex * x + ey * y in the world.
struct TextPlacement {
    Vector3 origin, ex, ey;
    Vector3 At(float x, float y) const { return origin + ex * x + ey * y; }
};
TextPlacement PlaceText(const TextItem& text, std::string_view chars, Vector3 right, Vector3 up, FontAtlas& font,
                        TextLayout& layout, std::vector<TextRun>& runs);

// What a camera sees besides meshes: particles as quads facing it, trails as ribbons turned
// towards it, 3D texts facing it, and lens flares as glows over the view. Particles and
// trails blend by alpha, or add up when their material's shader name says "Additive".
class EffectsPass {
public:
    EffectsPass(SpriteBatch& batch, TextureCache& textures, FontAtlas& font);
    ~EffectsPass();
    EffectsPass(const EffectsPass&) = delete;
    EffectsPass& operator=(const EffectsPass&) = delete;

    void Draw(const SceneView& view, const RenderFrame& frame);
    // Screen-space glows, after every camera's scene.
    void DrawFlares(const SceneView& view, const std::vector<FlareItem>& flares);
    // The particles of canvas `canvas`, in its pixels, facing the viewer.
    void DrawCanvasParticles(const RenderFrame& frame, int canvas, const Matrix4x4& toClip, bool depthTest);

private:
    void DrawParticles(const SceneView& view, const RenderFrame& frame);
    void DrawBatch(const RenderFrame& frame, const ParticleBatch& batch, Vector3 right, Vector3 up);
    void DrawTrails(const SceneView& view, const RenderFrame& frame);
    void DrawTexts(const SceneView& view, const RenderFrame& frame);

    SpriteBatch& batch_;
    TextureCache& textures_;
    FontAtlas& font_;
    GLuint glow_ = 0;  // soft round spot: particles without a texture, flares
    std::vector<TextRun> runs_;
    TextLayout layout_;
};

}  // namespace engine

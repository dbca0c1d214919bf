#pragma once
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

#pragma once
#include <vector>

#include "engine/backends/sdl/effects_pass.h"
#include "engine/backends/sdl/mesh_pass.h"
#include "engine/backends/sdl/scene_view.h"
#include "engine/backends/sdl/sky_renderer.h"

namespace engine {

class RenderFrame;
class UIRenderer;
struct CanvasDraw;
struct RenderView;

// Draws the recorded views in order into the bound framebuffer: each one's clear (sky, solid
// colour, depth only or nothing), the meshes, the effects and the canvases drawn through its
// camera, all under the frame's ambient light, lights and fog; then the overlay canvases.
class SceneRenderer {
public:
    SceneRenderer(MeshCache& meshes, TextureCache& textures, SpriteBatch& batch, FontAtlas& font, UIRenderer& ui);

    // `width` x `height`: the pixels of the target, which may be smaller than the screen by
    // `scale`.
    void Render(const RenderFrame& frame, int width, int height, float scale);
    // The canvases that draw over everything, laid out in the window's `screenWidth` x
    // `screenHeight` pixels, into the target's `width` x `height` ones.
    void DrawOverlayCanvases(const RenderFrame& frame, int width, int height, int screenWidth, int screenHeight);

private:
    SceneView ViewOf(const RenderView& v, const RenderFrame& frame, int width, int height) const;
    void GatherLighting(const RenderFrame& frame, Vector3 eye);
    void Clear(const RenderView& v, const SceneView& view);
    void DrawCanvas(const RenderFrame& frame, int index, const Matrix4x4& toClip, float clipScale);

    SkyRenderer sky_;
    MeshPass meshPass_;
    EffectsPass effectsPass_;
    UIRenderer& ui_;
    SceneLighting lighting_;
    struct Candidate {
        float distanceSq;
        int index;
    };
    std::vector<Candidate> candidates_;
};

}  // namespace engine

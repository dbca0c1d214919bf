#pragma once
#include <vector>

#include "engine/backends/sdl/effects_pass.h"
#include "engine/backends/sdl/mesh_pass.h"
#include "engine/backends/sdl/scene_view.h"
#include "engine/backends/sdl/sky_renderer.h"

namespace engine {

class Camera;

// Draws every enabled camera's view in increasing depth into the bound framebuffer: its
// clear (sky, solid colour, depth only or nothing), the meshes, then the effects, all under
// the frame's ambient light, lights and fog.
class SceneRenderer {
public:
    SceneRenderer(MeshCache& meshes, TextureCache& textures, SpriteBatch& batch, FontAtlas& font);

    // `width` x `height`: the pixels of the target, which may be smaller than the screen.
    void Render(int width, int height);

private:
    SceneView ViewOf(const Camera& camera, int width, int height) const;
    void GatherLighting(Vector3 eye);
    void Clear(const Camera& camera, const SceneView& view);

    SkyRenderer sky_;
    MeshPass meshPass_;
    EffectsPass effectsPass_;
    SceneLighting lighting_;
    std::vector<Camera*> cameras_;
    struct Candidate {
        float distanceSq;
        int index;
    };
    std::vector<Candidate> candidates_;
};

}  // namespace engine

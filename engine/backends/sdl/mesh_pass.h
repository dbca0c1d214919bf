#pragma once
#include <vector>

#include "engine/backends/sdl/gl_program.h"
#include "engine/backends/sdl/mesh_cache.h"
#include "engine/math/matrix.h"

namespace engine {

class Material;
class TextureCache;
struct SceneLighting;
struct SceneView;

// Draws the mesh renderers a camera sees: opaque ones first from near to far (so hidden
// pixels are not shaded), then see-through ones (by render queue or colour alpha) from far to
// near with blending. The sky goes between the two, where nothing opaque was drawn. Lit by ambient, one directional
// light and nearby point and spot lights, in linear fog; "_Color" x "_BaseColor" x the main
// texture (with its offset and scale), plus "_EmissionColor" when set.
class MeshPass {
public:
    MeshPass(MeshCache& meshes, TextureCache& textures);

    // Gathers what the camera sees and draws the opaque part.
    void DrawOpaque(const SceneView& view, const SceneLighting& lighting);
    void DrawTransparent(const SceneView& view, const SceneLighting& lighting);

private:
    struct Item {
        const Material* material;
        const MeshCache::Entry* mesh;
        Matrix4x4 model;
        Vector3 centre;  // bounding sphere in the world
        float radius;
        float distance;
    };
    void SetFrameUniforms(const SceneView& view, const SceneLighting& lighting);
    void DrawItem(const Item& item, const SceneLighting& lighting);

    MeshCache& meshes_;
    TextureCache& textures_;
    // The shader built with or without sampling the main texture, and where its uniforms are.
    struct Variant {
        explicit Variant(bool textured);
        GlProgram program;
        GLint modelLoc, normalLoc, viewProjLoc, uvLoc, colorLoc, emissionLoc, unlitLoc, textureLoc;
        GLint ambientLoc, sunDirLoc, sunColorLoc, lightCountLoc, lightPosLoc, lightColorLoc, lightDirLoc;
        GLint eyeLoc, fogLoc, fogColorLoc;
    };
    // Only the lights whose reach overlaps the item, so its pixels skip the rest.
    void SetItemLights(const Variant& v, const Item& item, const SceneLighting& lighting);

    Variant plain_, textured_;
    const Variant* current_ = nullptr;
    std::vector<Item> opaque_, transparent_;
};

}  // namespace engine

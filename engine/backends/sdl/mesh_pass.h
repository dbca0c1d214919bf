#pragma once
#include <vector>

#include "engine/backends/sdl/gl_program.h"
#include "engine/backends/sdl/mesh_cache.h"
#include "engine/math/matrix.h"

namespace engine {

class Material;
class TextureCache;
struct DrawItem;
struct SceneLighting;
struct SceneView;

// Draws the recorded mesh items a camera sees: opaque ones first by sort key, then from near
// to far (so hidden pixels are not shaded), then see-through ones by sort key, then from far to
// near, with blending; equal ones in the record's order.
// The sky goes between the two, where nothing opaque was drawn. Lit by ambient, one
// directional light and nearby point and spot lights, in linear fog; "_Color" x "_BaseColor"
// (its colour scaled by "_BaseColorRGBIntensity" when set) x the main texture (with its offset
// and scale), x twice the detail texture "_DetailAlbedoMap" (with its own offset and scale)
// under the keyword "_DETAIL_MULX2", plus "_EmissionColor" when set.
class MeshPass {
public:
    MeshPass(MeshCache& meshes, TextureCache& textures);

    // Gathers what the camera sees and draws the opaque part.
    void DrawOpaque(const SceneView& view, const SceneLighting& lighting, const std::vector<DrawItem>& items);
    void DrawTransparent(const SceneView& view, const SceneLighting& lighting);

private:
    struct Item {
        const Material* material;
        const MeshCache::Entry* mesh;
        uint32_t indexStart, indexCount;
        Matrix4x4 model;
        Vector3 centre;  // bounding sphere in the world
        float radius;
        float distance;
        int sortKey;
        uint32_t order;  // place in the record: a renderer's materials draw in slot order
    };
    void SetFrameUniforms(const SceneView& view, const SceneLighting& lighting);
    void DrawOne(const Item& item, const SceneLighting& lighting);

    MeshCache& meshes_;
    TextureCache& textures_;
    // The shader built with or without sampling the main texture and the detail texture, and
    // where its uniforms are.
    struct Variant {
        Variant(bool textured, bool detailed);
        GlProgram program;
        GLint modelLoc, normalLoc, viewProjLoc, uvLoc, detailUvLoc, colorLoc, emissionLoc, unlitLoc, textureLoc, detailLoc;
        GLint ambientLoc, sunDirLoc, sunColorLoc, lightCountLoc, lightPosLoc, lightColorLoc, lightDirLoc;
        GLint eyeLoc, fogLoc, fogColorLoc;
    };
    // Only the lights whose reach overlaps the item, so its pixels skip the rest.
    void SetItemLights(const Variant& v, const Item& item, const SceneLighting& lighting);

    Variant plain_, textured_, plainDetailed_, texturedDetailed_;
    const Variant* current_ = nullptr;
    std::vector<Item> opaque_, transparent_;
};

}  // namespace engine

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
    // Starts a run of draws: the GL state the pass tracks is unknown again.
    void BeginDraws(const SceneView& view, const SceneLighting& lighting);
    void DrawOne(const Item& item);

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
    // What a material asks of the shader, worked out when the drawn material changes.
    struct MaterialLook {
        const Material* material = nullptr;
        const Variant* variant = nullptr;
        GLuint texture = 0, detail = 0;
    };
    // Per program, the values its uniforms hold, so that a draw sends only what changed.
    struct ProgramState {
        long frameUniforms = -1;  // the run of draws whose view and lights it holds
        const Material* material = nullptr;
        Matrix4x4 model;
        bool modelSet = false;
        uint32_t lightMask = ~0u;  // the lights of `lighting_` it holds, a bit each
    };
    void UseMaterial(const Material& m);
    void SetFrameUniforms(const Variant& v, ProgramState& state);
    void SetMaterialUniforms(const Variant& v, const Material& m);
    // Only the lights whose reach overlaps the item, so its pixels skip the rest.
    void SetItemLights(const Variant& v, ProgramState& state, const Item& item);
    void BindTexture(int unit, GLuint texture);
    ProgramState& StateOf(const Variant& v);

    Variant plain_, textured_, plainDetailed_, texturedDetailed_;
    std::vector<Item> opaque_, transparent_;
    // GL state of the current run of draws (BeginDraws).
    const SceneView* view_ = nullptr;
    const SceneLighting* lighting_ = nullptr;
    long run_ = 0;
    const Variant* current_ = nullptr;
    MaterialLook look_;
    GLuint vao_ = 0;
    GLuint boundTextures_[2] = {0, 0};
    int activeUnit_ = -1;
    ProgramState states_[4];
};

}  // namespace engine

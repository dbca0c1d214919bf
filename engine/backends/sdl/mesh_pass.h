#pragma once
#include <array>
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
// near, with blending; equal ones in the record's order. Items of one geometry and shader draw
// in one instanced call.
// The sky goes between the two, where nothing opaque was drawn. Lit by ambient, one
// directional light and nearby point and spot lights, in linear fog; "_Color" x "_BaseColor"
// (its colour scaled by "_BaseColorRGBIntensity" when set) x the main texture (with its offset
// and scale), x twice the detail texture "_DetailAlbedoMap" (with its own offset and scale)
// under the keyword "_DETAIL_MULX2", plus "_EmissionColor" when set.
class MeshPass {
public:
    MeshPass(MeshCache& meshes, TextureCache& textures);
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Gathers what the camera sees and draws the opaque part.
    void DrawOpaque(const SceneView& view, const SceneLighting& lighting, const std::vector<DrawItem>& items);
    void DrawTransparent(const SceneView& view, const SceneLighting& lighting);

private:
    // The shader built with or without sampling the main texture, the detail texture and
    // adding point and spot lights (a bit each of `kind`), and where its uniforms are. Pixels
    // no such light reaches skip that work, which a software rasteriser would otherwise do for
    // each of them.
    enum Kind { kTextured = 1, kDetailed = 2, kPointLights = 4, kKinds = 8 };
    struct Variant {
        explicit Variant(int kind);
        GlProgram program;
        GLint viewProjLoc, textureLoc, detailLoc;
        GLint ambientLoc, sunDirLoc, sunColorLoc, lightCountLoc, lightPosLoc, lightColorLoc, lightDirLoc;
        GLint eyeLoc, fogLoc, fogColorLoc;
    };
    // What a material asks of the shader, worked out once per frame for each material drawn.
    struct Look {
        const Material* material = nullptr;
        int kind = 0;  // textured, detailed
        GLuint texture = 0, detail = 0;
        Vector4 color, emission;  // emission's w: 1 when unlit
        Vector4 uv, detailUv;     // scale xy, offset zw
    };
    struct Item {
        const MeshCache::Entry* mesh;
        uint32_t indexStart, indexCount;
        Matrix4x4 model;
        Vector3 centre;  // bounding sphere in the world
        float radius;
        float distance;
        int sortKey;
        uint32_t order;  // place in the record: a renderer's materials draw in slot order
        uint32_t look;   // into looks_
        uint32_t lightMask;  // the lights of the view whose reach overlaps the item, a bit each
    };
    // One instanced call: items of one geometry, shader, textures and lights, each instance
    // with its own transform and material values, in the order the items sort.
    struct Draw {
        const Variant* variant;
        GLuint texture, detail, vao;
        uint32_t indexStart, indexCount;
        int sortKey;
        uint32_t lightMask;
        uint32_t firstInstance, instanceCount;
        bool Takes(const Draw& other) const;
    };
    // Per instance, as the instance attributes read it.
    struct Instance {
        float model[16];
        Vector4 color, emission, uv, detailUv;
    };
    // Per program, the values its uniforms hold, so that a draw sends only what changed.
    struct ProgramState {
        long frameUniforms = -1;  // the run of draws whose view and lights it holds
        uint32_t lightMask = ~0u;
    };

    uint32_t LookOf(const Material& m);
    uint32_t LightMaskOf(Vector3 centre, float radius) const;
    Draw DrawOf(const Item& item) const;
    static void Fill(Instance& in, const Matrix4x4& model, const Look& look);
    // Opaque items of one kind gather into one draw where the first of them stood; see-through
    // ones only while they follow each other, so they still blend from far to near.
    void GatherOpaqueDraws();
    void GatherTransparentDraws();
    void UploadInstances();
    // Starts a run of draws: the GL state the pass tracks is unknown again.
    void BeginDraws(const SceneView& view, const SceneLighting& lighting);
    void Submit(const Draw& draw);
    void SetFrameUniforms(const Variant& v, ProgramState& state);
    void SetLights(const Variant& v, ProgramState& state, uint32_t mask);
    void BindTexture(int unit, GLuint texture);
    ProgramState& StateOf(const Variant& v);

    MeshCache& meshes_;
    TextureCache& textures_;
    std::array<Variant, kKinds> variants_;
    std::vector<Look> looks_;
    std::vector<Item> opaque_, transparent_;
    std::vector<Draw> opaqueDraws_, transparentDraws_;
    std::vector<uint32_t> drawOf_;  // per opaque item, its draw
    std::vector<Instance> instances_;
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;  // bytes
    // GL state of the current run of draws (BeginDraws).
    const SceneView* view_ = nullptr;
    const SceneLighting* lighting_ = nullptr;
    long run_ = 0;
    const Variant* current_ = nullptr;
    GLuint vao_ = 0;
    GLuint boundTextures_[2] = {0, 0};
    int activeUnit_ = -1;
    std::array<ProgramState, kKinds> states_;
};

}  // namespace engine

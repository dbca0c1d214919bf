/*
 * Turns a camera's recorded items into instanced OpenGL calls, in two phases that share one
 * gather. DrawOpaque culls the items, works out each material's Look and the lights that reach
 * each item, sorts, groups matching items into Draws, writes their instances to one buffer and
 * submits the opaque part. DrawTransparent submits the rest from that buffer, so it has to follow
 * DrawOpaque for the same view while the meshes and textures still exist. Submit skips GL calls
 * that would change nothing, from state that BeginDraws resets for each phase.
 */
#include "engine/backends/sdl/mesh_pass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/backends/sdl/scene_view.h"
#include "engine/backends/sdl/texture_cache.h"
#include "engine/render/material.h"
#include "engine/render/render_frame.h"

namespace engine {

namespace {

// Ambient and sunlight per vertex (exact on the flat faces of the engine's meshes, smooth on
// round ones); point and spot lights per pixel, as they vary across large faces.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;  // and 4, 5, 6: per instance from here on
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;  // rgb; w 1 when unlit
layout(location = 9) in vec4 iUvTransform;  // scale xy, offset zw
layout(location = 10) in vec4 iDetailUvTransform;
uniform mat4 uViewProjection;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec2 vDetailUv;
out vec3 vLight;
flat out vec4 vColor;
flat out vec3 vEmission;
flat out int vUnlit;
void main() {
    vec4 world = iModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    // Normals go through the inverse transpose, which for a rotation and scale is the
    // rotation with the inverse scale.
    mat3 m = mat3(iModel);
    mat3 normalMatrix = mat3(m[0] / dot(m[0], m[0]), m[1] / dot(m[1], m[1]), m[2] / dot(m[2], m[2]));
    vNormal = normalize(normalMatrix * aNormal);
    vUv = aUv * iUvTransform.xy + iUvTransform.zw;
    vDetailUv = aUv * iDetailUvTransform.xy + iDetailUvTransform.zw;
    vUnlit = iEmission.w > 0.5 ? 1 : 0;
    vLight = vUnlit != 0 ? vec3(1.0) : uAmbient + uSunColor * max(dot(vNormal, -uSunDirection), 0.0);
    vColor = iColor;
    vEmission = iEmission.rgb;
    gl_Position = uViewProjection * world;
}
)";

// Without a texture the white one would be sampled for nothing, which costs a software
// rasteriser dearly, so untextured draws use a variant that skips it.
const char* kFragmentShader = R"(
const int kMaxLights = 8;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec2 vDetailUv;
in vec3 vLight;
flat in vec4 vColor;
flat in vec3 vEmission;
flat in int vUnlit;
uniform sampler2D uTexture;
uniform sampler2D uDetail;
uniform int uLightCount;
uniform vec4 uLightPosition[kMaxLights];
uniform vec4 uLightColor[kMaxLights];
uniform vec3 uLightDirection[kMaxLights];
uniform vec3 uEye;
uniform vec3 uFog;  // start, end, enabled
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    vec4 albedo = vColor * texture(uTexture, vUv);
#else
    vec4 albedo = vColor;
#endif
#ifdef DETAILED
    albedo.rgb *= texture(uDetail, vDetailUv).rgb * 2.0;
#endif
    vec3 light = vLight;
#ifdef POINT_LIGHTS
    if (vUnlit == 0 && uLightCount > 0) {
        vec3 n = normalize(vNormal);
        for (int i = 0; i < uLightCount; ++i) {
            vec3 toLight = uLightPosition[i].xyz - vWorld;
            float dist = length(toLight);
            float range = uLightPosition[i].w;
            if (dist >= range) continue;
            vec3 l = toLight / max(dist, 1e-4);
            if (uLightColor[i].w > -1.5 && dot(-l, uLightDirection[i]) < uLightColor[i].w) continue;
            float fall = 1.0 - dist / range;
            light += uLightColor[i].rgb * fall * fall * max(dot(n, l), 0.0);
        }
    }
#endif
    vec3 c = albedo.rgb * light + vEmission;
    if (uFog.z > 0.5) {
        float f = clamp((uFog.y - distance(vWorld, uEye)) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
        c = mix(uFogColor, c, f);
    }
    fragColor = vec4(c, albedo.a);
}
)";

// Rounding margin for the light-reach test, in world units.
constexpr float kLightReachSlack = 0.01f;

struct Ids {
    int color = Material::PropertyToID("_Color");
    int baseColor = Material::PropertyToID("_BaseColor");
    int intensity = Material::PropertyToID("_BaseColorRGBIntensity");
    int emission = Material::PropertyToID("_EmissionColor");
    int mainTex = Material::PropertyToID("_MainTex");
    int detail = Material::PropertyToID("_DetailAlbedoMap");
    int detailKeyword = Material::PropertyToID("_DETAIL_MULX2");
};
const Ids& PropertyIds() {
    static const Ids ids;
    return ids;
}

// The intensity scales rgb but not alpha, so it can't change the blending; without the property it
// counts as 1. Colours (1, 0.5, 1, 1) and (0.5, 0.5, 0.5, 0.8) with intensity 2 give (1, 0.5, 1,
// 0.8).
Color MaterialColor(const Material& m) {
    const Ids& ids = PropertyIds();
    const Color a = m.GetColor(ids.color), b = m.GetColor(ids.baseColor);
    const float k = m.HasProperty(ids.intensity) ? m.GetFloat(ids.intensity) : 1;
    return {a.r * b.r * k, a.g * b.g * k, a.b * b.b * k, a.a * b.a};
}

// The detail texture counts only under its keyword.
std::shared_ptr<Texture> DetailOf(const Material& m) {
    const Ids& ids = PropertyIds();
    const auto& keywords = m.keywords();
    if (std::find(keywords.begin(), keywords.end(), ids.detailKeyword) == keywords.end()) return nullptr;
    return m.GetTexture(ids.detail);
}

// GLSL wants #version before anything else, so kFragmentShader carries none and the switches go in
// between.
std::string FragmentSource(bool textured, bool detailed, bool pointLights) {
    return std::string("#version 330 core\n") + (textured ? "#define TEXTURED\n" : "") +
           (detailed ? "#define DETAILED\n" : "") + (pointLights ? "#define POINT_LIGHTS\n" : "") + kFragmentShader;
}

// Goes by the shader's name: "Custom/UnlitFog" counts, "Custom/MyUnlit" doesn't.
bool IsUnlit(const Material& m) { return m.shader.starts_with("Unlit") || m.shader.find("/Unlit") != std::string::npos; }

}  // namespace

MeshPass::Variant::Variant(int kind)
    : program(kVertexShader,
              FragmentSource((kind & kTextured) != 0, (kind & kDetailed) != 0, (kind & kPointLights) != 0).c_str()) {
    viewProjLoc = program.Uniform("uViewProjection");
    textureLoc = program.Uniform("uTexture");
    detailLoc = program.Uniform("uDetail");
    ambientLoc = program.Uniform("uAmbient");
    sunDirLoc = program.Uniform("uSunDirection");
    sunColorLoc = program.Uniform("uSunColor");
    lightCountLoc = program.Uniform("uLightCount");
    lightPosLoc = program.Uniform("uLightPosition");
    lightColorLoc = program.Uniform("uLightColor");
    lightDirLoc = program.Uniform("uLightDirection");
    eyeLoc = program.Uniform("uEye");
    fogLoc = program.Uniform("uFog");
    fogColorLoc = program.Uniform("uFogColor");
    // glUniform1i writes to the program in use, hence Use first. The units are kept in the
    // program: 0 and 1, as Submit binds the textures.
    program.Use();
    glUniform1i(textureLoc, 0);
    glUniform1i(detailLoc, 1);
}

// Each variant stands at the index equal to its kind bits, by which DrawOf picks it, so the list
// has to keep its order. Needs a current GL context.
MeshPass::MeshPass(MeshCache& meshes, TextureCache& textures)
    : meshes_(meshes),
      textures_(textures),
      variants_{Variant(0), Variant(1), Variant(2), Variant(3), Variant(4), Variant(5), Variant(6), Variant(7)} {
    opaque_.reserve(1024);
    transparent_.reserve(256);
    glGenBuffers(1, &instanceBuffer_);
}

MeshPass::~MeshPass() { glDeleteBuffers(1, &instanceBuffer_); }

void MeshPass::BeginDraws(const SceneView& view, const SceneLighting& lighting) {
    view_ = &view;
    lighting_ = &lighting;
    // A new run number makes the programs' frame uniforms stale, so SetFrameUniforms sends them
    // again on first use.
    ++run_;
    current_ = nullptr;
    vao_ = 0;
    boundTextures_[0] = boundTextures_[1] = 0;
    activeUnit_ = -1;
    // Other passes bind their own programs, arrays, buffers and textures between these runs.
    for (ProgramState& state : states_) {
        state.frameUniforms = -1;
        // Stands for "lights unknown": with fewer than 32 lights no real mask has all bits set, so
        // a program's first SetLights in a run goes through.
        state.lightMask = ~0u;
    }
    // glVertexAttribPointer records the buffer bound here, so Submit relies on this binding
    // lasting through the run.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
}

// `v` has to be an element of variants_, not a copy, as its index comes from its address.
MeshPass::ProgramState& MeshPass::StateOf(const Variant& v) { return states_[size_t(&v - variants_.data())]; }

// Writes to the program in use, so Submit switches to `v` first. A program that comes back within
// the run skips the work.
void MeshPass::SetFrameUniforms(const Variant& v, ProgramState& state) {
    if (state.frameUniforms == run_) return;
    state.frameUniforms = run_;
    const SceneView& view = *view_;
    const SceneLighting& lighting = *lighting_;
    glUniformMatrix4fv(v.viewProjLoc, 1, GL_FALSE, view.viewProjection.m);
    glUniform3f(v.ambientLoc, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
    glUniform3f(v.sunDirLoc, lighting.sunDirection.x, lighting.sunDirection.y, lighting.sunDirection.z);
    glUniform3f(v.sunColorLoc, lighting.sunColor.r, lighting.sunColor.g, lighting.sunColor.b);
    glUniform3f(v.eyeLoc, view.eye.x, view.eye.y, view.eye.z);
    glUniform3f(v.fogLoc, view.fog.start, view.fog.end, view.fog.enabled ? 1.0f : 0.0f);
    glUniform3f(v.fogColorLoc, view.fog.color.r, view.fog.color.g, view.fog.color.b);
}

// Returns an index because looks_ can reallocate as it grows; it holds until the next DrawOpaque
// clears the list. Materials are matched by address, but items of two equal ones can still share a
// Draw.
uint32_t MeshPass::LookOf(const Material& m) {
    // Few materials per frame: the last one found is most often the next.
    for (size_t i = looks_.size(); i-- > 0;)
        if (looks_[i].material == &m) return uint32_t(i);
    const Ids& ids = PropertyIds();
    Look look;
    look.material = &m;
    look.texture = textures_.Get(m.mainTexture());
    const std::shared_ptr<Texture> detail = DetailOf(m);
    look.detail = detail ? textures_.Get(detail) : 0;
    const bool textured = look.texture != textures_.white();
    // The point-light bit isn't set here: it depends on where the item stands, so DrawOf adds it.
    look.kind = (textured ? kTextured : 0) | (detail ? kDetailed : 0);
    const Color color = MaterialColor(m);
    const Color emission = m.HasProperty(ids.emission) ? m.GetColor(ids.emission) : Color(0, 0, 0, 1);
    const Vector2 offset = m.GetTextureOffset(ids.mainTex), tiling = m.GetTextureScale(ids.mainTex);
    const Vector2 dOffset = m.GetTextureOffset(ids.detail), dTiling = m.GetTextureScale(ids.detail);
    look.color = {color.r, color.g, color.b, color.a};
    look.emission = {emission.r, emission.g, emission.b, IsUnlit(m) ? 1.0f : 0.0f};
    look.uv = {tiling.x, tiling.y, offset.x, offset.y};
    look.detailUv = {dTiling.x, dTiling.y, dOffset.x, dOffset.y};
    looks_.push_back(look);
    return uint32_t(looks_.size() - 1);
}

// Sets bit i for light i, whose range is in w. With range 10 and radius 2 the reach is 12.01, so a
// light 11 away (121 < 144.24) counts and one 13 away (169) doesn't.
uint32_t MeshPass::LightMaskOf(Vector3 centre, float radius) const {
    // A light reaches no pixel of the item when its range ends before the bounding sphere
    // starts; such lights add nothing to its pixels, which then skip them.
    const SceneLighting& lighting = *lighting_;
    uint32_t mask = 0;
    for (int i = 0; i < lighting.lightCount; ++i) {
        const Vector4& p = lighting.positions[size_t(i)];
        const float reach = p.w + radius + kLightReachSlack;
        if ((Vector3{p.x, p.y, p.z} - centre).SqrMagnitude() < reach * reach) mask |= 1u << i;
    }
    return mask;
}

void MeshPass::DrawOpaque(const SceneView& view, const SceneLighting& lighting, const std::vector<DrawItem>& items) {
    opaque_.clear();
    transparent_.clear();
    looks_.clear();
    // LightMaskOf reads this while gathering, before BeginDraws sets it.
    lighting_ = &lighting;
    for (uint32_t order = 0; order < uint32_t(items.size()); ++order) {
        const DrawItem& d = items[order];
        if (!(view.cullingMask & (1 << (d.layer & 31)))) continue;
        // Items keep the entry's address until DrawOf reads its vao, so no entry may be swept in
        // between.
        const MeshCache::Entry* mesh = meshes_.Get(d.mesh.get());
        if (!mesh) continue;
        const Matrix4x4& model = d.model;
        const Vector3 centre = model.MultiplyPoint3x4(mesh->centre);
        // The largest axis scale is the longest of the matrix's first three columns.
        float largestSq = 0;
        for (int c = 0; c < 3; ++c)
            largestSq = std::max(largestSq, model(0, c) * model(0, c) + model(1, c) * model(1, c) + model(2, c) * model(2, c));
        // Scaling by the longest axis keeps the sphere around an unevenly stretched mesh: scale
        // (1, 3, 2) turns radius 0.5 into 1.5.
        const float radius = mesh->radius * std::sqrt(largestSq);
        if (!view.SeesSphere(centre, radius)) continue;
        // The upload may be shorter than the record if the mesh changed since.
        const uint32_t start = std::min(d.indexStart, uint32_t(mesh->indexCount));
        // `start` is clamped first, so the subtraction can't wrap below zero. With 36 indices
        // uploaded, start 30 and count 12 become 30 and 6; start 40 becomes 36 with count 0.
        const uint32_t count = std::min(d.indexCount, uint32_t(mesh->indexCount) - start);
        const Item item{mesh,  start, count, model, centre, radius, (centre - view.eye).SqrMagnitude(), d.sortKey, order,
                        LookOf(*d.material), LightMaskOf(centre, radius)};
        if (d.sortKey >= Material::TransparentQueue) transparent_.push_back(item);
        else opaque_.push_back(item);
    }
    // The record order settles ties, as std::sort doesn't keep equal items in place by itself.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        if (a.sortKey != b.sortKey) return a.sortKey < b.sortKey;
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.order < b.order;
    });
    std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) {
        if (a.sortKey != b.sortKey) return a.sortKey < b.sortKey;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.order < b.order;
    });
    // The order matters: GatherOpaqueDraws sizes instances_ to its own items, dropping the
    // previous gather's, and GatherTransparentDraws appends behind them. One upload then serves
    // both phases.
    GatherOpaqueDraws();
    GatherTransparentDraws();
    UploadInstances();

    BeginDraws(view, lighting);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    // The engine's meshes wind clockwise on screen when seen from the front.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    for (const Draw& draw : opaqueDraws_) Submit(draw);
    glDisable(GL_CULL_FACE);
}

// Uses the Draws and instances DrawOpaque left. The GL state is set afresh, as other drawing may
// have come between.
void MeshPass::DrawTransparent(const SceneView& view, const SceneLighting& lighting) {
    if (transparentDraws_.empty()) return;
    BeginDraws(view, lighting);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_BLEND);
    // Alpha takes a source factor of one, so an opaque target stays opaque: 0.5 over 1 gives 0.5 +
    // 1 x 0.5 = 1, where a source-alpha factor would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested against the opaque surfaces but not written, so one see-through
    // surface doesn't hide another.
    glDepthMask(GL_FALSE);
    for (const Draw& draw : transparentDraws_) Submit(draw);
    // Turned back on because the mask also stops glClear from clearing depth.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

// Compares what is set once per call. Transform, colour, emission and uv values are per instance
// and may differ. The sort key is included so that joining never moves an item into another key's
// group.
bool MeshPass::Draw::Takes(const Draw& o) const {
    return variant == o.variant && texture == o.texture && detail == o.detail && vao == o.vao &&
           indexStart == o.indexStart && indexCount == o.indexCount && sortKey == o.sortKey && lightMask == o.lightMask;
}

// Kind 1 with a non-zero light mask picks variant 5, with mask 0 variant 1. The instance range
// starts empty; the Gather methods set it.
MeshPass::Draw MeshPass::DrawOf(const Item& item) const {
    const Look& look = looks_[item.look];
    const Variant& variant = variants_[size_t(look.kind | (item.lightMask ? kPointLights : 0))];
    return {&variant, look.texture, look.detail, item.mesh->vao, item.indexStart, item.indexCount, item.sortKey,
            item.lightMask, 0, 0};
}

void MeshPass::Fill(Instance& in, const Matrix4x4& model, const Look& look) {
    std::memcpy(in.model, model.m, sizeof(in.model));
    in.color = look.color;
    in.emission = look.emission;
    in.uv = look.uv;
    in.detailUv = look.detailUv;
}

// Counts each draw's items first, then writes the instances, so that those of one draw lie side by
// side. Items A, B, A give drawOf_ 0, 1, 0, counts 2 and 1, first instances 0 and 2, and the
// buffer order A, A, B.
void MeshPass::GatherOpaqueDraws() {
    opaqueDraws_.clear();
    drawOf_.resize(opaque_.size());
    for (size_t i = 0; i < opaque_.size(); ++i) {
        const Draw d = DrawOf(opaque_[i]);
        size_t k = 0;
        while (k < opaqueDraws_.size() && !opaqueDraws_[k].Takes(d)) ++k;
        if (k == opaqueDraws_.size()) opaqueDraws_.push_back(d);
        ++opaqueDraws_[k].instanceCount;
        drawOf_[i] = uint32_t(k);
    }
    uint32_t first = 0;
    for (Draw& d : opaqueDraws_) {
        d.firstInstance = first;
        first += d.instanceCount;
        d.instanceCount = 0;  // counted again as the instances are written
    }
    instances_.resize(first);
    for (size_t i = 0; i < opaque_.size(); ++i) {
        Draw& d = opaqueDraws_[drawOf_[i]];
        const Item& item = opaque_[i];
        Fill(instances_[d.firstInstance + d.instanceCount++], item.model, looks_[item.look]);
    }
}

// Looks only at the last draw: items A, A, B, A make three draws of 2, 1 and 1 instances, as
// joining the last A to the first two would blend it before B.
void MeshPass::GatherTransparentDraws() {
    transparentDraws_.clear();
    for (const Item& item : transparent_) {
        const Draw d = DrawOf(item);
        if (transparentDraws_.empty() || !transparentDraws_.back().Takes(d)) {
            transparentDraws_.push_back(d);
            transparentDraws_.back().firstInstance = uint32_t(instances_.size());
        }
        ++transparentDraws_.back().instanceCount;
        Fill(instances_.emplace_back(), item.model, looks_[item.look]);
    }
}

// The store grows to twice the need and never shrinks: 3000 bytes against a capacity of 2000 make
// it 6000. Without instances there are no draws either, so nothing is sent.
void MeshPass::UploadInstances() {
    if (instances_.empty()) return;
    const size_t bytes = instances_.size() * sizeof(Instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    if (bytes > instanceCapacity_) instanceCapacity_ = bytes * 2;
    // A fresh store each time, so the driver need not wait for the previous frame's draws.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instances_.data());
}

// glBindTexture acts on the active unit, so the unit switches first; a texture already bound there
// needs neither call.
void MeshPass::BindTexture(int unit, GLuint texture) {
    if (boundTextures_[unit] == texture) return;
    if (activeUnit_ != unit) {
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        activeUnit_ = unit;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    boundTextures_[unit] = texture;
}

void MeshPass::Submit(const Draw& draw) {
    const Variant& v = *draw.variant;
    ProgramState& state = StateOf(v);
    if (&v != current_) {
        v.program.Use();
        current_ = &v;
    }
    SetFrameUniforms(v, state);
    // A mask of 0 comes with a variant that doesn't use the light uniforms, so there is nothing to
    // send.
    if (draw.lightMask) SetLights(v, state, draw.lightMask);
    if (draw.detail) BindTexture(1, draw.detail);
    BindTexture(0, draw.texture);
    if (activeUnit_ != 0) {
        // Unit 0 stays the active one for the other passes.
        glActiveTexture(GL_TEXTURE0);
        activeUnit_ = 0;
    }
    if (vao_ != draw.vao) {
        glBindVertexArray(draw.vao);
        vao_ = draw.vao;
    }
    // This draw's instances, where the buffer holds them.
    const GLsizei stride = sizeof(Instance);
    // glDrawElementsInstanced has no first-instance argument, so the pointers shift instead:
    // firstInstance 3 starts 3 x sizeof(Instance) bytes in. They are set for each draw, since two
    // draws can share a vertex array but not their instances.
    const size_t base = size_t(draw.firstInstance) * sizeof(Instance);
    // A mat4 attribute takes four locations, one per column: 3 to 6 here.
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(MeshCache::kFirstInstanceAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(Instance, model) + c * 4 * sizeof(float)));
    // In the order of locations 7 to 10 in the vertex shader; the two have to change together.
    const size_t tail[4] = {offsetof(Instance, color), offsetof(Instance, emission), offsetof(Instance, uv),
                            offsetof(Instance, detailUv)};
    for (GLuint k = 0; k < 4; ++k)
        glVertexAttribPointer(MeshCache::kFirstInstanceAttribute + 4 + k, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + tail[k]));
    // The index offset is in bytes: indexStart 6 becomes 24.
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(draw.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(uintptr_t(draw.indexStart) * sizeof(uint32_t)),
                            GLsizei(draw.instanceCount));
}

// Packs the masked lights to the front of the uniform arrays: mask 0b1010 sends lights 1 and 3 as
// slots 0 and 1 with count 2. The shader's arrays hold 8, so SceneLighting::kMaxLights may not
// exceed that.
void MeshPass::SetLights(const Variant& v, ProgramState& state, uint32_t mask) {
    // The kept lights stay in order, so each pixel sums the same terms as with all of them.
    if (mask == state.lightMask) return;
    state.lightMask = mask;
    const SceneLighting& lighting = *lighting_;
    std::array<Vector4, SceneLighting::kMaxLights> positions, colors;
    std::array<Vector3, SceneLighting::kMaxLights> directions;
    int count = 0;
    for (int i = 0; i < lighting.lightCount; ++i) {
        if (!(mask & (1u << i))) continue;
        positions[size_t(count)] = lighting.positions[size_t(i)];
        colors[size_t(count)] = lighting.colors[size_t(i)];
        directions[size_t(count)] = lighting.directions[size_t(i)];
        ++count;
    }
    glUniform1i(v.lightCountLoc, count);
    if (count == 0) return;
    glUniform4fv(v.lightPosLoc, count, &positions[0].x);
    glUniform4fv(v.lightColorLoc, count, &colors[0].x);
    glUniform3fv(v.lightDirLoc, count, &directions[0].x);
}

}  // namespace engine

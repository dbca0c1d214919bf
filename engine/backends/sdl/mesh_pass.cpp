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
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;  // scale xy, offset zw
uniform vec4 uDetailUvTransform;
uniform int uUnlit;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec2 vDetailUv;
out vec3 vLight;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vDetailUv = aUv * uDetailUvTransform.xy + uDetailUvTransform.zw;
    vLight = uUnlit != 0 ? vec3(1.0) : uAmbient + uSunColor * max(dot(vNormal, -uSunDirection), 0.0);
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
uniform sampler2D uTexture;
uniform sampler2D uDetail;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uUnlit;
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
    vec4 albedo = uColor * texture(uTexture, vUv);
#else
    vec4 albedo = uColor;
#endif
#ifdef DETAILED
    albedo.rgb *= texture(uDetail, vDetailUv).rgb * 2.0;
#endif
    vec3 light = vLight;
    if (uUnlit == 0 && uLightCount > 0) {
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
    vec3 c = albedo.rgb * light + uEmission;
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

std::string FragmentSource(bool textured, bool detailed) {
    return std::string("#version 330 core\n") + (textured ? "#define TEXTURED\n" : "") +
           (detailed ? "#define DETAILED\n" : "") + kFragmentShader;
}

bool IsUnlit(const Material& m) { return m.shader.starts_with("Unlit") || m.shader.find("/Unlit") != std::string::npos; }

}  // namespace

MeshPass::Variant::Variant(bool textured, bool detailed)
    : program(kVertexShader, FragmentSource(textured, detailed).c_str()) {
    modelLoc = program.Uniform("uModel");
    normalLoc = program.Uniform("uNormalMatrix");
    viewProjLoc = program.Uniform("uViewProjection");
    uvLoc = program.Uniform("uUvTransform");
    detailUvLoc = program.Uniform("uDetailUvTransform");
    colorLoc = program.Uniform("uColor");
    emissionLoc = program.Uniform("uEmission");
    unlitLoc = program.Uniform("uUnlit");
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
    program.Use();
    glUniform1i(textureLoc, 0);
    glUniform1i(detailLoc, 1);
}

MeshPass::MeshPass(MeshCache& meshes, TextureCache& textures)
    : meshes_(meshes),
      textures_(textures),
      plain_(false, false),
      textured_(true, false),
      plainDetailed_(false, true),
      texturedDetailed_(true, true) {
    opaque_.reserve(1024);
    transparent_.reserve(256);
}

void MeshPass::BeginDraws(const SceneView& view, const SceneLighting& lighting) {
    view_ = &view;
    lighting_ = &lighting;
    ++run_;
    current_ = nullptr;
    look_ = {};
    vao_ = 0;
    boundTextures_[0] = boundTextures_[1] = 0;
    activeUnit_ = -1;
    // Other passes bind their own programs, arrays and textures between these runs; a program
    // keeps its model matrix.
    for (ProgramState& state : states_) {
        state.frameUniforms = -1;
        state.material = nullptr;
        state.lightMask = ~0u;
    }
}

MeshPass::ProgramState& MeshPass::StateOf(const Variant& v) {
    if (&v == &plain_) return states_[0];
    if (&v == &textured_) return states_[1];
    if (&v == &plainDetailed_) return states_[2];
    return states_[3];
}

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

void MeshPass::DrawOpaque(const SceneView& view, const SceneLighting& lighting, const std::vector<DrawItem>& items) {
    opaque_.clear();
    transparent_.clear();
    for (uint32_t order = 0; order < uint32_t(items.size()); ++order) {
        const DrawItem& d = items[order];
        if (!(view.cullingMask & (1 << (d.layer & 31)))) continue;
        const MeshCache::Entry* mesh = meshes_.Get(d.mesh.get());
        if (!mesh) continue;
        const Matrix4x4& model = d.model;
        const Vector3 centre = model.MultiplyPoint3x4(mesh->centre);
        // The largest axis scale is the longest of the matrix's first three columns.
        float largestSq = 0;
        for (int c = 0; c < 3; ++c)
            largestSq = std::max(largestSq, model(0, c) * model(0, c) + model(1, c) * model(1, c) + model(2, c) * model(2, c));
        const float radius = mesh->radius * std::sqrt(largestSq);
        if (!view.SeesSphere(centre, radius)) continue;
        // The upload may be shorter than the record if the mesh changed since.
        const uint32_t start = std::min(d.indexStart, uint32_t(mesh->indexCount));
        const uint32_t count = std::min(d.indexCount, uint32_t(mesh->indexCount) - start);
        const Item item{d.material, mesh, start, count, model, centre, radius, (centre - view.eye).SqrMagnitude(),
                        d.sortKey, order};
        if (d.sortKey >= Material::TransparentQueue) transparent_.push_back(item);
        else opaque_.push_back(item);
    }
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        if (a.sortKey != b.sortKey) return a.sortKey < b.sortKey;
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.order < b.order;
    });

    BeginDraws(view, lighting);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    // The engine's meshes wind clockwise on screen when seen from the front.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    for (const Item& item : opaque_) DrawOne(item);
    glDisable(GL_CULL_FACE);
}

void MeshPass::DrawTransparent(const SceneView& view, const SceneLighting& lighting) {
    if (transparent_.empty()) return;
    std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) {
        if (a.sortKey != b.sortKey) return a.sortKey < b.sortKey;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.order < b.order;
    });
    BeginDraws(view, lighting);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Item& item : transparent_) DrawOne(item);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

void MeshPass::UseMaterial(const Material& m) {
    if (look_.material == &m) return;
    const uint64_t uploads = textures_.uploads();
    const GLuint texture = textures_.Get(m.mainTexture());
    const std::shared_ptr<Texture> detail = DetailOf(m);
    const bool textured = texture != textures_.white();
    look_.material = &m;
    look_.variant = detail ? (textured ? &texturedDetailed_ : &plainDetailed_) : (textured ? &textured_ : &plain_);
    look_.texture = texture;
    look_.detail = detail ? textures_.Get(detail) : 0;
    // An upload binds its texture on the active unit.
    if (textures_.uploads() != uploads && activeUnit_ >= 0) boundTextures_[activeUnit_] = 0;
}

void MeshPass::SetMaterialUniforms(const Variant& v, const Material& m) {
    const Ids& ids = PropertyIds();
    const Color color = MaterialColor(m);
    const Color emission = m.HasProperty(ids.emission) ? m.GetColor(ids.emission) : Color(0, 0, 0, 1);
    const Vector2 offset = m.GetTextureOffset(ids.mainTex), tiling = m.GetTextureScale(ids.mainTex);
    glUniform4f(v.uvLoc, tiling.x, tiling.y, offset.x, offset.y);
    if (look_.detail) {
        const Vector2 dOffset = m.GetTextureOffset(ids.detail), dTiling = m.GetTextureScale(ids.detail);
        glUniform4f(v.detailUvLoc, dTiling.x, dTiling.y, dOffset.x, dOffset.y);
    }
    glUniform4f(v.colorLoc, color.r, color.g, color.b, color.a);
    glUniform3f(v.emissionLoc, emission.r, emission.g, emission.b);
    glUniform1i(v.unlitLoc, IsUnlit(m) ? 1 : 0);
}

void MeshPass::BindTexture(int unit, GLuint texture) {
    if (boundTextures_[unit] == texture) return;
    if (activeUnit_ != unit) {
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        activeUnit_ = unit;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    boundTextures_[unit] = texture;
}

void MeshPass::DrawOne(const Item& item) {
    const Material& m = *item.material;
    UseMaterial(m);
    const Variant& v = *look_.variant;
    ProgramState& state = StateOf(v);
    if (&v != current_) {
        v.program.Use();
        current_ = &v;
    }
    SetFrameUniforms(v, state);
    if (state.material != &m) {
        SetMaterialUniforms(v, m);
        state.material = &m;
    }
    if (!state.modelSet || std::memcmp(state.model.m, item.model.m, sizeof(item.model.m)) != 0) {
        // Normals go through the inverse transpose, which for a rotation and scale is the
        // rotation with the inverse scale.
        float normal[9];
        for (int c = 0; c < 3; ++c) {
            Vector3 column{item.model(0, c), item.model(1, c), item.model(2, c)};
            const float lengthSq = column.SqrMagnitude();
            column = column / lengthSq;
            normal[c * 3 + 0] = column.x;
            normal[c * 3 + 1] = column.y;
            normal[c * 3 + 2] = column.z;
        }
        glUniformMatrix4fv(v.modelLoc, 1, GL_FALSE, item.model.m);
        glUniformMatrix3fv(v.normalLoc, 1, GL_FALSE, normal);
        state.model = item.model;
        state.modelSet = true;
    }
    SetItemLights(v, state, item);
    if (look_.detail) BindTexture(1, look_.detail);
    BindTexture(0, look_.texture);
    if (vao_ != item.mesh->vao) {
        glBindVertexArray(item.mesh->vao);
        vao_ = item.mesh->vao;
    }
    glDrawElements(GL_TRIANGLES, GLsizei(item.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(uintptr_t(item.indexStart) * sizeof(uint32_t)));
}

void MeshPass::SetItemLights(const Variant& v, ProgramState& state, const Item& item) {
    // A light reaches no pixel of the item when its range ends before the bounding sphere
    // starts; the kept ones stay in order, so each pixel sums the same terms as before.
    const SceneLighting& lighting = *lighting_;
    std::array<Vector4, SceneLighting::kMaxLights> positions, colors;
    std::array<Vector3, SceneLighting::kMaxLights> directions;
    int count = 0;
    uint32_t mask = 0;
    for (int i = 0; i < lighting.lightCount; ++i) {
        const Vector4& p = lighting.positions[size_t(i)];
        const float reach = p.w + item.radius + kLightReachSlack;
        if ((Vector3{p.x, p.y, p.z} - item.centre).SqrMagnitude() >= reach * reach) continue;
        positions[size_t(count)] = p;
        colors[size_t(count)] = lighting.colors[size_t(i)];
        directions[size_t(count)] = lighting.directions[size_t(i)];
        mask |= 1u << i;
        ++count;
    }
    if (mask == state.lightMask) return;
    state.lightMask = mask;
    glUniform1i(v.lightCountLoc, count);
    if (count == 0) return;
    glUniform4fv(v.lightPosLoc, count, &positions[0].x);
    glUniform4fv(v.lightColorLoc, count, &colors[0].x);
    glUniform3fv(v.lightDirLoc, count, &directions[0].x);
}

}  // namespace engine

#include "engine/backends/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_world.h"

namespace engine {

SceneRenderer::SceneRenderer(MeshCache& meshes, TextureCache& textures, SpriteBatch& batch, FontAtlas& font)
    : meshPass_(meshes, textures), effectsPass_(batch, textures, font) {
    cameras_.reserve(8);
    candidates_.reserve(64);
}

SceneView SceneRenderer::ViewOf(const Camera& camera, int width, int height) const {
    SceneView v;
    v.view = camera.ViewMatrix();
    v.projection = Matrix4x4::Perspective(camera.fieldOfView, float(width) / float(height), camera.nearClipPlane,
                                          camera.farClipPlane);
    v.viewProjection = v.projection * v.view;
    const Transform& t = camera.transform();
    v.eye = t.position();
    v.right = t.right();
    v.up = t.up();
    v.forward = t.forward();
    v.cullingMask = camera.cullingMask;
    v.pixelWidth = width;
    v.pixelHeight = height;
    // Frustum planes from the rows of the view-projection matrix.
    const Matrix4x4& m = v.viewProjection;
    auto row = [&](int r) { return Vector4{m(r, 0), m(r, 1), m(r, 2), m(r, 3)}; };
    const Vector4 r3 = row(3);
    for (int i = 0; i < 3; ++i) {
        const Vector4 ri = row(i);
        v.planes[size_t(i * 2)] = {r3.x + ri.x, r3.y + ri.y, r3.z + ri.z, r3.w + ri.w};
        v.planes[size_t(i * 2 + 1)] = {r3.x - ri.x, r3.y - ri.y, r3.z - ri.z, r3.w - ri.w};
    }
    for (Vector4& p : v.planes) {
        const float n = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (n > 0) p = {p.x / n, p.y / n, p.z / n, p.w / n};
    }
    const RenderSettings& rs = RenderSettings::Get();
    v.fog = {rs.fog, rs.fogColor, rs.fogStartDistance, rs.fogEndDistance, v.eye};
    return v;
}

void SceneRenderer::GatherLighting(Vector3 eye) {
    const RenderSettings& rs = RenderSettings::Get();
    lighting_ = {};
    lighting_.ambient = rs.ambientLight * rs.ambientIntensity;
    const auto& lights = RenderWorld::Get().lights;
    bool haveSun = false;
    candidates_.clear();
    for (size_t i = 0; i < lights.size(); ++i) {
        const Light& light = *lights[i];
        if (!light.isActiveAndEnabled() || light.intensity <= 0) continue;
        if (light.type == Light::Type::Directional) {
            if (haveSun) continue;
            haveSun = true;
            lighting_.sunDirection = light.transform().forward().Normalized();
            lighting_.sunColor = light.color * light.intensity;
            continue;
        }
        candidates_.push_back({(light.transform().position() - eye).SqrMagnitude(), int(i)});
    }
    // The lights nearest the camera, as far as the shader takes them.
    const size_t keep = std::min(candidates_.size(), size_t(SceneLighting::kMaxLights));
    std::partial_sort(candidates_.begin(), candidates_.begin() + long(keep), candidates_.end(),
                      [](const Candidate& a, const Candidate& b) { return a.distanceSq < b.distanceSq; });
    for (size_t k = 0; k < keep; ++k) {
        const Light& light = *lights[size_t(candidates_[k].index)];
        const Vector3 p = light.transform().position();
        const Color c = light.color * light.intensity;
        const bool spot = light.type == Light::Type::Spot;
        const int n = lighting_.lightCount++;
        lighting_.positions[size_t(n)] = {p.x, p.y, p.z, std::max(light.range, 1e-3f)};
        lighting_.colors[size_t(n)] = {c.r, c.g, c.b, spot ? std::cos(light.spotAngle * 0.5f * Mathf::Deg2Rad) : -2.0f};
        lighting_.directions[size_t(n)] = light.transform().forward().Normalized();
    }
}

void SceneRenderer::Clear(const Camera& camera, const SceneView& view) {
    switch (camera.clearFlags) {
        case Camera::ClearFlags::Skybox:
            // The sky itself is drawn after the opaque meshes.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::SolidColor: {
            const Color c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case Camera::ClearFlags::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::Nothing:
            break;
    }
}

void SceneRenderer::Render(int width, int height) {
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (width <= 0 || height <= 0) return;
    // By depth, equal depths in the order they woke; an insertion sort, which needs no buffer.
    cameras_.clear();
    for (Camera* c : RenderWorld::Get().cameras) {
        if (!c->isActiveAndEnabled()) continue;
        cameras_.push_back(c);
        for (size_t i = cameras_.size() - 1; i > 0 && cameras_[i - 1]->depth > c->depth; --i)
            std::swap(cameras_[i - 1], cameras_[i]);
    }
    for (const Camera* camera : cameras_) {
        const SceneView view = ViewOf(*camera, width, height);
        GatherLighting(view.eye);
        Clear(*camera, view);
        meshPass_.DrawOpaque(view, lighting_);
        if (camera->clearFlags == Camera::ClearFlags::Skybox) {
            glDisable(GL_BLEND);
            glEnable(GL_DEPTH_TEST);
            sky_.Draw(view, camera->fieldOfView, RenderSettings::Get().skybox.get());
        }
        meshPass_.DrawTransparent(view, lighting_);
        effectsPass_.Draw(view);
    }
    if (!cameras_.empty()) effectsPass_.DrawFlares(ViewOf(*cameras_.back(), width, height));
}

}  // namespace engine

/*
 * Draws a recorded frame view by view, then its overlay canvases in a separate call. For each
 * view, Render builds the matrices and frustum, picks the lights around that eye, clears the
 * view's rectangle and runs the mesh, sky, effects and canvas steps in that order. The lighting
 * and the candidate list are members refilled for each view, so GatherLighting has to run before
 * the mesh pass reads them. DrawOverlayCanvases sets its own viewport and clears nothing, so it
 * belongs after Render, whose first step wipes the target.
 */
#include "engine/backends/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/backends/sdl/ui_renderer.h"
#include "engine/math/mathf.h"
#include "engine/render/render_frame.h"

namespace engine {

namespace {

// Takes pixels counted from the bottom left to clip space. At width 1280, x = 0 goes to -1, 640 to
// 0 and 1280 to 1.
Matrix4x4 PixelProjection(int width, int height) {
    Matrix4x4 m;
    m(0, 0) = 2.0f / float(width);
    m(1, 1) = 2.0f / float(height);
    m(2, 2) = -1;
    m(0, 3) = -1;
    m(1, 3) = -1;
    return m;
}

struct PixelRect {
    int x, y, w, h;
};

// Rounds the edges rather than the size, so that views sharing an edge meet without a gap or
// overlap. Halves of a 1281 pixel target split at 641 (640.5 rounded), giving widths of 641 and
// 640. Shares beyond 0..1 are cut off, and an inverted one gets size 0, which Render skips.
PixelRect ViewportPixels(const Rect& share, int width, int height) {
    const int x0 = int(std::lround(std::clamp(share.xMin(), 0.0f, 1.0f) * float(width)));
    const int y0 = int(std::lround(std::clamp(share.yMin(), 0.0f, 1.0f) * float(height)));
    const int x1 = int(std::lround(std::clamp(share.xMax(), 0.0f, 1.0f) * float(width)));
    const int y1 = int(std::lround(std::clamp(share.yMax(), 0.0f, 1.0f) * float(height)));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

SceneRenderer::SceneRenderer(MeshCache& meshes, TextureCache& textures, SpriteBatch& batch, FontAtlas& font,
                             UIRenderer& ui)
    : meshPass_(meshes, textures), effectsPass_(batch, textures, font), ui_(ui) {
    candidates_.reserve(64);
}

SceneView SceneRenderer::ViewOf(const RenderView& rv, const RenderFrame& frame, int width, int height) const {
    const PixelRect px = ViewportPixels(rv.viewport, width, height);
    SceneView v;
    v.view = rv.view;
    v.projection = Matrix4x4::Perspective(rv.fieldOfView, float(px.w) / float(std::max(1, px.h)), rv.nearClip, rv.farClip);
    v.viewProjection = v.projection * v.view;
    v.eye = rv.eye;
    v.right = rv.right;
    v.up = rv.up;
    v.forward = rv.forward;
    v.cullingMask = rv.cullingMask;
    v.pixelWidth = px.w;
    v.pixelHeight = px.h;
    // Frustum planes from the rows of the view-projection matrix.
    const Matrix4x4& m = v.viewProjection;
    auto row = [&](int r) { return Vector4{m(r, 0), m(r, 1), m(r, 2), m(r, 3)}; };
    const Vector4 r3 = row(3);
    // A point is inside when -w <= x, y, z <= w in clip space. The first part is (row 3 + row i) .
    // p >= 0 and the second (row 3 - row i) . p >= 0, which gives left, right, bottom, top, near
    // and far in that order.
    for (int i = 0; i < 3; ++i) {
        const Vector4 ri = row(i);
        v.planes[size_t(i * 2)] = {r3.x + ri.x, r3.y + ri.y, r3.z + ri.z, r3.w + ri.w};
        v.planes[size_t(i * 2 + 1)] = {r3.x - ri.x, r3.y - ri.y, r3.z - ri.z, r3.w - ri.w};
    }
    // With unit normals the plane equation yields a distance in world units, which SeesSphere
    // compares with a radius. A plane without a normal is left as it is, to avoid dividing by
    // zero.
    for (Vector4& p : v.planes) {
        const float n = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (n > 0) p = {p.x / n, p.y / n, p.z / n, p.w / n};
    }
    v.fog = {frame.fog, frame.fogColor, frame.fogStart, frame.fogEnd, v.eye};
    return v;
}

// The first directional light in the frame becomes the sun and later ones are ignored. All other
// lights compete by distance to this view's eye, so two views of one frame may be lit by different
// sets.
void SceneRenderer::GatherLighting(const RenderFrame& frame, Vector3 eye) {
    lighting_ = {};
    lighting_.ambient = frame.ambient;
    const auto& lights = frame.lights;
    bool haveSun = false;
    candidates_.clear();
    for (size_t i = 0; i < lights.size(); ++i) {
        const LightItem& light = lights[i];
        if (light.type == Light::Type::Directional) {
            if (haveSun) continue;
            haveSun = true;
            lighting_.sunDirection = light.direction;
            lighting_.sunColor = light.color;
            continue;
        }
        // The squared distance sorts the same way as the distance and saves a square root.
        candidates_.push_back({(light.position - eye).SqrMagnitude(), int(i)});
    }
    // The lights nearest the camera, as far as the shader takes them.
    const size_t keep = std::min(candidates_.size(), size_t(SceneLighting::kMaxLights));
    // Only the kept part is sorted: of 20 candidates the 8 nearest come first in order, and the
    // other 12 are left unordered.
    std::partial_sort(candidates_.begin(), candidates_.begin() + long(keep), candidates_.end(),
                      [](const Candidate& a, const Candidate& b) { return a.distanceSq < b.distanceSq; });
    for (size_t k = 0; k < keep; ++k) {
        const LightItem& light = lights[size_t(candidates_[k].index)];
        const Vector3 p = light.position;
        const Color c = light.color;
        const bool spot = light.type == Light::Type::Spot;
        const int n = lighting_.lightCount++;
        lighting_.positions[size_t(n)] = {p.x, p.y, p.z, std::max(light.range, 1e-3f)};
        // A 60 degree spot stores cos(30) = 0.866. The -2 for other lights lies below every
        // cosine, so no direction falls outside their cone.
        lighting_.colors[size_t(n)] = {c.r, c.g, c.b, spot ? std::cos(light.spotAngle * 0.5f * Mathf::Deg2Rad) : -2.0f};
        lighting_.directions[size_t(n)] = light.direction;
    }
}

// glClear ignores the viewport but obeys the scissor box, so Render has to set the scissor to the
// view's rectangle first, or the clear would wipe the other views too.
void SceneRenderer::Clear(const RenderView& rv, const SceneView& view) {
    switch (rv.clear) {
        case Camera::ClearFlags::Skybox:
            // The sky itself is drawn after the opaque meshes.
        case Camera::ClearFlags::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::SolidColor: {
            const Color c = rv.background;
            glClearColor(c.r, c.g, c.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case Camera::ClearFlags::Nothing:
            break;
    }
}

void SceneRenderer::Render(const RenderFrame& frame, int width, int height, float scale) {
    glViewport(0, 0, width, height);
    // glClear writes depth only while the depth mask is on; with the mask left off, the previous
    // depth would survive.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (width <= 0 || height <= 0) return;
    for (size_t i = 0; i < frame.views.size(); ++i) {
        const RenderView& rv = frame.views[i];
        const PixelRect px = ViewportPixels(rv.viewport, width, height);
        if (px.w <= 0 || px.h <= 0) continue;
        const SceneView view = ViewOf(rv, frame, width, height);
        // Repeated for each view because the nearest lights depend on the eye.
        GatherLighting(frame, view.eye);
        glViewport(px.x, px.y, px.w, px.h);
        glEnable(GL_SCISSOR_TEST);
        glScissor(px.x, px.y, px.w, px.h);
        Clear(rv, view);
        glDisable(GL_SCISSOR_TEST);
        meshPass_.DrawOpaque(view, lighting_, frame.items);
        // After the opaque meshes the depth test rejects the sky wherever they cover it, and
        // before the transparent ones so that those blend over it.
        if (rv.clear == Camera::ClearFlags::Skybox) {
            // The sky renderer sets the depth function and mask itself, but relies on its caller
            // for these two states.
            glDisable(GL_BLEND);
            glEnable(GL_DEPTH_TEST);
            sky_.Draw(view, rv.fieldOfView, rv.sky);
        }
        meshPass_.DrawTransparent(view, lighting_);
        effectsPass_.Draw(view, frame);
        // A canvas is drawn by the view whose index it names, if the camera's mask has its layer
        // bit: layer 5 tests the value 32. The & 31 keeps the shift within an int's width.
        for (size_t c = 0; c < frame.canvases.size(); ++c)
            if (frame.canvases[c].view == int(i) && (view.cullingMask & (1 << (frame.canvases[c].layer & 31))))
                DrawCanvas(frame, int(c), view.viewProjection * frame.canvases[c].toWorld, scale);
    }
    // The flares come once, after all views, using the last view's camera, with the viewport back
    // at the whole target.
    glViewport(0, 0, width, height);
    if (!frame.views.empty())
        effectsPass_.DrawFlares(ViewOf(frame.views.back(), frame, width, height), frame.flares);
}

// A negative view index marks an overlay canvas. The canvas owns a run of the frame's shared UI
// items, starting at firstItem, and its particles are drawn after them.
void SceneRenderer::DrawCanvas(const RenderFrame& frame, int index, const Matrix4x4& toClip, float clipScale) {
    const CanvasDraw& c = frame.canvases[size_t(index)];
    const bool throughCamera = c.view >= 0;
    ui_.Draw(frame.uiItems.data() + c.firstItem, c.itemCount, frame.uiChars, toClip, throughCamera, clipScale);
    effectsPass_.DrawCanvasParticles(frame, index, toClip, throughCamera);
}

void SceneRenderer::DrawOverlayCanvases(const RenderFrame& frame, int width, int height, int screenWidth,
                                        int screenHeight) {
    if (width <= 0 || height <= 0 || screenWidth <= 0 || screenHeight <= 0) return;
    glViewport(0, 0, width, height);
    const Matrix4x4 pixels = PixelProjection(screenWidth, screenHeight);
    // The layout is in screen pixels while clipping works in target pixels. For a 1080 pixel high
    // screen and a 540 pixel high target the factor is 0.5.
    const float clipScale = float(height) / float(screenHeight);
    for (size_t c = 0; c < frame.canvases.size(); ++c)
        if (frame.canvases[c].view < 0) DrawCanvas(frame, int(c), pixels, clipScale);
}

}  // namespace engine

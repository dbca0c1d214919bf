/*
 * Copies the runtime's rendering components and UI into one flat record for drawing. EndFrame
 * builds the record at once or marks it stale, and Get builds a stale one on demand. Build's order
 * matters: canvases look up their camera among the views, and particles look up their canvas among
 * the canvases, so views come first and particles after both. Particles, trails and texts put
 * their data in shared arrays, where each batch is a first index and a count.
 */
#include "engine/render/render_frame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/device/screen.h"
#include "engine/math/mathf.h"
#include "engine/render/lens_flare.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/post_process_volume.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_world.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_render_list.h"

namespace engine {

namespace {

bool Shown(const Component& c) { return c.isActiveAndEnabled(); }
int LayerOf(const Component& c) { return c.gameObject().layer; }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A function static, so the pointers draw items keep to it outlive the record.
const Material& DefaultMaterial() {
    static const Material material;
    return material;
}

// See-through colours blend however the queue is set.
int SortKeyOf(const Material& m) {
    // The limit just under 1 lets rounding pass as opaque. Taking the larger value raises a low
    // queue to the transparent one but keeps a queue set even later.
    const float alpha = m.tintAlpha();
    return alpha < 0.999f ? std::max(m.renderQueue, int(Material::TransparentQueue)) : m.renderQueue;
}

bool AnyVolumeInEffect() {
    for (const PostProcessVolume* v : RenderWorld::Get().postProcessVolumes)
        if (Shown(*v) && v->weight > 0) return true;
    return false;
}

// The canvas whose draw holds `canvas`'s graphics: itself when root or sorting on its own.
const Canvas* DrawingCanvas(const Canvas& canvas) {
    // Climbs from the parent so that a canvas does not find itself. Neither the parent nor the
    // result is tested for null: a canvas that is not a root must have another above it.
    const Canvas* c = &canvas;
    while (!c->isRootCanvas() && !c->overrideSorting) c = FindCanvasAbove(*c->transform().parent());
    return c;
}

// Canvas pixels onto the plane `distance` in front of the camera, the viewport's centre on
// the view's axis, so the canvas fills the camera's view whatever the distance.
Matrix4x4 CanvasToWorld(const RenderView& v, float distance) {
    const float w = float(Screen::Get().width()), h = float(Screen::Get().height());
    // At least one pixel, so a viewport of no height does not divide by zero.
    const float viewportHeight = std::max(1.0f, h * v.viewport.height);
    // World units per canvas pixel: the view's height at this distance over the viewport's height
    // in pixels. At 60 degrees, distance 100 and 1080 pixels, it is 115.47 / 1080, about 0.107.
    const float k = 2 * distance * std::tan(v.fieldOfView * 0.5f * Mathf::Deg2Rad) / viewportHeight;
    // The viewport's centre in screen pixels: x 0.5 and width 0.5 on a 1920 screen give 1440.
    const float cx = (v.viewport.x + v.viewport.width * 0.5f) * w;
    const float cy = (v.viewport.y + v.viewport.height * 0.5f) * h;
    // Where canvas pixel (0, 0) lies, found by stepping back from the centre, so that pixel (cx,
    // cy) falls on the view's axis.
    const Vector3 origin = v.eye + v.forward * distance - v.right * (cx * k) - v.up * (cy * k);
    // Depth is scaled by k as well, so things standing out of the canvas keep their proportions.
    const Vector3 axes[3] = {v.right * k, v.up * k, v.forward * k};
    Matrix4x4 m;
    for (int c = 0; c < 3; ++c) {
        m(0, c) = axes[c].x;
        m(1, c) = axes[c].y;
        m(2, c) = axes[c].z;
    }
    m(0, 3) = origin.x;
    m(1, 3) = origin.y;
    m(2, 3) = origin.z;
    return m;
}

}  // namespace

RenderFrame::RenderFrame() {
    views.reserve(8);
    viewCameras_.reserve(8);
    canvases.reserve(16);
    drawnCanvases_.reserve(16);
    items.reserve(1024);
    lights.reserve(64);
}

// Asking again within a frame returns the same record. Until a first frame has ended or Build is
// called, stale_ is false and the record is empty, with frame at -1.
RenderFrame& RenderFrame::Get() {
    RenderFrame& f = Runtime::Current().Get<RenderFrame>();
    if (f.stale_) f.Build();
    return f;
}

void RenderFrame::EndFrame() {
    if (openWindows_ > 0) {
        Build();
        return;
    }
    debugLines.clear();
    AddDebugLines();
    stale_ = true;
}

void RenderFrame::Build() {
    // Must be read before stale_ is reset. When EndFrame marked the record stale it also took the
    // lines, so they are kept; a build with stale_ false takes them itself.
    const bool linesTaken = stale_;  // at the end of the frame this record is of
    stale_ = false;
    Clear();
    frame = Runtime::Current().frameCount();
    const RenderSettings& rs = RenderSettings::Get();
    ambient = rs.ambientLight * rs.ambientIntensity;
    fog = rs.fog;
    fogColor = rs.fogColor;
    fogStart = rs.fogStartDistance;
    fogEnd = rs.fogEndDistance;
    fadeColor = rs.fadeColor;
    renderScale = QualitySettings::Get().renderScale;
    AddViews();
    AddMeshes();
    AddLights();
    AddCanvases();
    AddParticles();
    AddTrails();
    AddTexts();
    AddFlares();
    if (!linesTaken) {
        debugLines.clear();
        AddDebugLines();
    }
}

void RenderFrame::AddDebugLines() {
    // Without a console there are no lines to take, and the list stays empty.
    if (DeveloperConsole* console = Runtime::Current().FindService<DeveloperConsole>())
        console->TakeLines(Runtime::Current().time(), debugLines);
}

// Leaves debugLines alone, because a stale build still needs the lines that EndFrame took.
void RenderFrame::Clear() {
    views.clear();
    viewCameras_.clear();
    items.clear();
    lights.clear();
    particleQuads.clear();
    particles.clear();
    trailPoints.clear();
    trails.clear();
    textChars.clear();
    texts.clear();
    flares.clear();
    uiItems.clear();
    uiChars.clear();
    canvases.clear();
    drawnCanvases_.clear();
}

void RenderFrame::AddViews() {
    const bool volumes = AnyVolumeInEffect();
    const Material* sky = RenderSettings::Get().skybox.get();
    // Insertion by depth: cameras woken with depths 0, 2 and 1 end up as 0, 1, 2.
    for (const Camera* c : RenderWorld::Get().cameras) {
        if (!Shown(*c)) continue;
        const Transform& t = c->transform();
        RenderView v;
        v.view = c->ViewMatrix();
        v.eye = t.position();
        v.right = t.right();
        v.up = t.up();
        v.forward = t.forward();
        v.fieldOfView = c->fieldOfView;
        v.nearClip = c->nearClipPlane;
        v.farClip = c->farClipPlane;
        v.viewport = c->rect;
        v.clear = c->clearFlags;
        v.background = c->backgroundColor;
        v.cullingMask = c->cullingMask;
        v.postProcessing = c->postProcessing && volumes;
        v.sky = c->clearFlags == Camera::ClearFlags::Skybox ? sky : nullptr;
        // By depth, equal depths in the order they woke.
        size_t at = views.size();
        while (at > 0 && viewCameras_[at - 1]->depth > c->depth) --at;
        // Both vectors are inserted at the same index; AddCanvases turns a camera's place in
        // viewCameras_ into an index into views.
        views.insert(views.begin() + long(at), v);
        viewCameras_.insert(viewCameras_.begin() + long(at), c);
    }
}

void RenderFrame::AddMeshes() {
    // Unlike the other lists, this one holds the renderers to show, in wake order, so Shown is not
    // asked.
    for (const MeshRenderer* r : RenderWorld::Get().shownMeshRenderers) {
        const MeshFilter* filter = r->filter();
        if (!filter || !filter->mesh || filter->mesh->indices.empty()) continue;
        const Transform::WorldPlacement& world = r->transform().world();
        const Vector3 scale = world.lossyScale;
        // A zero on one axis flattens the mesh and leaves its matrix without an inverse.
        if (scale.x == 0 || scale.y == 0 || scale.z == 0) continue;
        const Mesh& mesh = *filter->mesh;
        const Matrix4x4& model = world.matrix;
        // One draw per material; materials beyond the sub-meshes draw the last one again.
        const auto& materials = r->sharedMaterials();
        // At least one slot, so a renderer with no materials still draws. Three materials on two
        // sub-meshes draw sub-meshes 0, 1 and 1; one material on three sub-meshes draws just the
        // first.
        const size_t slots = std::max<size_t>(materials.size(), 1);
        for (size_t i = 0; i < slots; ++i) {
            const int sub = std::min(int(i), mesh.subMeshCount() - 1);
            const Mesh::SubMesh range = mesh.GetSubMesh(sub);
            if (range.indexCount == 0) continue;
            // An empty slot gets the default too, which keeps DrawItem::material from being null.
            const Material* m = i < materials.size() && materials[i] ? materials[i].get() : &DefaultMaterial();
            items.push_back({&mesh, sub, range.indexStart, range.indexCount, m, model, LayerOf(*r), SortKeyOf(*m)});
        }
    }
}

void RenderFrame::AddLights() {
    for (const Light* l : RenderWorld::Get().lights) {
        if (!Shown(*l) || l->intensity <= 0) continue;
        const Transform& t = l->transform();
        // Intensity is folded into the colour here, so the record has no separate field for it.
        lights.push_back({l->type, t.position(), t.forward().Normalized(), l->color * l->intensity, l->range, l->spotAngle});
    }
}

void RenderFrame::AddCanvases() {
    UIRenderList& list = UIRenderList::Get();
    list.Build();
    uiItems.assign(list.items().begin(), list.items().end());
    // Copied along with the items, whose texts are offsets into this string.
    uiChars = list.textChars();
    for (const UIRenderList::CanvasSpan& span : list.canvasSpans()) {
        CanvasDraw draw;
        draw.sortingOrder = span.canvas->sortingOrder;
        draw.firstItem = uint32_t(span.first);
        draw.itemCount = uint32_t(span.count);
        draw.layer = LayerOf(*span.canvas);
        if (span.camera) {
            const auto it = std::find(viewCameras_.begin(), viewCameras_.end(), span.camera);
            // A camera that is not among the views leaves `view` at -1, so its canvas is drawn as
            // an overlay.
            if (it != viewCameras_.end()) {
                draw.view = int(it - viewCameras_.begin());
                // The distance comes from the root, so a nested canvas sorting on its own stays on
                // the same plane.
                draw.toWorld = CanvasToWorld(views[size_t(draw.view)], span.canvas->rootCanvas()->planeDistance);
            }
        }
        canvases.push_back(draw);
        drawnCanvases_.push_back(span.canvas);
    }
}

// Searches drawnCanvases_, so AddCanvases must have run. The two negative results differ: -1 still
// draws, in the 3D scene, while kHidden drops the system.
int RenderFrame::CanvasIndexOf(const ParticleSystem& ps) const {
    const Canvas* above = FindCanvasAbove(ps.transform());
    if (!above) return -1;
    const Canvas* drawing = DrawingCanvas(*above);
    const auto it = std::find(drawnCanvases_.begin(), drawnCanvases_.end(), drawing);
    return it == drawnCanvases_.end() ? kHidden : int(it - drawnCanvases_.begin());
}

void RenderFrame::AddParticles() {
    for (const ParticleSystem* ps : RenderWorld::Get().particleSystems) {
        if (!Shown(*ps) || ps->particles().empty()) continue;
        const int canvas = CanvasIndexOf(*ps);
        if (canvas == kHidden) continue;  // under a canvas that is not drawn
        const Transform& t = ps->transform();
        // Local particles go through the system's transform; the others are already placed and are
        // copied as they are.
        const bool local = ps->simulationSpace == ParticleSystem::Space::Local;
        const Matrix4x4 toWorld = Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale());
        // Under a canvas, sizes are in canvas units like everything else there.
        const float sizeScale = canvas >= 0 ? drawnCanvases_[size_t(canvas)]->scaleFactor() : 1;
        // Noted before the quads are added: after a system with 30 particles, the next one's batch
        // starts at 30.
        const uint32_t first = uint32_t(particleQuads.size());
        for (const ParticleSystem::Particle& p : ps->particles())
            particleQuads.push_back({local ? toWorld.MultiplyPoint3x4(p.position) : p.position, p.size * sizeScale, p.color});
        particles.push_back({ps->material.get(), first, uint32_t(ps->particles().size()), LayerOf(*ps), canvas});
    }
}

void RenderFrame::AddTrails() {
    for (const TrailRenderer* trail : RenderWorld::Get().trails) {
        const int count = trail->positionCount();
        // One point makes no strip, and would divide by zero below.
        if (!Shown(*trail) || count < 2) continue;
        const uint32_t first = uint32_t(trailPoints.size());
        for (int i = 0; i < count; ++i) {
            // With five points, i of 0 gives 1 and i of 4 gives 0, so the points are stored oldest
            // first.
            const float along = 1 - float(i) / float(count - 1);  // 0 newest, 1 oldest
            trailPoints.push_back({trail->GetPosition(i), trail->WidthAt(along)});
        }
        trails.push_back({trail->sharedMaterial().get(), first, uint32_t(count), LayerOf(*trail)});
    }
}

void RenderFrame::AddTexts() {
    for (const TextMesh* tm : RenderWorld::Get().textMeshes) {
        if (!Shown(*tm) || tm->text.empty()) continue;
        const Transform& t = tm->transform();
        const uint32_t start = uint32_t(textChars.size());
        // Added once per text; the items for its several materials share the same range.
        textChars += tm->text;
        const auto& materials = tm->sharedMaterials();
        const size_t slots = std::max<size_t>(materials.size(), 1);
        for (size_t i = 0; i < slots; ++i) {
            // Stays null for an empty slot, unlike for meshes, and the text then keeps its own
            // colour.
            const Material* m = i < materials.size() ? materials[i].get() : nullptr;
            TextItem item;
            item.material = m;
            item.color = m ? Multiply(tm->color, m->color()) : tm->color;
            item.textStart = start;
            item.textLength = uint32_t(tm->text.size());
            item.fontSize = tm->fontSize;
            item.characterSize = tm->characterSize;
            item.anchor = tm->anchor;
            item.position = t.position();
            item.scale = t.lossyScale().y;
            item.layer = LayerOf(*tm);
            texts.push_back(item);
        }
    }
}

void RenderFrame::AddFlares() {
    for (const LensFlare* f : RenderWorld::Get().lensFlares)
        if (Shown(*f)) flares.push_back({f->transform().position(), f->color, f->brightness, LayerOf(*f)});
}

}  // namespace engine

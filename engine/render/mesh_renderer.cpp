/*
 * Finds the mesh on the renderer's object, computes its world-space box and keeps RenderWorld's
 * lists up to date. Awake and OnDestroy bound its time in the full list, while enabling and
 * disabling show and hide it. The filter lookup is cached against the object's component version.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/math/matrix.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/render_world.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
    const MeshFilter* filter = this->filter();
    if (!filter || !filter->mesh) return Renderer::bounds();
    const Bounds local = filter->mesh->bounds();
    const Transform& t = transform();
    const Matrix4x4 world = Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale());
    // The box around the eight transformed corners of the local box.
    Vector3 lo{}, hi{};
    // Each bit of `corner` picks a side of one axis: 5 is binary 101, so +x, -y, +z. All eight are
    // needed because rotation can make any of them the extreme. Corner 0 seeds lo and hi.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 e = local.Extents();
        const Vector3 p = world.MultiplyPoint3x4(
            local.center + Vector3{corner & 1 ? e.x : -e.x, corner & 2 ? e.y : -e.y, corner & 4 ? e.z : -e.z});
        lo = corner == 0 ? p : Vector3{std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = corner == 0 ? p : Vector3{std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

const MeshFilter* MeshRenderer::filter() const {
    // The remembered answer holds until a component is added to or destroyed on the object.
    const uint32_t version = gameObject().componentsVersion();
    // A null answer is remembered too, so objects without a filter are not searched again.
    if (filterVersion_ == version) return filter_;
    filter_ = GetComponent<MeshFilter>();
    filterVersion_ = version;
    return filter_;
}

void MeshRenderer::Awake() {
    Renderer::Awake();
    RenderWorld& world = RenderWorld::Get();
    // One past the last entry's number, not the list's size: after 0, 1, 2 lose 1, the size would
    // give 2 again, while this gives 3. Erasing keeps the order, so numbers rise along the list.
    wakeSeq_ = world.meshRenderers.empty() ? 0 : world.meshRenderers.back()->wakeSeq_ + 1;
    world.meshRenderers.push_back(this);
}

void MeshRenderer::OnEnable() { RenderWorld::Get().ShowMeshRenderer(this); }
void MeshRenderer::OnDisable() { RenderWorld::Get().HideMeshRenderer(this); }

void MeshRenderer::OnDestroy() {
    Renderer::OnDestroy();
    std::erase(RenderWorld::Get().meshRenderers, this);
}

}  // namespace engine

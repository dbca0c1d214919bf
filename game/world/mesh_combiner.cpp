#include "game/world/mesh_combiner.h"

#include "engine/core/scene_object.h"
#include "engine/math/matrix.h"
#include "engine/render/mesh_combine.h"
#include "engine/render/mesh_filter.h"

namespace game {

namespace {
engine::Matrix4x4 LocalToWorld(const engine::Transform& t) {
    return engine::Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale());
}
}  // namespace

// The merged mesh is kept in this object's own space, so it stays in place when the object
// moves later (a road set is moved whenever it is reused).
void MeshCombiner::Start() {
    engine::MeshFilter* own = GetComponent<engine::MeshFilter>();
    if (!own) return;
    const engine::Matrix4x4 toLocal = LocalToWorld(transform()).Inverse();
    std::vector<engine::CombineInstance> parts;
    for (engine::MeshFilter* filter : gameObject().GetComponentsInChildren<engine::MeshFilter>()) {
        if (filter == own || !filter->mesh) continue;
        parts.push_back({filter->mesh, toLocal * LocalToWorld(filter->transform())});
        filter->gameObject().SetActive(false);
    }
    own->mesh = std::make_shared<engine::Mesh>();
    engine::CombineMeshes(*own->mesh, parts);
    gameObject().SetActive(true);
}

}  // namespace game

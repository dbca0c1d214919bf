#pragma once
#include <memory>
#include <vector>

#include "engine/math/matrix.h"
#include "engine/render/mesh.h"

namespace engine {

// One mesh and where it goes in the combined mesh's space.
struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    Matrix4x4 transform;
};

// Replaces `target`'s geometry with all the instances' geometry, each moved by its matrix, so
// static decoration draws as one mesh. Normals turn with the geometry (non-uniform scales
// included) and stay unit length; a mirroring matrix keeps its triangles facing outwards.
// Meshes without normals or texture coordinates add zeros for them, so the arrays stay in step.
// Null meshes are skipped.
void CombineMeshes(Mesh& target, const std::vector<CombineInstance>& instances);

}  // namespace engine

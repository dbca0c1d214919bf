#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/resources.h"
#include "engine/math/rect.h"

namespace engine {

// Triangle geometry. Front faces wind clockwise seen from the front, so the cross product
// (b - a) x (c - a) of a triangle points along its normals. Code that changes the arrays
// calls MarkChanged, so the backend uploads them again.
class Mesh : public Asset, public std::enable_shared_from_this<Mesh> {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<uint32_t> indices;  // three per triangle

    // A run of `indices` that a renderer draws with one of its materials.
    struct SubMesh {
        uint32_t indexStart = 0;
        uint32_t indexCount = 0;
    };
    // Without any, all the indices are one sub-mesh.
    std::vector<SubMesh> subMeshes;
    int subMeshCount() const { return subMeshes.empty() ? 1 : int(subMeshes.size()); }
    // Sub-mesh `index` cut to the indices there are; empty when out of range.
    SubMesh GetSubMesh(int index) const;

    // Local-space box around the vertices; empty at the origin without vertices.
    Bounds bounds() const;

    // Bumped by every change of the geometry.
    uint32_t version() const { return version_; }
    void MarkChanged() { ++version_; }

    // Procedural shapes centred on the origin.
    static std::shared_ptr<Mesh> Box(Vector3 size);
    // Upright along Y, capped at both ends.
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments);
    // Flat in XZ, facing +Y.
    static std::shared_ptr<Mesh> Plane(float width, float depth);
    // Flat in XY, facing -Z (towards a camera looking along +Z).
    static std::shared_ptr<Mesh> Quad(float width, float height);

private:
    // Appends a quad from its corners in clockwise order seen from the front.
    void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal);

    uint32_t version_ = 0;
};

}  // namespace engine

#include "engine/render/mesh_combine.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {

// Normals transform by the inverse transpose of the matrix's linear part.
Vector3 TransformNormal(const Matrix4x4& inverse, Vector3 n) {
    const Vector3 out{inverse(0, 0) * n.x + inverse(1, 0) * n.y + inverse(2, 0) * n.z,
                      inverse(0, 1) * n.x + inverse(1, 1) * n.y + inverse(2, 1) * n.z,
                      inverse(0, 2) * n.x + inverse(1, 2) * n.y + inverse(2, 2) * n.z};
    const float length = std::sqrt(out.x * out.x + out.y * out.y + out.z * out.z);
    return length > 0 ? out * (1 / length) : Vector3{};
}

float LinearDeterminant(const Matrix4x4& m) {
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

void Append(Mesh& out, const Mesh& mesh, const Matrix4x4& m) {
    const uint32_t base = uint32_t(out.vertices.size());
    const Matrix4x4 inverse = m.Inverse();
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        out.vertices.push_back(m.MultiplyPoint3x4(mesh.vertices[i]));
        out.normals.push_back(i < mesh.normals.size() ? TransformNormal(inverse, mesh.normals[i]) : Vector3{});
        out.uv.push_back(i < mesh.uv.size() ? mesh.uv[i] : Vector2{});
    }
    // A mirror turns clockwise triangles anticlockwise; swap two corners to put them back.
    const bool mirrored = LinearDeterminant(m) < 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        out.indices.insert(out.indices.end(), {base + a, base + (mirrored ? c : b), base + (mirrored ? b : c)});
    }
}

}  // namespace

void CombineMeshes(Mesh& target, const std::vector<CombineInstance>& instances) {
    Mesh combined;
    for (const CombineInstance& instance : instances)
        if (instance.mesh) Append(combined, *instance.mesh, instance.transform);
    // Built aside first, so a target that is also one of the instances reads its old geometry.
    target.vertices = std::move(combined.vertices);
    target.normals = std::move(combined.normals);
    target.uv = std::move(combined.uv);
    target.indices = std::move(combined.indices);
    target.MarkChanged();
}

}  // namespace engine

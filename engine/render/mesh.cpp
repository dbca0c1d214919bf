/*
 * Builds simple shapes and answers questions about a mesh's index ranges and extent. The shapes
 * append vertices, normals and texture coordinates in step, so one index addresses all three
 * arrays, and then add triangles that wind clockwise from outside. Flat faces go through AddQuad;
 * the cylinder writes its own arrays because its side normals vary across a quad.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

Mesh::SubMesh Mesh::GetSubMesh(int index) const {
    const uint32_t total = uint32_t(indices.size());
    if (subMeshes.empty()) return index == 0 ? SubMesh{0, total} : SubMesh{};
    if (index < 0 || size_t(index) >= subMeshes.size()) return {};
    const SubMesh& s = subMeshes[size_t(index)];
    const uint32_t start = std::min(s.indexStart, total);
    // Start is capped first, so the subtraction cannot wrap below zero. With 36 indices, a run of
    // 12 from 30 is cut to 6, and one starting at 40 becomes empty at 36.
    return {start, std::min(s.indexCount, total - start)};
}

Bounds Mesh::bounds() const {
    if (vertices.empty()) return {};
    // Seeded from a real vertex, since starting at zero would stretch the box to the origin.
    Vector3 lo = vertices.front(), hi = vertices.front();
    for (const Vector3& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    // Centre and full size: x from -1 to 3 gives centre 1 and size 4.
    return {(lo + hi) * 0.5f, hi - lo};
}

void Mesh::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
    // Taken before the corners are added, so the indices point at them. A second quad has base 4
    // and triangles 4,5,6 and 4,6,7, sharing the diagonal from a to c.
    const uint32_t base = uint32_t(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    normals.insert(normals.end(), 4, normal);
    uv.insert(uv.end(), {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Faces share no vertices, because each corner needs a different normal on each of its three
// faces: 24 vertices and 36 indices.
std::shared_ptr<Mesh> Mesh::Box(Vector3 size) {
    auto mesh = std::make_shared<Mesh>();
    const Vector3 h = size * 0.5f;
    // Each face: bottom-left, top-left, top-right, bottom-right as seen from outside.
    mesh->AddQuad({-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z}, {0, 0, -1});
    mesh->AddQuad({h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z}, {0, 0, 1});
    mesh->AddQuad({-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-h.x, -h.y, -h.z}, {-1, 0, 0});
    mesh->AddQuad({h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}, {1, 0, 0});
    mesh->AddQuad({-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {0, 1, 0});
    mesh->AddQuad({-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {0, -1, 0});
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    auto mesh = std::make_shared<Mesh>();
    // Fewer than three sides would enclose no volume.
    segments = std::max(segments, 3);
    const float top = height * 0.5f, bottom = -height * 0.5f;
    auto ring = [&](int i) {
        // Clockwise round Y seen from above, so side quads face outwards.
        float angle = 2.0f * Mathf::PI * float(i) / float(segments);
        return Vector3{std::sin(angle), 0, std::cos(angle)};
    };
    for (int i = 0; i < segments; ++i) {
        Vector3 n0 = ring(i), n1 = ring(i + 1);
        Vector3 p0 = n0 * radius, p1 = n1 * radius;
        // Side: the quad's own normals are per corner, so it is built by hand.
        const uint32_t base = uint32_t(mesh->vertices.size());
        // Seen from outside, p1 is on the left, so this order is AddQuad's: bottom-left, top-left,
        // top-right, bottom-right.
        mesh->vertices.insert(mesh->vertices.end(), {p1 + Vector3{0, bottom, 0}, p1 + Vector3{0, top, 0},
                                                     p0 + Vector3{0, top, 0}, p0 + Vector3{0, bottom, 0}});
        mesh->normals.insert(mesh->normals.end(), {n1, n1, n0, n0});
        // The last quad ends at u = 1 while the first starts at 0. They keep separate vertices at
        // the seam, so the texture does not run backwards across one quad.
        float u0 = float(i) / float(segments), u1 = float(i + 1) / float(segments);
        mesh->uv.insert(mesh->uv.end(), {Vector2{u1, 0}, Vector2{u1, 1}, Vector2{u0, 1}, Vector2{u0, 0}});
        mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // The caps repeat the rim vertices, as their normals point along Y and not outwards. Each is a
    // fan around a centre vertex.
    for (int cap = 0; cap < 2; ++cap) {
        const bool isTop = cap == 0;
        const float y = isTop ? top : bottom;
        const Vector3 normal{0, isTop ? 1.0f : -1.0f, 0};
        const uint32_t centre = uint32_t(mesh->vertices.size());
        mesh->vertices.push_back({0, y, 0});
        mesh->normals.push_back(normal);
        mesh->uv.push_back({0.5f, 0.5f});
        for (int i = 0; i < segments; ++i) {
            Vector3 n = ring(i);
            mesh->vertices.push_back(n * radius + Vector3{0, y, 0});
            mesh->normals.push_back(normal);
            mesh->uv.push_back({0.5f + 0.5f * n.x, 0.5f + 0.5f * n.z});
        }
        for (int i = 0; i < segments; ++i) {
            // The modulo closes the fan: with 4 segments, i = 3 joins rim vertex 3 back to rim
            // vertex 0.
            uint32_t a = centre + 1 + uint32_t(i), b = centre + 1 + uint32_t((i + 1) % segments);
            // The ring runs clockwise from above, so the bottom cap swaps its corners to face
            // down.
            if (isTop) mesh->indices.insert(mesh->indices.end(), {centre, a, b});
            else mesh->indices.insert(mesh->indices.end(), {centre, b, a});
        }
    }
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth) {
    auto mesh = std::make_shared<Mesh>();
    const float x = width * 0.5f, z = depth * 0.5f;
    // This corner order makes u grow along +X and v along +Z.
    mesh->AddQuad({-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}, {0, 1, 0});
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    auto mesh = std::make_shared<Mesh>();
    const float x = width * 0.5f, y = height * 0.5f;
    // Only the -Z side gets triangles.
    mesh->AddQuad({-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {x, -y, 0}, {0, 0, -1});
    return mesh;
}

}  // namespace engine

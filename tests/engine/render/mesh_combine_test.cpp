/*
 * Checks CombineMeshes, which replaces the target's geometry with that of the listed meshes, each
 * moved by its own matrix and with its indices shifted past the vertices before it. Most inputs
 * come from SlantedTriangle, whose normal lies along no axis, so a normal transformed the wrong
 * way shows up. FaceDirection works out the facing from the winding, to be compared with the
 * stored normals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/mesh_combine.h"

using namespace engine;

namespace {

// One triangle in the plane x + y = 0, facing (1, 1, 0) / sqrt(2), wound as the mesh expects.
std::shared_ptr<Mesh> SlantedTriangle(bool withNormals = true) {
    auto mesh = std::make_shared<Mesh>();
    // The edges from the first vertex are (0, 0, 1) and (1, -1, 0), and their cross product is (1,
    // 1, 0), which agrees with the normals set below.
    mesh->vertices = {{0, 0, 0}, {0, 0, 1}, {1, -1, 0}};
    const float k = 1 / std::sqrt(2.0f);
    if (withNormals) mesh->normals.assign(3, Vector3{k, k, 0});
    mesh->uv = {{0, 0}, {0, 1}, {1, 0}};
    mesh->indices = {0, 1, 2};
    return mesh;
}

// Takes a triangle number, not an index position: triangle 1 starts at index 3. The triangle needs
// some area, or the cross product has no direction.
Vector3 FaceDirection(const Mesh& m, size_t triangle) {
    const Vector3 a = m.vertices[m.indices[triangle * 3]], b = m.vertices[m.indices[triangle * 3 + 1]],
                  c = m.vertices[m.indices[triangle * 3 + 2]];
    return Vector3::Cross(b - a, c - a).Normalized();
}

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

}  // namespace

TEST(CombineMeshes, PlacesEachMeshByItsMatrixAndOffsetsItsIndices) {
    auto box = Mesh::Box({2, 2, 2});
    auto triangle = SlantedTriangle();
    Mesh target;
    target.vertices = {{9, 9, 9}};  // old geometry is replaced
    // Read after the old vertex is in place, so the later comparison covers the combine alone.
    const uint32_t before = target.version();
    CombineMeshes(target, {{box, Matrix4x4::TRS({10, 0, 0}, Quaternion::Identity(), {1, 1, 1})},
                           {triangle, Matrix4x4::TRS({0, 5, 0}, Quaternion::Identity(), {1, 1, 1})}});

    ASSERT_EQ(target.vertices.size(), box->vertices.size() + 3);
    EXPECT_EQ(target.normals.size(), target.vertices.size());
    EXPECT_EQ(target.uv.size(), target.vertices.size());
    ASSERT_EQ(target.indices.size(), box->indices.size() + 3);
    EXPECT_NE(target.version(), before);
    // These are the bounds of the whole target, but the triangle reaches only x 1, so the maximum
    // of 11 comes from the box.
    const Bounds boxPart = target.bounds();
    EXPECT_FLOAT_EQ(boxPart.Max().x, 11);  // the box reaches x 9 to 11
    // The triangle's index 0 becomes the box's vertex count, and its third vertex (1, -1, 0) moves
    // up by 5 to (1, 4, 0).
    const uint32_t base = uint32_t(box->vertices.size());
    EXPECT_EQ(target.indices[box->indices.size()], base);
    ExpectNear(target.vertices[base + 2], {1, 4, 0});
    EXPECT_EQ(target.uv[base + 1], (Vector2{0, 1}));
}

// Normals cannot be moved like positions: stretching x by 2 would turn (1, 1, 0) into (2, 1, 0),
// while the true normal needs x divided by 2.
TEST(CombineMeshes, NormalsFollowTurnsScalesAndMirrors) {
    const float k = 1 / std::sqrt(2.0f);
    struct Case {
        const char* name;
        Matrix4x4 matrix;
        Vector3 normal;  // of the moved plane, worked out by hand
    };
    const Case cases[] = {
        // Turning 90 degrees about z takes (1, 1, 0) to (-1, 1, 0).
        {"turned", Matrix4x4::TRS({}, Quaternion::Euler({0, 0, 90}), {1, 1, 1}), {-k, k, 0}},
        // Stretching x by 2 makes the plane x / 2 + y = 0, whose normal is (0.5, 1, 0).
        {"stretched", Matrix4x4::TRS({}, Quaternion::Identity(), {2, 1, 1}),
         Vector3{0.5f, 1, 0}.Normalized()},
        // Mirroring x gives the plane -x + y = 0, facing (-1, 1, 0).
        {"mirrored", Matrix4x4::TRS({}, Quaternion::Identity(), {-1, 1, 1}), {-k, k, 0}},
    };
    // Mirroring also reverses the winding: the moved vertices in their old order would face (1,
    // -1, 0), so the index order has to be swapped for the face check to pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh target;
        CombineMeshes(target, {{SlantedTriangle(), c.matrix}});
        ExpectNear(target.normals[0], c.normal);
        // The triangle still faces the way its normals point.
        ExpectNear(FaceDirection(target, 0), c.normal);
    }
}

TEST(CombineMeshes, MissingNormalsAndNullMeshesKeepTheArraysInStep) {
    auto bare = SlantedTriangle(false);
    bare->uv.clear();
    Mesh target;
    // The null entry adds nothing and the bare mesh gets zeros for its normals and uvs. Without
    // that padding the third mesh's normals would land on vertices 0 to 2.
    CombineMeshes(target, {{nullptr, {}}, {bare, {}}, {SlantedTriangle(), {}}});
    ASSERT_EQ(target.vertices.size(), 6u);
    ASSERT_EQ(target.normals.size(), 6u);
    ASSERT_EQ(target.uv.size(), 6u);
    EXPECT_EQ(target.normals[0], Vector3{});
    EXPECT_EQ(target.uv[1], Vector2{});
    EXPECT_EQ(target.indices, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
}

TEST(CombineMeshes, ATargetCanTakeItsOwnGeometryTwice) {
    auto mesh = SlantedTriangle();
    // The target is also the source of both parts, so its geometry must be read before it is
    // overwritten. Vertex 4 is the second copy's (0, 0, 1) moved by 3.
    CombineMeshes(*mesh, {{mesh, {}}, {mesh, Matrix4x4::TRS({0, 0, 3}, Quaternion::Identity(), {1, 1, 1})}});
    ASSERT_EQ(mesh->vertices.size(), 6u);
    ExpectNear(mesh->vertices[4], {0, 0, 4});
}

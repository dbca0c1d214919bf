/*
 * Checks the ready-made shapes by rules that hold for any of them, not by listing vertices:
 * matching array sizes, indices in range, the expected bounds, and faces wound to agree with their
 * normals. Further tests fix which way the flat shapes face, the least number of cylinder segments
 * and the bounds of an empty mesh.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/mesh.h"

using namespace engine;

namespace {

// The size is that of the expected bounds, and the triangle count is a third of the index count.
struct Shape {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    Vector3 size;
    size_t triangles;
};

}  // namespace

TEST(MeshBuilders, ProduceConsistentClosedGeometry) {
    // The cylinder's radius of 1.5 gives a width of 3, and its 16 segments take four triangles
    // each, 64 in all or 192 indices.
    const Shape shapes[] = {
        {"box", [] { return Mesh::Box({2, 4, 6}); }, {2, 4, 6}, 12},
        {"cylinder", [] { return Mesh::Cylinder(1.5f, 2, 16); }, {3, 2, 3}, 16 * 2 + 16 * 2},
        {"plane", [] { return Mesh::Plane(10, 20); }, {10, 0, 20}, 2},
        {"quad", [] { return Mesh::Quad(3, 1); }, {3, 1, 0}, 2},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        auto mesh = s.make();
        // These checks must stop the test on failure, because the loop further down reads vertices
        // and normals through the indices.
        ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
        ASSERT_EQ(mesh->uv.size(), mesh->vertices.size());
        ASSERT_EQ(mesh->indices.size(), s.triangles * 3);
        for (uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size());

        const Bounds b = mesh->bounds();
        EXPECT_NEAR(b.size.x, s.size.x, 1e-4f);
        EXPECT_NEAR(b.size.y, s.size.y, 1e-4f);
        EXPECT_NEAR(b.size.z, s.size.z, 1e-4f);
        EXPECT_NEAR(b.center.Magnitude(), 0, 1e-4f);

        // Winding agrees with the normals, and every face points away from the centre.
        for (size_t t = 0; t < mesh->indices.size(); t += 3) {
            const Vector3 a = mesh->vertices[mesh->indices[t]];
            const Vector3 bv = mesh->vertices[mesh->indices[t + 1]];
            const Vector3 c = mesh->vertices[mesh->indices[t + 2]];
            // The length is twice the triangle's area, so zero means its corners lie on one line
            // or coincide.
            const Vector3 face = Vector3::Cross(bv - a, c - a);
            ASSERT_GT(face.Magnitude(), 0) << "triangle " << t / 3 << " is degenerate";
            for (size_t k = 0; k < 3; ++k)
                ASSERT_GT(Vector3::Dot(face, mesh->normals[mesh->indices[t + k]]), 0) << "triangle " << t / 3;
            const Vector3 centroid = (a + bv + c) / 3;
            // Pointing away from the origin works as a test because the shapes are convex and
            // centred there. On the flat ones the product is 0, which is why equality passes.
            if (centroid.SqrMagnitude() > 1e-6f) {
                ASSERT_GE(Vector3::Dot(face, centroid), 0) << "triangle " << t / 3;
            }
        }
    }
}

TEST(MeshBuilders, QuadFacesACameraLookingAlongPlusZ) {
    auto quad = Mesh::Quad(1, 1);
    for (const Vector3& n : quad->normals) EXPECT_EQ(n, (Vector3{0, 0, -1}));
    auto plane = Mesh::Plane(1, 1);
    for (const Vector3& n : plane->normals) EXPECT_EQ(n, Vector3::Up());
}

TEST(MeshBuilders, CylinderWithTooFewSegmentsStillEnclosesItsVolume) {
    auto mesh = Mesh::Cylinder(1, 1, 1);
    // One segment is asked for and three are used, the fewest that enclose a volume, giving 12
    // triangles or 36 indices.
    EXPECT_EQ(mesh->indices.size(), size_t(3 * 2 + 3 * 2) * 3);
}

TEST(MeshBounds, EmptyMeshHasEmptyBoundsAtTheOrigin) {
    Mesh m;
    EXPECT_EQ(m.bounds().size, Vector3::Zero());
    EXPECT_EQ(m.bounds().center, Vector3::Zero());
}

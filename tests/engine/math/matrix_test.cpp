/*
 * Checks the 4x4 matrix used for placing objects and for the camera: storage layout, composition,
 * inversion, projection, view and the mapping to screen pixels. Expected results are mostly built
 * by a second route, such as applying scale, rotation and translation by hand or using geometry at
 * a known distance. The world looks along +z but view space looks along -z, so signs of z differ
 * between the view tests and the world points fed to them. The screen tests chain both matrices,
 * with projection on the left.
 */
#include "engine/math/matrix.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectNearIdentity(const Matrix4x4& m) {
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_NEAR(m(row, column), row == column ? 1.0f : 0.0f, 1e-5f) << row << "," << column;
        }
    }
}

TEST(Matrix4x4Layout, ColumnMajorWithTranslationInTheLastColumn) {
    Matrix4x4 m = Matrix4x4::TRS({7, 8, 9}, Quaternion::Identity(), Vector3::One());
    // Index is column * 4 + row, so 12 to 14 are the first three rows of the fourth column. Code
    // that reads the raw array depends on this order.
    EXPECT_EQ(m.m[12], 7);
    EXPECT_EQ(m.m[13], 8);
    EXPECT_EQ(m.m[14], 9);
    EXPECT_EQ(m(0, 3), 7);
    EXPECT_EQ(Matrix4x4(), Matrix4x4::Identity());
    EXPECT_EQ(Matrix4x4::Identity().MultiplyPoint({1, 2, 3}), Vector3(1, 2, 3));
}

TEST(Matrix4x4Trs, ScalesThenRotatesThenTranslates) {
    Vector3 position{1, 2, 3};
    Quaternion rotation = Quaternion::Euler(20, -40, 75);
    Vector3 scale{2, 0.5f, -3};
    Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
    for (Vector3 p : {Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{-2, 5, 0.5f}}) {
        Vector3 expected = position + rotation * Vector3::Scale(scale, p);
        ExpectNear(m.MultiplyPoint3x4(p), expected);
        ExpectNear(m.MultiplyPoint(p), expected);
        // A direction has no position, so the translation is left out while scale and rotation
        // still apply.
        ExpectNear(m.MultiplyVector(p), rotation * Vector3::Scale(scale, p));
    }
}

TEST(Matrix4x4Product, AppliesTheRightOperandFirst) {
    Matrix4x4 a = Matrix4x4::TRS({0, 5, 0}, Quaternion::Euler(0, 90, 0), Vector3::One());
    Matrix4x4 b = Matrix4x4::TRS({1, 0, 0}, Quaternion::Identity(), {2, 2, 2});
    Vector3 p{1, 1, 1};
    ExpectNear((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p)));
    // By hand: b doubles (1, 1, 1) and shifts it to (3, 2, 2); a turns that to (2, 2, -3) and
    // lifts it by 5. The other order would give (3, 12, -2).
    ExpectNear((a * b).MultiplyPoint(p), {2, 7, -3});
}

TEST(Matrix4x4Inverse, UndoesTransformsAndProjections) {
    // The projections matter here because their bottom row is not 0, 0, 0, 1, so an inverse that
    // assumes a plain transform would fail on them.
    const Matrix4x4 matrices[] = {
        Matrix4x4::TRS({1, -2, 30}, Quaternion::Euler(10, 200, -35), {1, 2, 4}),
        Matrix4x4::Perspective(60, 16.0f / 9, 0.3f, 1000),
        Matrix4x4::LookAt({5, 3, -10}, {0, 1, 0}),
        Matrix4x4::Perspective(45, 1, 1, 100) * Matrix4x4::LookAt({0, 2, -5}, {1, 0, 3}),
    };
    for (const Matrix4x4& m : matrices) {
        ExpectNearIdentity(m * m.Inverse());
        ExpectNearIdentity(m.Inverse() * m);
    }
    Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000);
    ExpectNear(projection.Inverse().MultiplyPoint(projection.MultiplyPoint({2, -1, -20})), {2, -1, -20}, 1e-3f);
}

TEST(Matrix4x4Inverse, SingularGivesZeros) {
    // Zero scale on y flattens space, so the determinant is 0 and no inverse exists. The answer is
    // a matrix of zeros, not infinities or NaN.
    Matrix4x4 flat = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 30, 0), {1, 0, 1});
    for (float v : flat.Inverse().m) EXPECT_EQ(v, 0.0f);
}

TEST(Matrix4x4Perspective, MapsTheFrustumOntoTheClipCube) {
    const float fov = 60, aspect = 2, zNear = 0.5f, zFar = 200;
    Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    // Half the visible height at distance 1; multiplying by a distance gives the frustum edge
    // there, and by the aspect gives the half width.
    float halfHeight = std::tan(fov * 0.5f * Mathf::Deg2Rad);
    ExpectNear(p.MultiplyPoint({0, 0, -zNear}), {0, 0, -1});
    ExpectNear(p.MultiplyPoint({0, 0, -zFar}), {0, 0, 1});
    // Depth is not linear in distance, so it is read from a point on the axis and reused: points
    // at the same view z must share it.
    float depth = p.MultiplyPoint({0, 0, -10}).z;
    ExpectNear(p.MultiplyPoint({10 * halfHeight * aspect, 10 * halfHeight, -10}), {1, 1, depth});
    ExpectNear(p.MultiplyPoint({-10 * halfHeight * aspect, -10 * halfHeight, -10}), {-1, -1, depth});
    Vector4 clip = p * Vector4{0, 0, -25, 1};
    // The clip w carries the distance along the view, here 25, and is what the perspective divide
    // uses.
    EXPECT_FLOAT_EQ(clip.w, 25);
}

TEST(Matrix4x4LookAt, PutsTheTargetStraightAheadDownMinusZ) {
    Vector3 eye{4, 3, -2};
    Vector3 target{-1, 0, 6};
    Matrix4x4 view = Matrix4x4::LookAt(eye, target);
    ExpectNear(view.MultiplyPoint(eye), Vector3::Zero());
    ExpectNear(view.MultiplyPoint(target), {0, 0, -Vector3::Distance(eye, target)});
    // World up stays up on screen; camera right is right of the view direction.
    EXPECT_GT(view.MultiplyVector(Vector3::Up()).y, 0);
    Matrix4x4 straight = Matrix4x4::LookAt(Vector3::Zero(), Vector3::Forward());
    // Right stays right and ahead becomes negative z, so the view flips one axis relative to the
    // world instead of turning by 180 degrees.
    ExpectNear(straight.MultiplyPoint({1, 0, 5}), {1, 0, -5});
}

TEST(WorldToScreenPoint, PointsOnTheCameraAxisLandAtTheCentre) {
    struct Case {
        Vector3 eye, target, up;
    };
    // Looking straight down needs another up vector, since the world up would be parallel to the
    // view and give no sideways axis.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, Vector3::Up()},
        {{10, 5, -3}, {0, 0, 40}, Vector3::Up()},
        {{0, 50, 0}, {0, 0, 0}, Vector3::Forward()},  // straight down
        {{-7, 1, 2}, {-20, 1, 2}, {0, 1, 1}},
    };
    const float width = 1280, height = 720;
    Matrix4x4 projection = Matrix4x4::Perspective(60, width / height, 0.3f, 1000);
    for (const Case& c : cases) {
        Matrix4x4 viewProjection = projection * Matrix4x4::LookAt(c.eye, c.target, c.up);
        Vector3 direction = (c.target - c.eye).Normalized();
        for (float distance : {1.0f, 25.0f, 400.0f}) {
            Vector3 screen = WorldToScreenPoint(viewProjection, c.eye + direction * distance, width, height);
            // Rounding error in the world point and in the recovered distance grows with range, so
            // the tolerance does too.
            ExpectNear(screen, {width / 2, height / 2, distance}, 2e-3f * distance);
        }
    }
}

TEST(WorldToScreenPoint, PixelsFromBottomLeftAndDistanceAlongView) {
    const float width = 800, height = 600, fov = 90;
    Matrix4x4 viewProjection = Matrix4x4::Perspective(fov, width / height, 0.1f, 100) *
                               Matrix4x4::LookAt(Vector3::Zero(), Vector3::Forward());
    // With a 90 degree field of view the top edge at distance 10 is 10 up.
    ExpectNear(WorldToScreenPoint(viewProjection, {0, 10, 10}, width, height), {400, 600, 10}, 1e-2f);
    // Half of the way from the centre to the bottom edge: 300 - 150 = 150, counted from the
    // bottom.
    ExpectNear(WorldToScreenPoint(viewProjection, {0, -5, 10}, width, height), {400, 150, 10}, 1e-2f);
    Vector3 right = WorldToScreenPoint(viewProjection, {2, 0, 10}, width, height);
    EXPECT_GT(right.x, 400);
    EXPECT_NEAR(right.y, 300, 1e-2f);
    // A point behind the camera keeps a negative z, which is how a caller can tell it from a
    // visible one.
    EXPECT_NEAR(WorldToScreenPoint(viewProjection, {0, 0, -4}, width, height).z, -4, 1e-4f);
    // The distance is measured along the view axis, so it is 7 here and not the straight-line
    // length of about 8.19.
    EXPECT_NEAR(WorldToScreenPoint(viewProjection, {3, 3, 7}, width, height).z, 7, 1e-4f);
}

}  // namespace
}  // namespace engine

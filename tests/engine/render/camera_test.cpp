/*
 * Checks how a camera turns world points into pixels plus depth, what its view matrix does, and
 * which camera counts as the main one. Each test starts an EngineRuntime before it builds cameras
 * through MakeCamera, and the expected pixels come from a 60 degree vertical view on a 1280x720
 * screen unless the test resizes it. The depth in z is the distance along the camera's forward
 * direction, in world units.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/device/screen.h"
#include "engine/host/engine_runtime.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"

using namespace engine;

namespace {

Camera& MakeCamera(const char* name, Vector3 position = {}, Vector3 euler = {}) {
    auto& o = SceneObject::Create(name);
    o.transform().SetPosition(position);
    o.transform().SetEulerAngles(euler);
    return o.AddComponent<Camera>();
}

// One tolerance serves all three axes, so for a screen point it means pixels in x and y but world
// units in z.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST(Camera, WorldToScreenPointMapsViewToPixels) {
    EngineRuntime rt;
    Camera& cam = MakeCamera("Cam");  // 60 degrees vertical, 1280x720
    // At depth 10 the view reaches 10 x tan 30 = 5.77 units up and 5.77 x 1280 / 720 = 10.26 units
    // sideways.
    const float halfHeight = 10 * std::tan(30 * Mathf::Deg2Rad);
    const float halfWidth = halfHeight * 1280.0f / 720.0f;
    struct Case {
        const char* what;
        Vector3 world;
        Vector3 screen;
    } cases[] = {
        {"centre", {0, 0, 10}, {640, 360, 10}},
        {"top edge", {0, halfHeight, 10}, {640, 720, 10}},
        {"bottom edge", {0, -halfHeight, 10}, {640, 0, 10}},
        {"right edge", {halfWidth, 0, 10}, {1280, 360, 10}},
        {"left edge", {-halfWidth, 0, 10}, {0, 360, 10}},
        {"further away, same ray", {halfWidth * 3, 0, 30}, {1280, 360, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectNear(cam.WorldToScreenPoint(c.world), c.screen, 0.05f);
    }
}

// The second point is offset by (1, 1, -0.5), a distance of 1.5, so only the signed forward part
// gives -0.5.
TEST(Camera, PointBehindTheCameraHasNegativeDepth) {
    EngineRuntime rt;
    Camera& cam = MakeCamera("Cam", {0, 2, 0});
    EXPECT_NEAR(cam.WorldToScreenPoint({0, 2, -7}).z, -7, 1e-3f);
    EXPECT_NEAR(cam.WorldToScreenPoint({1, 3, -0.5f}).z, -0.5f, 1e-3f);
}

TEST(Camera, FollowsItsTransformAndTheScreenSize) {
    EngineRuntime rt;
    // Turned to look along +X from (0, 0, -10).
    Camera& cam = MakeCamera("Cam", {0, 0, -10}, {0, 90, 0});
    ExpectNear(cam.WorldToScreenPoint({5, 0, -10}), {640, 360, 5}, 0.05f);
    // World +Z is to the camera's left.
    EXPECT_LT(cam.WorldToScreenPoint({5, 0, -9}).x, 640);

    // The same camera must pick up the new size. With a square screen the half width equals the
    // half height, 5 x tan 30 = 2.89, and since +Z is on the left, going 2.89 towards -Z lands on
    // the right edge, pixel 800.
    Screen::Get().SetResolution(800, 800);
    EXPECT_EQ(cam.pixelWidth(), 800);
    EXPECT_FLOAT_EQ(cam.aspect(), 1);
    const float half = 5 * std::tan(30 * Mathf::Deg2Rad);
    ExpectNear(cam.WorldToScreenPoint({5, 0, -10 - half}), {800, 400, 5}, 0.05f);
}

TEST(Camera, AViewportOnTheRightHalfMapsItsCentreThere) {
    EngineRuntime rt;
    Camera& cam = MakeCamera("Cam", {0, 0, 0});
    // The rect is in fractions of the screen: it starts at pixel 640 and is 640 wide, so its
    // centre is 640 + 320 = 960.
    cam.rect = {0.5f, 0, 0.5f, 1};
    EXPECT_EQ(cam.pixelWidth(), 640);
    EXPECT_EQ(cam.pixelHeight(), 720);
    ExpectNear(cam.WorldToScreenPoint({0, 0, 5}), {960, 360, 5}, 0.05f);
}

TEST(Camera, ViewMatrixTakesTheCameraToTheOriginLookingDownMinusZ) {
    EngineRuntime rt;
    Camera& cam = MakeCamera("Cam", {3, 4, 5}, {20, 30, 0});
    const Transform& t = cam.transform();
    ExpectNear(cam.ViewMatrix().MultiplyPoint3x4(t.position()), {0, 0, 0}, 1e-4f);
    // View space looks down -Z, so two units ahead gives -2 here, while WorldToScreenPoint reports
    // depth ahead as positive.
    ExpectNear(cam.ViewMatrix().MultiplyPoint3x4(t.position() + t.forward() * 2), {0, 0, -2}, 1e-4f);
    ExpectNear(cam.ViewMatrix().MultiplyPoint3x4(t.position() + t.up()), {0, 1, 0}, 1e-4f);
}

TEST(Camera, MainPrefersTheTaggedEnabledCameraOnAnActiveObject) {
    EngineRuntime rt;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& plain = MakeCamera("Plain");
    EXPECT_EQ(Camera::main(), &plain);

    Camera& tagged = MakeCamera("Tagged");
    tagged.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);

    // A disabled component and an inactive object must each be enough to lose to the untagged
    // camera.
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &plain);
    tagged.SetEnabled(true);
    tagged.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &plain);

    tagged.gameObject().SetActive(true);
    // The reference is dead after this, so the remaining checks use only the plain camera.
    SceneObject::Destroy(&tagged.gameObject());
    rt.Step(0.016f);
    EXPECT_EQ(Camera::main(), &plain);
    plain.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

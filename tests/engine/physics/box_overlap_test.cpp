#include "engine/physics/box_overlap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/quaternion.h"

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

OrientedBox Box(Vector3 center, Vector3 size, float yawDegrees = 0, float pitchDegrees = 0) {
    const Quaternion q = Quaternion::Euler(pitchDegrees, yawDegrees, 0);
    OrientedBox box;
    box.center = center;
    box.axes[0] = q * Vector3::Right();
    box.axes[1] = q * Vector3::Up();
    box.axes[2] = q * Vector3::Forward();
    box.extents[0] = size.x / 2;
    box.extents[1] = size.y / 2;
    box.extents[2] = size.z / 2;
    return box;
}

TEST(OrientedBoxBounds, CoverTheTurnedBox) {
    ExpectNear(Box({1, 2, 3}, {2, 1, 4}).bounds().size, {2, 1, 4});
    ExpectNear(Box({1, 2, 3}, {2, 1, 4}).bounds().center, {1, 2, 3});
    const float diagonal = std::sqrt(2.0f);
    ExpectNear(Box({0, 0, 0}, {1, 1, 1}, 45).bounds().size, {diagonal, 1, diagonal});
    ExpectNear(Box({0, 0, 0}, {2, 1, 4}, 90).bounds().size, {4, 1, 2});
}

TEST(FindPenetration, LeastDepthAxisPointsFromBTowardA) {
    struct Case {
        OrientedBox a, b;
        Vector3 normal;
        float depth;
    };
    const Case cases[] = {
        {Box({0, 0, 0}, {1, 1, 1}), Box({0.8f, 0, 0}, {1, 1, 1}), {-1, 0, 0}, 0.2f},
        {Box({0.8f, 0, 0}, {1, 1, 1}), Box({0, 0, 0}, {1, 1, 1}), {1, 0, 0}, 0.2f},
        {Box({0, 0, 0}, {1, 1, 1}), Box({0, -0.7f, 0.1f}, {1, 1, 1}), {0, 1, 0}, 0.3f},
        // A car and the vehicle ahead: the deeper sideways overlap does not win.
        {Box({0, 0, 0}, {2, 1, 4}), Box({1.5f, 0, 3.8f}, {2, 1, 4}), {0, 0, -1}, 0.2f},
        // Slightly yawed traffic still gives a face normal of one of the boxes.
        {Box({0, 0, 0}, {2, 1, 4}), Box({0.2f, 0, 3.7f}, {2, 1, 4}, 3), {0, 0, -1}, 0.347f},
    };
    for (const Case& c : cases) {
        BoxPenetration p;
        ASSERT_TRUE(FindPenetration(c.a, c.b, p));
        ExpectNear(p.normal, c.normal, 0.06f);
        EXPECT_NEAR(p.depth, c.depth, 0.005f);
        EXPECT_NEAR(p.normal.Magnitude(), 1, 1e-5f);
    }
}

TEST(FindPenetration, SeparatedOrMerelyTouchingBoxesDoNotOverlap) {
    struct Case {
        OrientedBox a, b;
    };
    const OrientedBox longBar = Box({0, 0, 0}, {4, 1, 0.4f}, 45);
    const Case cases[] = {
        {Box({0, 0, 0}, {1, 1, 1}), Box({1, 0, 0}, {1, 1, 1})},
        {Box({0, 0, 0}, {1, 1, 1}), Box({0, 0, -3}, {1, 1, 1})},
        // Beside a diagonal bar: inside its bounds but clear of the bar itself.
        {longBar, Box(longBar.axes[2] * 1.4f, {1, 1, 1})},
        // Two diamonds whose bounds meet at the corners only; only the cross of the edges separates.
        {Box({0, 0, 0}, {1, 1, 1}, 45, 30), Box({1.3f, 0.9f, 0}, {1, 1, 1}, -45, 30)},
    };
    for (const Case& c : cases) {
        BoxPenetration p;
        EXPECT_FALSE(FindPenetration(c.a, c.b, p));
    }
    // The premises: the bar's bounds alone would report a touch, and the diamonds a little
    // closer do overlap.
    EXPECT_TRUE(BoundsOverlap(longBar.bounds(), Box(longBar.axes[2] * 1.4f, {1, 1, 1}).bounds()));
    BoxPenetration p;
    EXPECT_TRUE(FindPenetration(Box({0, 0, 0}, {1, 1, 1}, 45, 30), Box({1.2f, 0.7f, 0}, {1, 1, 1}, -45, 30), p));
}

TEST(OverlapCenter, CentreOfTheSharedRegion) {
    const Vector3 kFar{13.37f, 0.5f, 101.3f};  // rounding of a place down the road
    const Quaternion tilted = Quaternion::Euler(20, 3.4f, 0);
    struct Case {
        OrientedBox a, b;
        Vector3 center;
    };
    const Case cases[] = {
        {Box({0, 0, 0}, {1, 1, 1}), Box({0.8f, 0, 0}, {1, 1, 1}), {0.4f, 0, 0}},
        {Box({0, 0, 0}, {2, 2, 2}), Box({1, 1, 1}, {2, 2, 2}), {0.5f, 0.5f, 0.5f}},
        // Same-width lanes: shared side faces must not throw the point off.
        {Box({0, 0, 0}, {2, 1, 4}), Box({0, 0, 3.5f}, {2, 1, 4}), {0, 0, 1.75f}},
        {Box({0, 0, 0}, {2, 1, 4}), Box({1.5f, 0, 3.8f}, {2, 1, 4}), {0.75f, 0, 1.9f}},
        // Turned the same way, every corner of the shared region lies in a face of both boxes.
        {Box(kFar, {2, 1, 4}, 3.4f, 20), Box(kFar + tilted * Vector3{0, 0, 4.5f}, {2, 1, 6}, 3.4f, 20),
         kFar + tilted * Vector3{0, 0, 1.75f}},
        // One box wholly inside the other, turned: its own centre.
        {Box({0, 0, 0}, {10, 10, 10}), Box({1, 2, 3}, {1, 2, 1}, 30), {1, 2, 3}},
        {Box({1, 2, 3}, {1, 2, 1}, 30), Box({0, 0, 0}, {10, 10, 10}), {1, 2, 3}},
    };
    for (const Case& c : cases) {
        ExpectNear(OverlapCenter(c.a, c.b), c.center);
        ExpectNear(OverlapCenter(c.b, c.a), c.center);
    }
}

}  // namespace
}  // namespace engine

/*
 * Checks rotations built from Euler angles, an axis and angle, or a facing direction, and then how
 * they combine, invert, blend and read back as angles. One rotation has two quaternions of
 * opposite sign and many Euler triples, so the helpers compare what a rotation does to the axes,
 * or require one canonical triple. Angles are in degrees, as x pitch, y yaw and z roll. The hard
 * spots are the poles, where pitch is straight up or down, and inputs with no usable direction.
 */
#include "engine/math/quaternion.h"

#include <gtest/gtest.h>

#include "engine/math/mathf.h"

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation: both turn every axis onto the same direction (q and -q included).
void ExpectSameRotation(Quaternion a, Quaternion b, float tolerance = 1e-5f) {
    for (Vector3 axis : {Vector3::Right(), Vector3::Up(), Vector3::Forward()}) ExpectNear(a * axis, b * axis, tolerance);
}

// Each angle lies in 0 up to but not including 360, and pitch stays within 90 degrees of level.
// Without the pitch rule every rotation away from the poles would have two valid triples.
void ExpectCanonical(Vector3 e) {
    for (float angle : {e.x, e.y, e.z}) {
        EXPECT_GE(angle, 0.0f);
        EXPECT_LT(angle, 360.0f);
    }
    EXPECT_TRUE(e.x <= 90.0f || e.x >= 270.0f) << "pitch " << e.x;
}

TEST(QuaternionEuler, TurnsAboutZThenXThenY) {
    struct Case {
        Vector3 euler, input, expected;
    };
    // Quarter turns about single axes fix the signs: positive pitch takes forward to down. The
    // paired turns fix the order, because swapping them would send the input to a different axis.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        {{90, 0, 0}, Vector3::Forward(), {0, -1, 0}},
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
        // Roll before yaw: right rolls up, and yaw leaves up alone.
        {{0, 90, 90}, Vector3::Right(), Vector3::Up()},
        // Pitch before yaw: up pitches to forward, then yaws to right.
        {{90, 90, 0}, Vector3::Up(), Vector3::Right()},
        // Roll before pitch: right rolls to up, then pitches to forward.
        {{90, 0, 90}, Vector3::Right(), Vector3::Forward()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
    }
}

TEST(QuaternionEuler, ReadsBackInCanonicalForm) {
    struct Case {
        Vector3 set, expected;
    };
    // A pitch beyond vertical is folded back with yaw and roll turned by 180: 200 becomes 180 -
    // 200 = -20, read as 340. At pitch 90 the combined yaw is yaw minus roll, so 30 - 40 reads
    // 350; at 270 it is yaw plus roll, so 30 + 40 reads 70.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{200, 0, 0}, {340, 180, 180}},
        {{100, 0, 0}, {80, 180, 180}},
        {{180, 0, 0}, {0, 180, 180}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, -10}, {0, 0, 350}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{45, 400, -720}, {45, 40, 0}},
        {{0, 360, 0}, {0, 0, 0}},
        {{-90, 0, 0}, {270, 0, 0}},
        // Poles: yaw and roll share an axis, so the whole turn reads back as yaw.
        {{90, 0, 0}, {90, 0, 0}},
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 40}, {90, 350, 0}},
        {{270, 10, 0}, {270, 10, 0}},
        {{-90, 30, 40}, {270, 70, 0}},
        {{270, 0, 25}, {270, 25, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.set.x << "," << c.set.y << "," << c.set.z);
        Vector3 e = Quaternion::Euler(c.set).EulerAngles();
        ExpectCanonical(e);
        // Compared as a turn rather than a number, so that 359.9999 counts as close to 0.
        EXPECT_NEAR(Mathf::DeltaAngle(e.x, c.expected.x), 0, 1e-3f) << e.x;
        EXPECT_NEAR(Mathf::DeltaAngle(e.y, c.expected.y), 0, 1e-3f) << e.y;
        EXPECT_NEAR(Mathf::DeltaAngle(e.z, c.expected.z), 0, 1e-3f) << e.z;
    }
}

TEST(QuaternionEuler, PolesReadBackExactly) {
    for (Vector3 set : {Vector3{90, 30, 40}, Vector3{-90, 12, 5}, Vector3{270, 0, 0}, Vector3{90, 0, 0}}) {
        Vector3 e = Quaternion::Euler(set).EulerAngles();
        // No tolerance here: at a pole the pitch must be exactly 90 or 270 and the roll exactly 0,
        // with -90 read back as 270.
        EXPECT_EQ(e.x, set.x == 90 ? 90.0f : 270.0f) << set.x;
        EXPECT_EQ(e.z, 0.0f) << set.x;
    }
}

TEST(QuaternionEuler, RoundTripGivesTheSameRotation) {
    // Values such as 89.9999 sit right beside a pole, where yaw and roll are hardest to separate.
    // Others lie past vertical or beyond a full turn.
    const float pitches[] = {-200, -90, -89.99f, -45, 0, 0.001f, 30, 89.9f, 89.9999f, 90, 120, 270, 359, 725};
    const float turns[] = {-400, -181, -90, 0, 17, 180, 271, 359.5f};
    for (float pitch : pitches) {
        for (float yaw : turns) {
            for (float roll : turns) {
                SCOPED_TRACE(testing::Message() << pitch << "," << yaw << "," << roll);
                Quaternion q = Quaternion::Euler(pitch, yaw, roll);
                Vector3 e = q.EulerAngles();
                ExpectCanonical(e);
                // The triple may differ from the one put in, so the rotations are compared. The
                // looser tolerance allows for the precision lost near the poles.
                ExpectSameRotation(Quaternion::Euler(e), q, 1e-4f);
            }
        }
    }
}

TEST(QuaternionAngleAxis, MatchesEulerAndHandlesOddAxes) {
    ExpectSameRotation(Quaternion::AngleAxis(90, Vector3::Up()), Quaternion::Euler(0, 90, 0));
    // The axis is five units long, so it must be normalised before use or the turn would not be 30
    // degrees.
    ExpectSameRotation(Quaternion::AngleAxis(-30, {5, 0, 0}), Quaternion::Euler(-30, 0, 0));
    // A third of a turn about the diagonal cycles the axes: right goes to up, up to forward,
    // forward to right.
    ExpectNear(Quaternion::AngleAxis(120, {1, 1, 1}) * Vector3::Right(), Vector3::Up());
    // A zero axis gives no direction to turn about, so the result is no rotation.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::Zero()), Quaternion::Identity());
}

TEST(QuaternionLookRotation, FacesForwardWithUpKeptUpright) {
    struct Case {
        Vector3 forward, up;
    };
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}},      // identity (trace > 0 branch)
        {{1, 0, 0}, {0, 1, 0}},      {{0, 0, -1}, {0, 1, 0}},  // half turn about Y
        {{0, 0, -1}, {0, -1, 0}},    // half turn about X
        {{0, 0, 1}, {0, -1, 0}},     // half turn about Z
        {{3, -2, 5}, {0, 1, 0}},     {{0, 0, 1}, {1, 0, 0}},   {{-1, 0, 0}, {0, 0, 1}},
        {{0.2f, 0.9f, -0.1f}, {0, 7, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.forward.x << "," << c.forward.y << "," << c.forward.z);
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        Vector3 f = c.forward.Normalized();
        ExpectNear(q * Vector3::Forward(), f);
        Vector3 up = q * Vector3::Up();
        EXPECT_NEAR(Vector3::Dot(up, f), 0, 1e-5f);
        // The cross product of the up hint and forward points sideways. Being perpendicular to it,
        // the resulting up can lean towards or away from forward but cannot roll.
        EXPECT_NEAR(Vector3::Dot(Vector3::Cross(c.up, f), up), 0, 1e-5f) << "up leaves the plane of up and forward";
        // Rules out the upside-down answer, which would pass the two perpendicular checks above.
        EXPECT_GT(Vector3::Dot(up, c.up), 0);
    }
}

TEST(QuaternionLookRotation, DegenerateInputsStayFinite) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // Forward along up: still faces forward.
    for (Vector3 forward : {Vector3{0, 1, 0}, Vector3{0, -3, 0}}) {
        Quaternion q = Quaternion::LookRotation(forward);
        ExpectNear(q * Vector3::Forward(), forward.Normalized());
        // With forward parallel to up, their cross product is zero and cannot supply the sideways
        // axis; world right takes its place, so the roll is still well defined.
        ExpectNear(q * Vector3::Right(), Vector3::Right());
    }
    // The same degenerate case with a caller's own up vector; facing is what is pinned here, not
    // the roll.
    ExpectNear(Quaternion::LookRotation({0, 0, -1}, {0, 0, -1}) * Vector3::Forward(), {0, 0, -1});
}

TEST(QuaternionLookRotation, YawReadsBackAsHeading) {
    EXPECT_NEAR(Quaternion::LookRotation({1, 0, 0}).EulerAngles().y, 90, 1e-3f);
    // Heading counts from +z towards +x, so equal negative x and z lie in the third quarter, at
    // 180 + 45.
    EXPECT_NEAR(Quaternion::LookRotation({-1, 0, -1}).EulerAngles().y, 225, 1e-3f);
    EXPECT_NEAR(Quaternion::LookRotation({0, -1, 1}).EulerAngles().x, 45, 1e-3f);
}

TEST(QuaternionSlerp, InterpolatesAlongTheShortArc) {
    Quaternion a = Quaternion::Identity();
    Quaternion b = Quaternion::Euler(0, 90, 0);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0));
    ExpectSameRotation(Quaternion::Slerp(a, b, 2), b);
    ExpectSameRotation(Quaternion::Slerp(a, b, -1), a);
    Quaternion negated{-b.x, -b.y, -b.z, -b.w};
    // The negated quaternion is the same rotation but has a negative dot product with a. Blending
    // without flipping it would take the long way and be at a yaw of -135 halfway.
    ExpectSameRotation(Quaternion::Slerp(a, negated, 0.5f), Quaternion::Euler(0, 45, 0));
    // 350 degrees of yaw is 10 the other way.
    ExpectSameRotation(Quaternion::Slerp(a, Quaternion::Euler(0, 350, 0), 0.5f), Quaternion::Euler(0, -5, 0));
    // These two are so close that their dot product rounds to 1 in float. Weights divided by the
    // sine of the angle between them would then be 0 / 0.
    Quaternion near = Quaternion::Euler(0, 0.001f, 0);
    ExpectSameRotation(Quaternion::Slerp(a, near, 0.5f), Quaternion::Euler(0, 0.0005f, 0));
}

TEST(QuaternionAngle, DegreesOfTheShortestTurn) {
    Quaternion a = Quaternion::Euler(10, 20, 30);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 180, 0)), 180, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(270, Vector3::Up())), 90, 1e-3f);
    // The extra turn is multiplied on the right, and the angle between the two is 33 whatever a
    // is.
    EXPECT_NEAR(Quaternion::Angle(a, a * Quaternion::AngleAxis(33, {1, 2, 3})), 33, 1e-3f);
    // Exactly 0 is required, so rounding in the dot product must not show up as a tiny angle; the
    // negated copy below must give 0 as well.
    EXPECT_EQ(Quaternion::Angle(a, a), 0);
    EXPECT_EQ(Quaternion::Angle(a, {-a.x, -a.y, -a.z, -a.w}), 0);
}

TEST(QuaternionAlgebra, ProductComposesAndInverseUndoes) {
    Quaternion a = Quaternion::Euler(10, 70, -20);
    Quaternion b = Quaternion::Euler(-45, 5, 100);
    Vector3 v{1, -2, 3};
    // The right operand acts first, the same order the matrix product uses.
    ExpectNear((a * b) * v, a * (b * v));
    ExpectNear(Quaternion::Inverse(a) * (a * v), v);
    ExpectSameRotation(a * Quaternion::Inverse(a), Quaternion::Identity());
    // At length 2 the conjugate and the inverse are no longer the same quaternion, unlike the unit
    // case above.
    Quaternion scaled{a.x * 2, a.y * 2, a.z * 2, a.w * 2};
    ExpectSameRotation(scaled * Quaternion::Inverse(scaled), Quaternion::Identity());
    EXPECT_NEAR((a * v).Magnitude(), v.Magnitude(), 1e-5f);
}

TEST(QuaternionNormalized, UnitLengthOrIdentity) {
    // The length is 5, from 3 and 4, which gives 0.6 and 0.8.
    Quaternion q = Quaternion(0, 3, 0, 4).Normalized();
    EXPECT_FLOAT_EQ(q.y, 0.6f);
    EXPECT_FLOAT_EQ(q.w, 0.8f);
    // Zero length cannot be divided out, so it falls back to no rotation instead of NaN.
    EXPECT_EQ(Quaternion(0, 0, 0, 0).Normalized(), Quaternion::Identity());
}

}  // namespace
}  // namespace engine

/*
 * Checks the vector maths against hand-worked numbers: unit vectors, angles, interpolation,
 * stepping towards a point and damped following. ExpectNear compares each component with a
 * tolerance, while EXPECT_EQ relies on the vectors' own equality where a result should be the
 * target or zero itself. The damping tests call SmoothDamp step after step and carry one velocity
 * variable between the calls, because the function reads and updates it.
 */
#include "engine/math/vector.h"

#include <gtest/gtest.h>

#include "engine/math/mathf.h"

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(VectorNormalized, UnitLengthOrZeroForTinyVectors) {
    ExpectNear(Vector3{3, 4, 0}.Normalized(), {0.6f, 0.8f, 0});
    ExpectNear(Vector3{0, 0, -7}.Normalized(), {0, 0, -1});
    // A length of 1e-6 counts as zero: plain division would give (1, 0, 0) here, but the zero
    // vector is required.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    EXPECT_FLOAT_EQ(Vector2(3, 4).Normalized().x, 0.6f);
    EXPECT_EQ(Vector2(0, 1e-6f).Normalized(), Vector2::Zero());
}

TEST(VectorAngle, UnsignedDegreesAndZeroForZeroVectors) {
    struct Case {
        Vector3 from, to;
        float expected;
    };
    // The 135 degree row has dot product -6 and lengths 2 and 4.243, so the cosine is -0.707. Rows
    // with a zero vector must give 0, where dividing by the lengths would be undefined.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, 90},   {{1, 0, 0}, {-1, 0, 0}, 180}, {{1, 0, 0}, {5, 0, 0}, 0},
        {{1, 0, 0}, {1, 1, 0}, 45},   {{0, 0, 2}, {0, -3, -3}, 135}, {{0, 0, 0}, {1, 0, 0}, 0},
        {{1, 2, 3}, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.expected, 1e-3f);
}

TEST(VectorLerp, ClampsTAndUnclampedExtrapolates) {
    Vector3 a{0, 0, 0}, b{10, -10, 2};
    ExpectNear(Vector3::Lerp(a, b, 0.5f), {5, -5, 1});
    ExpectNear(Vector3::Lerp(a, b, 2), b);
    ExpectNear(Vector3::Lerp(a, b, -1), a);
    ExpectNear(Vector3::LerpUnclamped(a, b, 2), {20, -20, 4});
    EXPECT_EQ(Vector2::Lerp({0, 0}, {4, 8}, 3), Vector2(4, 8));
    EXPECT_EQ(Vector2::LerpUnclamped({0, 0}, {4, 8}, -0.5f), Vector2(-2, -4));
}

TEST(VectorMoveTowards, MovesAlongTheLineWithoutOvershoot) {
    // The distance is 5, so a step of 1 covers a fifth of (0, 3, 4). Steps of 5 and 50 both end on
    // the target itself, and equal points must survive a distance of zero.
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {0, 3, 4}, 1), {0, 0.6f, 0.8f});
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 3, 4}, 5), Vector3(0, 3, 4));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 3, 4}, 50), Vector3(0, 3, 4));
    EXPECT_EQ(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 1), Vector3(1, 1, 1));
    Vector2 step = Vector2::MoveTowards({0, 0}, {6, 8}, 5);
    EXPECT_FLOAT_EQ(step.x, 3);
    EXPECT_FLOAT_EQ(step.y, 4);
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {6, 8}, 11), Vector2(6, 8));
}

TEST(VectorSmoothDamp, MatchesTheScalarSpringAlongOneAxis) {
    Vector3 current{0, 0, 0};
    Vector3 velocity;
    float scalar = 0;
    float scalarVelocity = 0;
    for (int i = 0; i < 120; ++i) {
        current = Vector3::SmoothDamp(current, {8, 0, 0}, velocity, 0.4f, Mathf::Infinity, 1.0f / 60);
        scalar = Mathf::SmoothDamp(scalar, 8, scalarVelocity, 0.4f, Mathf::Infinity, 1.0f / 60);
        ASSERT_FLOAT_EQ(current.x, scalar) << "step " << i;
        ASSERT_FLOAT_EQ(velocity.x, scalarVelocity) << "step " << i;
    }
}

TEST(VectorSmoothDamp, ConvergesWithoutPassingTheTarget) {
    struct Case {
        Vector3 start, target, velocity;
        float smoothTime, maxSpeed;
    };
    // The second row is held to speed 4, and the third starts with speed towards the target and
    // sideways.
    const Case cases[] = {
        {{0, 0, 0}, {3, -4, 12}, {0, 0, 0}, 0.3f, Mathf::Infinity},
        {{5, 5, 5}, {-5, 0, 2}, {0, 0, 0}, 0.1f, 4},
        {{0, 0, 0}, {10, 0, 0}, {30, 10, 0}, 0.2f, Mathf::Infinity},
    };
    for (const Case& c : cases) {
        Vector3 current = c.start;
        Vector3 velocity = c.velocity;
        Vector3 approach = c.target - c.start;
        for (int i = 0; i < 3000; ++i) {
            current = Vector3::SmoothDamp(current, c.target, velocity, c.smoothTime, c.maxSpeed, 1.0f / 60);
            // The dot product is negative before the target and positive beyond it, measured along
            // the starting direction. The first row starts at -169; 1e-4 leaves room for rounding.
            ASSERT_LE(Vector3::Dot(approach, current - c.target), 1e-4f) << "passed the target at step " << i;
        }
        ExpectNear(current, c.target, 1e-3f);
    }
}

TEST(VectorSmoothDamp, WouldBeOvershootLandsOnTheTargetAtRest) {
    Vector3 velocity{0, 100, 0};
    // At speed 100 a step of 0.1 would run far past a target 1 away, so the step must end there
    // and clear the velocity.
    EXPECT_EQ(Vector3::SmoothDamp({0, 0, 0}, {0, 1, 0}, velocity, 0.1f, Mathf::Infinity, 0.1f), Vector3(0, 1, 0));
    EXPECT_EQ(velocity, Vector3::Zero());
}

TEST(VectorSmoothDamp, SpeedLimitCapsTheVelocityMagnitude) {
    Vector3 current;
    Vector3 velocity;
    for (int i = 0; i < 600; ++i) {
        current = Vector3::SmoothDamp(current, {300, 400, 0}, velocity, 0.5f, 10, 1.0f / 60);
        ASSERT_LE(velocity.Magnitude(), 10.01f) << "step " << i;
    }
    // Ten seconds at speed 10 cover at most about 100 of the 500 units, so the follower is still
    // cruising at the limit.
    EXPECT_NEAR(velocity.Magnitude(), 10, 0.25f);
    ExpectNear(velocity.Normalized(), {0.6f, 0.8f, 0}, 1e-4f);
}

}  // namespace
}  // namespace engine

/*
 * Checks how a keyframe curve turns a time into a value: which pair of keys encloses the time, how
 * the tangents shape the cubic between them, and what comes back outside the keys. Each key reads
 * as time, value, in tangent, out tangent. Most expected numbers can be worked out by hand from
 * the cubic.
 */
#include "engine/math/curve.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(AnimationCurve, EmptyAndSingleKeyCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
    AnimationCurve single({Keyframe{2, 7, 3, -3}});
    for (float t : {-10.0f, 2.0f, 2.5f, 100.0f}) EXPECT_EQ(single.Evaluate(t), 7) << t;
    for (float t : {-1.0f, 0.0f, 9.0f}) EXPECT_EQ(AnimationCurve::Constant(4).Evaluate(t), 4) << t;
}

TEST(AnimationCurve, LinearHitsKeysMidpointsAndClampsOutside) {
    AnimationCurve curve = AnimationCurve::Linear(1, 10, 3, 20);
    struct Case {
        float time, expected;
    };
    const Case cases[] = {{1, 10}, {3, 20}, {2, 15}, {1.5f, 12.5f}, {0, 10}, {-5, 10}, {4, 20}, {1e6f, 20}};
    for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << c.time;
    // Both keys share one time, so there is no duration to divide by; the first value wins.
    EXPECT_EQ(AnimationCurve::Linear(2, 5, 2, 9).Evaluate(2), 5);
}

TEST(AnimationCurve, HermiteUsesOutTangentLeftAndInTangentRightScaledByDuration) {
    struct Case {
        std::vector<Keyframe> keys;
        float time, expected;
    };
    // With flat tangents the cubic is 3t^2 - 2t^3, so t = 0.25 gives 0.1875 - 0.03125 = 0.15625.
    // At the midpoint a tangent weighs 1/8 of its slope, positive for the left key and negative
    // for the right, hence 4 gives 0.5 and -0.5.
    const Case cases[] = {
        // Flat tangents ease in and out.
        {{{0, 0, 0, 0}, {1, 1, 0, 0}}, 0.5f, 0.5f},
        {{{0, 0, 0, 0}, {1, 1, 0, 0}}, 0.25f, 0.15625f},
        // Slope-matching tangents over a 2 s segment stay on the line only if scaled by the duration.
        {{{0, 0, 0, 1}, {2, 2, 1, 0}}, 0.5f, 0.5f},
        {{{0, 0, 0, 1}, {2, 2, 1, 0}}, 1.5f, 1.5f},
        // Only the left key's out and the right key's in tangent matter.
        {{{0, 0, 99, 0}, {1, 0, 0, 99}}, 0.5f, 0.0f},
        {{{0, 0, 0, 4}, {1, 0, 0, 0}}, 0.5f, 0.5f},
        {{{0, 0, 0, 0}, {1, 0, 4, 0}}, 0.5f, -0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(AnimationCurve(c.keys).Evaluate(c.time), c.expected, 1e-5f) << c.time;
    }
}

TEST(AnimationCurve, PicksTheSegmentContainingTheTime) {
    // Given out of order: the curve sorts its keys.
    AnimationCurve curve({{3, -2, -6, -6}, {0, 0, 10, 10}, {1, 10, 10, -6}});
    ASSERT_EQ(curve.keys().front().time, 0);
    ASSERT_EQ(curve.keys().back().time, 3);
    EXPECT_NEAR(curve.Evaluate(0), 0, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(0.5f), 5, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(1), 10, 1e-5f);
    // Halfway through the 2 s segment from 10 down to -2, whose tangents match its slope of -6: 10
    // - 6 = 4.
    EXPECT_NEAR(curve.Evaluate(2), 4, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(3), -2, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(5), -2, 1e-5f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheLeftValue) {
    const float step = std::numeric_limits<float>::infinity();
    AnimationCurve curve({{0, 1, 0, step}, {1, 5, 0, 0}});
    EXPECT_EQ(curve.Evaluate(0.5f), 1);
    EXPECT_EQ(curve.Evaluate(0.99f), 1);
    EXPECT_EQ(curve.Evaluate(1), 5);
}

}  // namespace
}  // namespace engine

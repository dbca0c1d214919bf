/*
 * Checks EaseValue against a table of known curve values. One case compares the inside of each
 * curve with a tolerance, the other demands exact results at and beyond both ends.
 */
#include <gtest/gtest.h>

#include "engine/tween/ease.h"

using namespace engine;

namespace {

// Expected values at t = 0.25 and t = 0.5; the ends are left out because they are the same for all
// curves.
struct EaseCase {
    Ease ease;
    float atQuarter;
    float atHalf;
};

// Reference values of the usual formulas.
const EaseCase kCases[] = {
    {Ease::Linear, 0.25f, 0.5f},
    {Ease::InSine, 0.0761205f, 0.2928932f},
    {Ease::OutSine, 0.3826834f, 0.7071068f},
    {Ease::InOutSine, 0.1464466f, 0.5f},
    {Ease::InQuad, 0.0625f, 0.25f},
    {Ease::OutQuad, 0.4375f, 0.75f},
    {Ease::InOutQuad, 0.125f, 0.5f},
    {Ease::InCubic, 0.015625f, 0.125f},
    {Ease::OutCubic, 0.578125f, 0.875f},
    {Ease::InOutCubic, 0.0625f, 0.5f},
    {Ease::InBack, -0.0641365f, -0.0876975f},
    {Ease::OutBack, 0.8174097f, 1.0876975f},
    {Ease::InOutBack, -0.0996818f, 0.5f},
    {Ease::OutBounce, 0.4726563f, 0.765625f},
    {Ease::OutElastic, 0.9116117f, 1.015625f},
};

}  // namespace

TEST(Ease, MatchesTheUsualCurves) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(int(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, 0.25f), c.atQuarter, 1e-5f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-5f);
    }
}

// Clamping applies to the input time, not to the result: OutBack gives about 1.088 at half time
// and InBack dips below zero. The ends are compared exactly so that a finished value carries no
// rounding error.
TEST(Ease, EndsAreExactAndOutsideIsClamped) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(int(c.ease));
        EXPECT_EQ(EaseValue(c.ease, 0), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 1), 1.0f);
        EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.0f);
    }
}

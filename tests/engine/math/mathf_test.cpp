/*
 * Checks scalar helpers: rounding, interpolation, clamping, stepping, angle wrapping, tolerant
 * comparison and a damped spring. Mostly these are tables of inputs and hand-worked results, run
 * through one loop that streams the inputs on failure. The spring differs because it keeps state
 * between calls: the caller owns the velocity, passes it by reference and feeds each returned
 * position into the next call. Its tests therefore simulate many frames as well as checking single
 * steps.
 */
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(MathfRound, HalvesGoToEven) {
    struct Case {
        float value;
        float expected;
    };
    // The neighbours of 2.5 catch rounding done by adding 0.5, which can lose the last bit.
    // 8388609 is 2^23 + 1; floats of that size hold no fraction and must come back unchanged. For
    // -0.5 the comparison accepts either sign of zero.
    const Case cases[] = {
        {2.5f, 2},       {3.5f, 4},        {-2.5f, -2},      {-3.5f, -4},     {0.5f, 0},
        {1.5f, 2},       {-0.5f, 0},       {2.4999998f, 2},  {2.5000002f, 3}, {-1.2f, -1},
        {-1.7f, -2},     {8388609.0f, 8388609.0f},           {1e9f, 1e9f},    {0.0f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Round(c.value), c.expected) << c.value;
        EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int>(c.expected)) << c.value;
    }
}

TEST(MathfRound, RoundHalfEvenToDecimalPlaces) {
    struct Case {
        double value;
        int decimals;
        double expected;
    };
    // Near 1e17 adjacent doubles are 16 apart, so 1e17 + 16 is the next representable value, has
    // no fraction to round and must survive exactly.
    const Case cases[] = {
        {0.125, 2, 0.12},    {0.375, 2, 0.38},   {-0.125, 2, -0.12}, {2.5, 0, 2.0},     {-2.5, 0, -2.0},
        {0.25, 1, 0.2},      {0.75, 1, 0.8},     {12.3456, 2, 12.35}, {7.0, 3, 7.0},    {1e17 + 16, 2, 1e17 + 16},
        {0.1234567, 20, 0.1234567},  // more places than a double holds: clamped, value kept
        {3.7, -1, 4.0},              // negative places act as zero
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Mathf::RoundHalfEven(c.value, c.decimals), c.expected) << c.value << " @" << c.decimals;
    }
}

TEST(MathfRound, CeilAndFloorToInt) {
    EXPECT_EQ(Mathf::CeilToInt(1.5f), 2);
    EXPECT_EQ(Mathf::FloorToInt(1.5f), 1);
    // Ceil moves towards positive infinity, not away from zero, so -1.5 becomes -1.
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(3.0f), 3);
    EXPECT_EQ(Mathf::FloorToInt(3.0f), 3);
}

TEST(MathfInterpolation, LerpClampsAndLerpUnclampedExtrapolates) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -0.5f), 0);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, -0.5f), -5);
}

TEST(MathfInterpolation, InverseLerpClampsAndHandlesEmptyRange) {
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // A reversed range works because both differences change sign: -5 / -10 = 0.5.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20, 10, 15), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 25), 1);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 5), 0);
    // An empty range would be 0 / 0; the result is defined as 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 5), 0);
}

TEST(MathfInterpolation, SmoothStepEasesAndClamps) {
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    // Eased t is 3 * 0.0625 - 2 * 0.015625 = 0.15625, then scaled by the range of 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, -1), 0);
}

TEST(MathfClamp, FloatAndIntBounds) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(-5.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(0.5f, 0.0f, 1.0f), 0.5f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-7, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
}

TEST(MathfMoveTowards, StepsByMaxDeltaAndNeverOvershoots) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    // The step is a size without a sign, so it works downwards too. A distance equal to the step,
    // as from 9 to 10, lands on the target.
    const Case cases[] = {
        {0, 10, 3, 3}, {10, 0, 3, 7}, {0, 10, 20, 10}, {9, 10, 1, 10}, {5, 5, 1, 5}, {-2, -10, 3, -5},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected)
            << c.current << " -> " << c.target;
    }
}

TEST(MathfAngles, DeltaAngleIsShortestSignedTurn) {
    struct Case {
        float current, target, expected;
    };
    // The result lies above -180 and up to 180, so an exact half turn is positive whichever way it
    // was written: -180 gives 180. Whole turns drop out first, as with 720 to 10, which is just
    // 10.
    const Case cases[] = {
        {10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, -180, 180}, {0, 181, -179},
        {0, 540, 180},  {720, 10, 10}, {-30, 30, 60}, {45, 45, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f) << c.current << " -> " << c.target;
    }
}

TEST(MathfAngles, LerpAngleAndMoveTowardsAngleWrapAround) {
    // The result is not wrapped back into one turn: 350 plus half of the 20 degree short way is
    // 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10, 350, 0.5f), 0);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(0, 90, 2), 90);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    // The remaining 20 degrees fit in the step, so the target comes back as given, 10 rather than
    // 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10, 350, 5), 5);
}

TEST(MathfRepeat, RepeatAndPingPong) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(370, 360), 10);
    // Negative input wraps upwards, -10 + 360 = 350, where fmod would leave -10.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-10, 360), 350);
    EXPECT_FLOAT_EQ(Mathf::Repeat(720, 360), 0);
    EXPECT_FLOAT_EQ(Mathf::Repeat(2.5f, 1), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(1, 2), 1);
    // The wave has a period of twice the length: at 3 it is on the way down from 2, one unit past
    // the peak, so it reads 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::PingPong(4, 2), 0);
    EXPECT_FLOAT_EQ(Mathf::PingPong(5.5f, 2), 1.5f);
}

TEST(MathfSign, ZeroCountsAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
}

TEST(MathfApproximately, RelativeTolerance) {
    struct Case {
        float a, b;
        bool expected;
    };
    // The tolerance grows with the operands: 0.5 apart passes at a million, while 0.00001 apart
    // fails at 1. Against zero there is almost nothing to scale by, so even 1e-7 is different.
    const Case cases[] = {
        {1, 1.0000001f, true}, {1, 1.00001f, false},    {0, 0, true},       {0, 1e-7f, false},
        {1e6f, 1e6f + 0.5f, true}, {1e6f, 1e6f + 2, false}, {-3, -3, true}, {-1, 1, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " ~ " << c.b;
}

TEST(MathfSmoothDamp, FirstStepMatchesTheSpringFormula) {
    // omega 2, x 0.2: exp = 1 / (1 + 0.2 + 0.0192 + 0.00188).
    float velocity = 0;
    float next = Mathf::SmoothDamp(0, 10, velocity, 1, Mathf::Infinity, 0.1f);
    float exp = 1.0f / 1.22108f;
    // The offset from the target starts at -10 and the step adds 2 * -10 * 0.1 = -2, so -12 is
    // decayed by exp. The velocity is 2 * 2 * exp for the same reason.
    EXPECT_NEAR(next, 10 - 12 * exp, 1e-5f);
    EXPECT_NEAR(velocity, 4 * exp, 1e-5f);
}

TEST(MathfSmoothDamp, ConvergesWithoutOvershoot) {
    struct Case {
        float start, target, initialVelocity, smoothTime, maxSpeed, deltaTime;
    };
    const Case cases[] = {
        {0, 10, 0, 0.3f, Mathf::Infinity, 1.0f / 60},
        {10, -5, 0, 0.1f, Mathf::Infinity, 1.0f / 30},
        {0, 1, 0, 1.0f, Mathf::Infinity, 0.5f},      // big steps relative to smoothTime
        {0, 100, 0, 0.5f, 20, 1.0f / 60},            // speed-limited
        {0, 5, 50, 0.2f, Mathf::Infinity, 1.0f / 60},  // already rushing towards the target
        {3, 3, 0, 0.2f, Mathf::Infinity, 1.0f / 60},   // already there
        {0, 10, 0, 0.0f, Mathf::Infinity, 1.0f / 60},  // zero smoothTime is floored, not a division by zero
    };
    for (const Case& c : cases) {
        float current = c.start;
        float velocity = c.initialVelocity;
        // Multiplying by the direction lets the same two assertions cover rising and falling runs.
        // For the case that starts on its target, 1 serves as well.
        float direction = c.target >= c.start ? 1.0f : -1.0f;
        for (int i = 0; i < 2000; ++i) {
            float previous = current;
            current = Mathf::SmoothDamp(current, c.target, velocity, c.smoothTime, c.maxSpeed, c.deltaTime);
            ASSERT_LE((current - c.target) * direction, 0.0f) << "overshoot from " << c.start << " step " << i;
            ASSERT_GE((current - previous) * direction, 0.0f) << "moved away from " << c.start << " step " << i;
            ASSERT_TRUE(std::isfinite(velocity));
        }
        EXPECT_NEAR(current, c.target, 1e-3f) << "from " << c.start;
    }
}

TEST(MathfSmoothDamp, SpeedLimitCapsVelocity) {
    float current = 0;
    float velocity = 0;
    // Ten seconds at 20 per second covers at most about 200 of the 1000 units, so the spring is
    // still cruising when the final velocity is checked.
    for (int i = 0; i < 600; ++i) {
        current = Mathf::SmoothDamp(current, 1000, velocity, 0.5f, 20, 1.0f / 60);
        ASSERT_LE(velocity, 20.001f);
    }
    EXPECT_NEAR(velocity, 20, 0.5f);  // the discrete spring settles just under the cap
}

TEST(MathfSmoothDamp, WouldBeOvershootLandsOnTheTargetAtRest) {
    float velocity = 100;
    // Here omega is 20 and exp is 1 / 6.8, so the plain spring would reach 1 + 7 / 6.8, about
    // 2.03. Passing the target must snap to it and zero the velocity, or the next step would carry
    // on beyond.
    EXPECT_EQ(Mathf::SmoothDamp(0, 1, velocity, 0.1f, Mathf::Infinity, 0.1f), 1);
    EXPECT_EQ(velocity, 0);
    // Set again because the call above left it at 0; this is the mirrored case, moving down.
    velocity = -100;
    EXPECT_EQ(Mathf::SmoothDamp(0, -1, velocity, 0.1f, Mathf::Infinity, 0.1f), -1);
    EXPECT_EQ(velocity, 0);
}

TEST(MathfSmoothDamp, ZeroDeltaTimeKeepsStateFinite) {
    float velocity = 3;
    EXPECT_EQ(Mathf::SmoothDamp(1, 5, velocity, 0.3f, Mathf::Infinity, 0), 1);
    EXPECT_EQ(velocity, 3);
    velocity = 0;
    // On the target with no time elapsed, a velocity taken as distance over deltaTime would be 0 /
    // 0 and poison the later frames.
    EXPECT_EQ(Mathf::SmoothDamp(5, 5, velocity, 0.3f, Mathf::Infinity, 0), 5);
    EXPECT_EQ(velocity, 0);
}

}  // namespace
}  // namespace engine

/*
 * Pins that the clamped blend stops at either end colour, while the unclamped one at t = 2 runs
 * channels to -1 and 2.
 */
#include "engine/math/color.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ColorLerp, ClampsTAndUnclampedExtrapolates) {
    Color a{0, 0.5f, 1, 0};
    Color b{1, 0.5f, 0, 1};
    EXPECT_EQ(Color::Lerp(a, b, 0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::Lerp(a, b, 2), b);
    EXPECT_EQ(Color::Lerp(a, b, -1), a);
    EXPECT_EQ(Color::LerpUnclamped(a, b, 2), Color(2, 0.5f, -1, 2));
}

}  // namespace
}  // namespace engine
